/*
 * Paints a Knob in layers from back to front: scale, long shadow, rim, body, crescent and sheen,
 * then the capped face or the blurred shadow, and the value ring on top. A paint first stores the
 * knob, its square, its colours and the value angle in members, and the private helpers read them
 * there, so they work only when called from drawRotarySlider. Rectangles and paths that depend on
 * the size stay in members between paints, and blurred shadows are kept per size in a small list.
 */
namespace vesk
{

namespace
{
    // The knob's fixed angles are multiples of this rounded pi.
    constexpr float roughPi = 3.141f;

    // Unit vector for an angle measured clockwise from twelve o'clock, as JUCE measures rotary
    // angles and arcs. Angle 0 gives (0, -1), which is up because y grows downwards; a quarter
    // turn gives (1, 0).
    juce::Point<float> direction (float angle)
    {
        return { std::sin (angle), -std::cos (angle) };
    }

    juce::Point<float> pointAt (juce::Point<float> origin, float distance, float angle)
    {
        return origin + direction (angle) * distance;
    }

    // The two points where lines from outside touch the circle (centre, radius); a point
    // inside it has none, and fixed angles stand in.
    std::pair<juce::Point<float>, juce::Point<float>> tangentPoints (juce::Point<float> from,
                                                                     juce::Point<float> centre, float radius)
    {
        // theta looks from the outside point towards the centre, so half a turn from it faces that
        // point, and the tangents touch at alpha to either side of there. With radius 10 and
        // distance 20, alpha is acos (0.5), or 60 degrees.
        const auto theta = std::atan2 (centre.x - from.x, from.y - centre.y);
        const auto alpha = std::acos (radius / from.getDistanceFrom (centre));
        const auto pi = juce::MathConstants<float>::pi;

        // For a point inside the circle the ratio is above 1 and acos gives NaN, which would
        // otherwise spread into the coordinates of the path.
        const auto first = std::isnan (alpha) ? 1.0f : theta - pi + alpha;
        const auto second = std::isnan (alpha) ? 2.0f : theta + pi - alpha;
        return { pointAt (centre, radius, first), pointAt (centre, radius, second) };
    }
}

KnobLaf::KnobLaf() = default;

//==============================================================================
void KnobLaf::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // The helpers dereference this member without a test, so it must be set before any of them
    // runs. Another kind of slider gives null and nothing is painted.
    knob = dynamic_cast<Knob*> (&slider);

    if (knob == nullptr)
        return;

    bodyColour = knob->bodyColour;

    // A slider of 2 pixels or less has no square to draw in.
    const auto side = (float) juce::jmax (0, juce::jmin (width, height) - 2);
    // The square sits in the middle of the longer direction, moved one pixel right and down: 100 x
    // 62 gives a side of 60 starting at x + 21, y + 2.
    area = { (float) x + 1.0f + ((float) width - side) * 0.5f, (float) y + 1.0f + ((float) height - side) * 0.5f,
             side, side };

    const auto enabled = slider.isEnabled();
    hover = slider.isMouseOverOrDragging (false) && enabled;
    fillColour = knob->findColour (juce::Slider::rotarySliderFillColourId, false).withAlpha (hover ? 1.0f : 0.8f);

    // The stored size starts at -1 x -1, so the first paint builds the geometry. This has to come
    // after area and knob are set, since rebuildGeometry reads both, and before any drawing.
    if (width != lastWidth || height != lastHeight)
    {
        rebuildGeometry (side);
        lastWidth = width;
        lastHeight = height;
    }

    const auto range = rotaryEndAngle - rotaryStartAngle;
    valueAngle = rotaryStartAngle + sliderPos * range;
    // Where the value ring starts. With angles from 4 to 9 and a position of 0.25 the value is at
    // 5.25; the ring runs there from 4, or from 6.5 on a centred knob.
    const auto zeroAngle = knob->centred ? rotaryStartAngle + range * 0.5f : rotaryStartAngle;

