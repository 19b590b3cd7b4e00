/*
 * Builds a button's shapes, gradients and text area whenever its size changes and then only fills
 * them at paint time. The public settings are read in resized() or while painting, so a changed
 * shape, light mode or flashing flag needs another resized() to show. The timer that resized()
 * starts for a flashing button advances a counter, and paintButton shows the light while that
 * counter is even. The paths are stacked from the outline through the body to the face, each
 * smaller than the one before.
 */
namespace vesk
{

namespace
{
// Edge moves that stop at the opposite edge, which stays where it was.
void moveLeftEdge (juce::Rectangle<float>& r, float amount)   { r.setLeft (juce::jmin (r.getX() + amount, r.getRight())); }
void moveRightEdge (juce::Rectangle<float>& r, float amount)  { r.setRight (juce::jmax (r.getRight() - amount, r.getX())); }
void moveTopEdge (juce::Rectangle<float>& r, float amount)    { r.setTop (juce::jmin (r.getY() + amount, r.getBottom())); }

// Shapes 2, 4 and 6 point left; 3, 5 and 7 are the same shapes mirrored to point right.
juce::Path makeLeftPointing (int shape, juce::Rectangle<float> b)
{
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    // Half the height also serves as the horizontal length of the point. With x = 1 and h = 20 the
    // slanted part of a tag runs from x = 1 to x = 11, whatever the width.
    const auto cy = y + h * 0.5f, hh = h * 0.5f;
    juce::Path p;

    if (shape == 2)
    {
        p.addTriangle (x, cy, x + w, y, x + w, y + h);
        return p;
    }

    p.startNewSubPath (x + w, y);
    p.lineTo (x + hh, y);

    if (shape == 4)
    {
        p.lineTo (x, cy);
        p.lineTo (x + hh, y + h);
    }
    else
    {
        // The corner point is a control point here, so the curve bends towards it without touching
        // it. It gets no further left than x + hh / 2, which for hh = 10 is 5 pixels short of the
        // edge.
        p.quadraticTo (x, cy, x + hh, y + h);
    }

    p.lineTo (x + w, y + h);
    p.closeSubPath();
    return p;
}

juce::Path makeOutline (int shape, juce::Rectangle<float> b)
{
    switch (shape)
    {
        case 0:
        {
            juce::Path p;
            p.addRectangle (b);
            return p;
        }

        case 1:
        {
            juce::Path p;
            // The corner radius is a twelfth of the height, so 2 pixels at a height of 24.
            p.addRoundedRectangle (b.getX(), b.getY(), b.getWidth(), b.getHeight(), b.getHeight() * 0.083333336f);
            return p;
        }

        case 2: case 4: case 6:
            return makeLeftPointing (shape, b);

        case 3: case 5: case 7:
        {
            // Builds the left-pointing partner (3 uses 2, 5 uses 4, 7 uses 6) and flips it about
            // the centre of b, so the result covers the same rectangle.
            auto p = makeLeftPointing (shape - 1, b);
            p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, b.getCentreX(), 0.0f));
            return p;
        }

        default:
            return {};
    }
}
} // namespace

//==============================================================================
PushButton::PushButton()
    : juce::Button ("unnamed"),
      font (LookAndFeelVK::getSharedInstance()->getDefaultFont())
{
}

PushButton::~PushButton() = default;

//==============================================================================
void PushButton::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // The one-pixel margin gives the outline's stroke room inside the component.
    bounds = { 1.0f, 1.0f, (float) juce::jmax (0, getWidth() - 2), (float) juce::jmax (0, getHeight() - 2) };
    textArea = bounds;

    outlinePath.clear();
    bodyPath.clear();
    facePath.clear();
    lightPath.clear();

    const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();

    // At 1 or 2 px there is no inner area: the aspect and the one-pixel shrink would divide
    // by zero, so the button stays without shapes.
    if (w > 0.0f && h > 0.0f)
    {
        const auto cx = x + w * 0.5f, cy = y + h * 0.5f;

        // For bounds of 60 x 20 this is 0.333, then 0.3 after the factor below. It slants the two
        // sheens: the wider the button, the closer their axis is to vertical.
        aspect = h / w;

        if (aspect < 1.0f)
            aspect *= 0.9f;

        outlinePath = makeOutline (shape, bounds);

        switch (shape)
        {
            case 2: moveLeftEdge (textArea, w * 0.33f); break;
            case 3: moveRightEdge (textArea, w * 0.33f); break;
            case 4: case 6: moveLeftEdge (textArea, w * 0.2f); break;
            case 5: case 7: moveRightEdge (textArea, w * 0.2f); break;
            default: break;
        }

        outlinePath = outlinePath.createPathWithRoundedCorners (2.0f);

        // The gradient's ends lie half a pixel above and below the centre, and beyond them the end
        // colours continue. The up state therefore looks like a light and a dark half with a
        // narrow slanted transition, not like a gradual fade; the pressed one is twice as long.
        normalSheen = juce::ColourGradient (juce::Colours::white, cx - aspect * 0.5f, cy - 0.5f,
                                            bodyColour.withMultipliedBrightness (0.5f), cx + aspect * 0.5f, cy + 0.5f,
                                            false);
        pressedSheen = juce::ColourGradient (juce::Colours::grey, cx - aspect, cy - 1.0f,
                                             juce::Colours::black, cx + aspect, cy + 1.0f,
                                             false);

        // Scaling about the centre takes one pixel off each side: at w = 60 the factor is 58 / 60.
        // The face applies it a second time, which leaves a rim of body around it.
        const auto shrink = juce::AffineTransform::scale ((w - 2.0f) / w, (h - 2.0f) / h, cx, cy);
        bodyPath = outlinePath;
        bodyPath.applyTransform (shrink);
        facePath = bodyPath;
        facePath.applyTransform (shrink);

        // The outline of a triangle reaches a little further towards its tip than the body.
        if (shape == 2)
            outlinePath.applyTransform (juce::AffineTransform::scale (1.04f, 1.0f, w, 0.0f));
        else if (shape == 3)
            outlinePath.applyTransform (juce::AffineTransform::scale (1.04f, 1.0f, 0.0f, 0.0f));

        // The bar starts 15% down and is 7% of the height, 2.8 pixels at h = 40, with ends rounded
        // by half of that. The text area starts at 30%, below the bar.
        if (lightMode == 2)
        {
            const auto barHeight = juce::jmax (0.0f, h * 0.85f - h * 0.78f);
            lightPath.addRoundedRectangle (x + w * 0.2f, y + h * 0.15f, w * 0.6f, barHeight, barHeight * 0.5f);
            moveTopEdge (textArea, h * 0.3f);
        }
        else if (lightMode == 1)
        {
            // The dot has a fixed place and size, ending at x = 15. For the shapes that leave the
            // left edge alone, the text area begins exactly there (1 + 14); for those pointing
            // left the 14 pixels come on top of the earlier inset.
            lightPath.addEllipse (10.0f, cy - 3.0f, 5.0f, 6.0f);
            moveLeftEdge (textArea, 14.0f);
        }
    }
    else
    {
        aspect = 0.0f;
        normalSheen = {};
        pressedSheen = {};
    }

    // A timer that already runs is left alone, because starting it again at each step of a resize
    // would keep delaying the next blink.
    if (! flashing)
        stopTimer();
    else if (! isTimerRunning())
        startTimer (250);
}

//==============================================================================
void PushButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const bool lit = lightMode != 0
                     && (getToggleState() || alwaysLit)
                     && animationCounter % 2 == 0;

    paintBody (g, shouldDrawButtonAsDown);

    // An unlit lamp keeps its hue at a brightness of 5%. In modes 0 and 3 lightPath is empty and
    // this fills nothing.
    g.setColour (lit ? lightColour : lightColour.withBrightness (0.05f));
    g.fillPath (lightPath);

    auto colour = shouldDrawButtonAsHighlighted ? textHighlightColour : textColour;

    if (lightMode == 3 && lit)
        colour = lightColour;

    g.setColour (colour);
    paintText (g, textArea);

    // Without a lamp shape the glow would have radius 0: nothing to see, and a degenerate
    // gradient for the renderer.
    if (lit && ! lightPath.isEmpty())
    {
        const auto b = lightPath.getBounds();
        const auto centre = b.getCentre();
        // A radial gradient with the lamp's width as its radius, fading from 5% alpha at the
        // centre to nothing.
        g.setGradientFill (juce::ColourGradient (lightColour.withAlpha (0.05f), centre,
                                                 lightColour.withAlpha (0.0f), centre.translated (b.getWidth(), 0.0f),
                                                 true));
        // The component's area rather than the clip: painted without a parent's clip, the
        // glow must not spill over what lies around the button.
        g.fillRect (getLocalBounds());
    }
}

void PushButton::paintBody (juce::Graphics& g, bool isDown)
{
    g.setColour (outlineColour);
    g.fillPath (outlinePath);

    g.setColour (outlineColour.withAlpha (0.2f));
    g.strokePath (outlinePath, juce::PathStrokeType (1.5f));

    g.setColour (bodyColour);
    g.fillPath (bodyPath);

    // The layer blends the sheen over the body at 13%. The face filled afterwards covers the
    // middle, so with an opaque body colour the sheen remains visible just as a bevelled rim.
    g.beginTransparencyLayer (0.13f);
    g.setGradientFill (isDown ? pressedSheen : normalSheen);
    g.fillPath (bodyPath);
    g.endTransparencyLayer();

    g.setGradientFill (juce::ColourGradient::vertical (bodyColour, 0.0f,
                                                       bodyColour.withMultipliedBrightness (0.8f), (float) getHeight()));
    g.fillPath (facePath);
}

void PushButton::paintText (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto buttonText = getButtonText();
    // Only the first space splits the text: "A B C" gives "A" over "B C".
    const auto first = buttonText.upToFirstOccurrenceOf (" ", false, false);
    const auto second = buttonText.fromFirstOccurrenceOf (" ", false, false);

    g.setFont (font);

    if (second.isNotEmpty())
    {
        // The two line areas overlap. In an area 30 high the first line is centred 10 pixels from
        // the top and the second 19, so the lines sit 9 pixels apart; the limits keep a very low
        // area from turning negative.
        g.drawText (first, area.withHeight (juce::jmax (0.0f, area.getHeight() - 10.0f)),
                    juce::Justification::centred, false);
        g.drawText (second, area.withTop (juce::jmin (area.getY() + 8.0f, area.getBottom())),
                    juce::Justification::centred, false);
    }
    else
    {
        g.drawText (first, textArea, juce::Justification::centred, false);
    }
}

//==============================================================================
void PushButton::timerCallback()
{
    // Wraps from the odd maximum to 0, so the parity keeps alternating.
    animationCounter = animationCounter == std::numeric_limits<int>::max() ? 0 : animationCounter + 1;
    repaint();
}

} // namespace vesk