    // start + 1 x range need not round back to the end angle in floats, so the position says
    // whether the value is at the maximum.
    drawScale (g, side, rotaryStartAngle, rotaryEndAngle, sliderPos >= 1.0f || valueAngle == rotaryEndAngle);

    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), centre,
                                             juce::Colours::black.withAlpha (0.125f), { side, side }, false));
    g.fillPath (shadowPath);

    const auto rimColour = bodyColour.withMultipliedBrightness (0.2f);

    if (knob->knurled)
    {
        g.setColour (rimColour);
        g.fillPath (knurlPath);
    }

    g.setColour (bodyColour);
    g.fillEllipse (bodyRect);

    if (! knob->knurled)
    {
        g.setColour (rimColour);
        // A stroke is centred on its path, so insetting by half the thickness keeps all of it
        // inside the body.
        g.drawEllipse (bodyRect.reduced (outlineThickness * 0.5f), outlineThickness);
    }

    if (! knob->modernStyle)
    {
        // The classic pointer runs from the centre to the edge, and its last 2 pixels are drawn
        // again at half brightness.
        const auto tip = pointAt (centre, radius, valueAngle);
        g.setColour (pointerColour);
        g.drawLine ({ centre, tip }, pointerThickness);
        g.setColour (pointerColour.withMultipliedBrightness (0.5f));
        g.drawLine ({ tip, pointAt (centre, radius - 2.0f, valueAngle) }, pointerThickness);
    }

    // The layer is blended as a whole at 0.75, on top of the gradient's own alpha. Each begin
    // needs its matching end, or later drawing would land in the layer too.
    g.beginTransparencyLayer (0.75f);
    g.setGradientFill (crescentGradient);
    g.fillPath (crescentPath);
    g.endTransparencyLayer();

    const auto inner = bodyRect.reduced (outlineThickness);
    // Only places the radial gradient; the whole inner ellipse is filled. An inner width of 40
    // gives an area 16 wide, with white at its top left corner fading to black at the distance of
    // its bottom right one.
    const auto sheenArea = inner.reduced (0.3f * inner.getWidth());
    g.beginTransparencyLayer (knob->sheenOpacity);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white, sheenArea.getTopLeft(),
                                             juce::Colours::black, sheenArea.getBottomRight(), true));
    g.fillEllipse (inner);
    g.endTransparencyLayer();

    if (knob->modernStyle)
    {
        // The face goes over the middle of the body, so the short pointer has to follow it. With a
        // radius of 20 that pointer runs from 18.5 down to 8 pixels from the centre.
        drawCappedFace (g);

        if (knob->showPointer)
        {
            g.setColour (pointerColour.withAlpha (0.5f));
            g.drawLine ({ pointAt (centre, radius - 1.5f, valueAngle), pointAt (centre, 0.4f * radius, valueAngle) },
                        pointerThickness);
        }
    }
    else
    {
        drawDropShadow (g, side);
    }

    if (knob->showValueRing)
        drawValueRing (g, rotaryStartAngle, rotaryEndAngle, zeroAngle);

    if (drawDebugOutlines)
    {
        g.setColour (juce::Colours::yellow.withAlpha (0.2f));
        g.drawRect (bodyRect, 1.0f);
        g.setColour (juce::Colours::red.withAlpha (0.2f));
        g.drawRect (juce::Rectangle<float> ((float) x + 1.0f, (float) y + 1.0f, side - 1.0f, side), 1.0f);
        g.setColour (juce::Colours::blue.withAlpha (0.2f));
        g.drawRect (areaRect, 1.0f);
    }
}

//==============================================================================
void KnobLaf::rebuildGeometry (float side)
{
    centre = area.getCentre();
    // Most proportions are multiples of a thirtieth of the side, so the drawing scales with the
    // knob; the outline stops growing at 3 pixels.
    unit = side / 30.0f;
    outlineThickness = juce::jmin (unit, 3.0f);
    pointerThickness = unit * knob->pointerWidthFactor;
    areaRect = area;

    ringRect = area.reduced (2.4f * unit).reduced (knob->extraInset);
    // Room between ring and body on each side. With the default style and a side of 60 the unit is
    // 2, the ring rectangle is 50.4 wide, the gap 4.32, the body 41.76 and the radius 20.88.
    const auto gap = knob->showValueRing ? 0.5f * knob->ringGapFactor * knob->ringThickness * side : 0.0f;
    bodyRect = ringRect.reduced (gap);
    radius = bodyRect.getWidth() * 0.5f;

    const auto t = outlineThickness;
    // Radial, centred on the upper left of the rim and reaching zero alpha at the component's
    // origin. The end colour is transparent white, so the hue stays white while it fades.
    crescentGradient = juce::ColourGradient (juce::Colours::white.withAlpha (0.6f),
                                             pointAt (centre, radius - t, 1.75f * roughPi),
                                             juce::Colour (0x00ffffff), {}, true);

    const auto edge = bodyRect.reduced (t);
    const auto offset = unit / 4.0f;
    // The outer arc goes clockwise from lower left over the top left to upper right. The second
    // goes back along an ellipse shifted right and down by a quarter unit, which leaves a thin
    // sliver between them.
    crescentPath.clear();
    crescentPath.startNewSubPath (pointAt (centre, radius - t, 1.25f * roughPi));
    crescentPath.addArc (edge.getX(), edge.getY(), edge.getWidth(), edge.getHeight(),
                         1.25f * roughPi, 2.25f * roughPi, false);
    crescentPath.addArc (edge.getX() + offset, edge.getY() + offset, edge.getWidth() + offset, edge.getHeight() + offset,
                         2.25f * roughPi, 1.25f * roughPi, false);
    crescentPath.closeSubPath();

    // The far end of the shadow lies to the lower right: with a radius of 20 its centre is 15
    // pixels across and 15 down from the knob's.
    const auto tipCentre = centre + juce::Point<float> (0.75f * radius, 0.75f * radius);
    const auto tipRadius = radius * knob->shadowTipRadius;
    const auto a = pointAt (tipCentre, tipRadius, 0.25f * roughPi);
    const auto b = pointAt (tipCentre, tipRadius, 1.25f * roughPi);
    shadowPath.clear();
    shadowPath.startNewSubPath (a);
    shadowPath.quadraticTo (pointAt (tipCentre, radius, 0.75f * roughPi), b);
    // Leaving the far end along tangents makes the sides meet the body without a kink. The lines
    // between the tangent points cross beneath the body, which is painted later.
    shadowPath.lineTo (tangentPoints (b, centre, radius).first);
    shadowPath.lineTo (pointAt (centre, radius, 1.25f * roughPi));
    shadowPath.lineTo (pointAt (centre, radius, 0.25f * roughPi));
    shadowPath.lineTo (tangentPoints (a, centre, radius).second);
    shadowPath.closeSubPath();

    knurlPath.clear();

    // A star needs two points at least; a tiny knob has no knurl.
    const auto points = juce::roundToInt (bodyRect.getWidth() * 0.25f);

    // One tooth for every 4 pixels of body width: 41.76 gives 10.
    if (knob->knurled && points > 1)
    {
        juce::Path star;
        star.addStar (centre, points, radius, radius + 2.0f * unit, 0.0f);
        knurlPath = star.createPathWithRoundedCorners (unit);
    }
}

void KnobLaf::drawScale (juce::Graphics& g, float side, float startAngle, float endAngle, bool atEnd)
{
    // A twentieth of the range, so the 21 marks include both ends.
    const auto step = (endAngle - startAngle) * 0.05f;
    const auto dotSize = 0.1f * juce::jmin (bodyRect.getWidth(), bodyRect.getHeight());
    const auto canLight = knob->modernStyle && knob->isEnabled();
    auto angle = startAngle;

    for (int i = 0; i <= 20; ++i, angle += step)
    {
        const auto isCentre = i == 10 && knob->centred;

        // The ends are recognised by index, because the angle is a running sum and collects
        // rounding errors.
        if (i == 0 || i == 20 || isCentre)
        {
            // In the modern style on an enabled knob the centre dot is always lit. So is the start
            // dot of a knob that is not centred; a centred one lights it only within 0.001 radians
            // of the start.
            const auto lit = canLight
                             && (isCentre || (i == 0 && (! knob->centred || valueAngle - startAngle < 0.001f))
                                 || (i == 20 && atEnd));

            g.setColour (lit ? fillColour : knob->tickColour.withAlpha (0.5f));
            const auto dotCentre = pointAt (centre, (isCentre ? 0.5f : 0.5128205f) * side, angle);
            g.fillEllipse (juce::Rectangle<float> (dotSize, dotSize).withCentre (dotCentre));
        }
        else
        {
            juce::Path tick;
            // A sliver 0.02 radians wide over the outer 9 percent of the radius: from 27.3 to 30
            // pixels for a side of 60.
            tick.addPieSegment (areaRect, angle - 0.01f, angle + 0.01f, 0.91f);
            g.setColour (knob->tickColour.withAlpha (i % 2 == 0 ? 1.0f : 0.5f));
            g.fillPath (tick);
        }
    }
}

void KnobLaf::drawValueRing (juce::Graphics& g, float startAngle, float endAngle, float zeroAngle)
{
    const auto ring = ringRect.withHeight (ringRect.getWidth());
    const auto innerProportion = 1.0f - knob->ringThickness;

    juce::Path track;
    track.addPieSegment (ring, startAngle, endAngle, innerProportion);
    g.setColour (juce::Colours::darkgrey);
    g.fillPath (track);

    if (knob->isEnabled())
    {
        juce::Path value;
        // Below the middle of a centred knob valueAngle is the smaller one, and the segment runs
        // anticlockwise from zeroAngle.
        value.addPieSegment (ring, zeroAngle, valueAngle, innerProportion);
        g.setColour (fillColour);
        g.fillPath (value);
    }

    g.setColour (knob->findColour (juce::Slider::rotarySliderOutlineColourId));
    // Stroked last, so the outline stays visible over the value segment.
    g.strokePath (track, juce::PathStrokeType (hover ? 1.7f : 1.2f));
}

void KnobLaf::drawCappedFace (juce::Graphics& g)
{
    const auto w = bodyRect.getWidth();
    const auto h = bodyRect.getHeight();

    // An image needs a pixel at least.
    if ((int) w < 1 || (int) h < 1)
        return;

    juce::Image face (juce::Image::ARGB, (int) w, (int) h, true);

    {
        // This context ends with its block, so the drawing is finished before the blur reads the
        // pixels.
        juce::Graphics fg (face);
        const auto e = w * 0.125f;
        const auto dark = knob->bodyColour.withMultipliedBrightness (0.2f);
        const auto light = knob->bodyColour.withMultipliedBrightness (2.5f);

        // For a body 40 wide e is 5: the cap starts at 6.25 and is 27.5 wide, while the bevel's
        // outer ellipse starts at 5 and is 30 wide, leaving a ring of 1.25 pixels.
        const juce::Rectangle<float> cap (1.25f * e, 1.25f * e, juce::jmax (w - 2.5f * e, 0.0f),
                                          juce::jmax (h - 2.5f * e, 0.0f));
        fg.setColour (knob->bodyColour.withMultipliedBrightness (0.9f).withAlpha (0.8f));
        fg.fillEllipse (cap);

        juce::Path bevel;
        bevel.addEllipse (e, e, juce::jmax (w - 2.0f * e, 0.0f), juce::jmax (h - 2.0f * e, 0.0f));
        bevel.addEllipse (cap);
        // The even-odd rule turns the second ellipse into a hole; with non-zero winding the bevel
        // would fill the cap as well.
        bevel.setUsingNonZeroWinding (false);
        fg.setGradientFill (juce::ColourGradient (dark.withAlpha (0.8f), 3.0f * e, 3.0f * e,
                                                  light.withAlpha (0.3f), w + 2.0f * e, h + 2.0f * e, false));
        fg.fillPath (bevel);
    }

    juce::ImageConvolutionKernel blur (3);
    blur.createGaussianBlur (0.5f);
    blur.applyToImage (face, face, face.getBounds());

    g.drawImageAt (face, (int) bodyRect.getX(), (int) bodyRect.getY());
}

void KnobLaf::drawDropShadow (juce::Graphics& g, float side)
{
    // side is already a whole number of pixels, so the cast loses nothing.
    const auto key = (int) side;

    if (key < 1)
        return;

    ShadowImage* cached = nullptr;

    for (auto* candidate : shadowImages)
        if (candidate->width == key && candidate->height == key)
            cached = candidate;

    if (cached == nullptr)
    {
        auto made = std::make_unique<ShadowImage>();
        made->image = juce::Image (juce::Image::ARGB, key, key, true);
        made->width = key;
        made->height = key;

        {
            juce::Graphics sg (made->image);
            // The wide blur is rendered once for a size, and later paints only copy the image.
            sg.beginTransparencyLayer (0.5f);
            juce::DropShadow (juce::Colours::black, 36, {}).drawForPath (sg, shadowPath);
            sg.endTransparencyLayer();
        }

        cached = shadowImages.add (std::move (made));

        // The 41st image pushes out the five oldest and leaves 36. The new one is last in the
        // list, so cached still points to a living object.
        if (shadowImages.size() > 40)
            shadowImages.removeRange (0, 5);
    }

    // The path was drawn into the image in the component's own coordinates, so the image belongs
    // at the origin.
    g.drawImageAt (cached->image, 0, 0);
}

} // namespace vesk
