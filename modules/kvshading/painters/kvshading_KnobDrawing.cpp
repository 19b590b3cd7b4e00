/*
 * Paints a knob by walking its style's layers from back to front, and works out ahead of time how
 * far and where that painting reaches. Extents are in knob radii and divide the layer list into a
 * leading part and the rest; layersOf turns a mode into that index range. Painting and both bounds
 * functions take their layers from the same range, and the bounds reuse the geometry helpers the
 * drawing is built on. A change to how a layer is drawn therefore has to be matched in its extent,
 * its drawn bounds and the test of what a new value changes.
 */
namespace kvshading
{

namespace
{
    // Lays the boxes out around the origin at radius 1, so a corner's distance from the origin is
    // already in knob radii. The farthest corner of all words counts; with no words the result is
    // 0.
    float labelsExtent (const Layer& layer, const juce::StringArray* labels, float startAngle, float endAngle)
    {
        float extent = 0.0f;

        for (const auto& box : getLabelBoxes (layer, getLabelTexts (layer, labels), {}, 1.0f, startAngle, endAngle))
            for (auto corner : { box.getTopLeft(), box.getTopRight(), box.getBottomLeft(), box.getBottomRight() })
                extent = juce::jmax (extent, corner.getDistanceFromOrigin());

        return extent;
    }
}

float getLayerExtent (const Lamp& lamp, const ResolvedStyle& style, const Layer& layer,
                      const juce::StringArray* labels, float startAngle, float endAngle)
{
    if (! layer.enabled)
        return 0.0f;

    switch (layer.type)
    {
        case LayerType::shadow:
            return getShadowProjection (lamp, style, layer).extent;

        case LayerType::gauge:
        {
            // The band may widen with taper, measured from its lower edge b. With inner 0.8, outer
            // 1, taper 0.5 and width 0.02 it reaches 1.5 * 0.2 + 0.8 = 1.1, and half the outline
            // makes 1.11. A negative taper counts as 0 here, leaving outer as the reach.
            const auto b = juce::jmin (layer.inner, layer.outer);
            return juce::jmax ((juce::jmax (layer.taper, 0.0f) + 1.0f) * (layer.outer - b) + b, layer.outer)
                   + layer.width * 0.5f;
        }

        case LayerType::ticks:
        {
            auto extent = getTicksRadialRange (layer).second;

            // Bars add half their thickness at the widest: width 0.04 with widthTaper 0.5 adds 1.5
            // * 0.04 * 0.5 = 0.03.
            if (layer.tickShape == TickShape::bar)
                extent += (juce::jmax (layer.widthTaper, 0.0f) + 1.0f) * layer.width * 0.5f;

            return extent;
        }

        case LayerType::labels:
            return labelsExtent (layer, labels, startAngle, endAngle);

        case LayerType::curve:
            // Absolute values, since a negative amplitude swings outward just as far. Outer 0.8,
            // width 0.02, amplitude 0.1 and ampSlope 0.5 give 0.8 + 0.01 + 0.1 + 0.05 = 0.96.
            return layer.outer + layer.width * 0.5f + std::abs (layer.amplitude)
                   + std::abs (layer.amplitude * layer.ampSlope);

        // These report 0 whatever their own size, so they neither raise the maximum extent nor
        // count toward the shadow part by themselves.
        case LayerType::circle:
        case LayerType::pointer:
        default:
            return 0.0f;
    }
}

float ResolvedStyle::getMaxLayerExtent (const Lamp& lamp, const juce::StringArray* labels,
                                        float startAngle, float endAngle) const
{
    // Starts at the knob's own radius, so the result is never below 1 even for a style without
    // layers.
    float extent = 1.0f;

    for (const auto& layer : layers)
        extent = juce::jmax (extent, getLayerExtent (lamp, *this, layer, labels, startAngle, endAngle));

    return extent;
}

int ResolvedStyle::getShadowLayerCount (const Lamp& lamp) const
{
    // The split ignores a knob's own travel and labels, so every knob of a style splits alike.
    const KnobState defaults;

    // Searches from the front for the last layer reaching past the knob. Everything behind it
    // joins the shadow part, even layers that fit, because the painting order must hold: extents
    // 1.4, 0, 1.2, 0.9 give 3.
    for (int i = (int) layers.size(); --i >= 0;)
        if (getLayerExtent (lamp, *this, layers[(size_t) i], nullptr, defaults.rotaryStart, defaults.rotaryEnd) > 1.0f)
            return i + 1;

    return 0;
}

namespace
{
    /** The first and one past the last layer a mode draws. */
    std::pair<int, int> layersOf (const ResolvedStyle& style, const Lamp& lamp, int mode)
    {
        // Only the parts need the split (counting it measures every label's text).
        const auto split = mode == drawShadowPart || mode == drawBodyPart ? style.getShadowLayerCount (lamp) : 0;
        // Half-open ranges that meet at the split, so the two parts together draw each layer once.
        // With 5 layers and a split of 3 the shadow part is 0 to 3, the body 3 to 5 and the whole
        // knob 0 to 5.
        return { mode == drawBodyPart ? split : 0, mode == drawShadowPart ? split : (int) style.layers.size() };
    }

    /** A bound on what one enabled layer draws around centre, a pixel of antialiasing or
        resampling aside. */
    juce::Rectangle<float> layerDrawnBounds (const Lamp& lamp, const ResolvedStyle& style, const Layer& layer,
                                             const KnobState& state, juce::Point<float> centre, float r)
    {
        switch (layer.type)
        {
            case LayerType::shadow:
            {
                if (layer.outer <= 0.0f)
                    return {};

                // The sweep's slices grow and move steadily, so its two ends bound it. The edge
                // is crisp at the footprint and grows to the full softness at the far end,
                // unless the softness outgrows the shadow's length or no footprint is used.
                const auto p = getShadowProjection (lamp, style, layer);
                const auto R = r * layer.outer;
                const auto softness = p.blur * r;
                const auto length = p.growth * r;
                // With a length of 20, a softness of 10 leaves the near end crisp, while 50
                // exceeds twice the length and applies there in full. Too small a value here would
                // cut off the blur around the footprint.
                const auto nearSoftness = length <= 0.5f || softness > 2.0f * length ? softness : 0.0f;
                return circleBounds (centre, R)
                    .expanded (nearSoftness * 0.5f + 2.0f)
                    .getUnion (circleBounds (centre + juce::Point<float> (p.offsetX, p.offsetY) * r, R * p.scale)
                                   .expanded (softness * 0.5f + 2.0f));
            }

            case LayerType::circle:
            {
                const auto R = r * layer.outer;

                // Written as a negated comparison so that a NaN radius is turned away as well as
                // zero and negative ones.
                if (! (R > 0.0f))
                    return {};

                // A cut bevel lies outside the outline, within its overlay's margin; the rest
                // of a Circle layer (fill, grain, cone, any other bevel) keeps to the outline.
                const auto lit = layer.bevel || layer.gloss > 0.0f || layer.roomLight > 0.0f || layer.rim > 0.0f;
                // The side alone widens nothing: without a bevel, gloss, room light or rim there
                // is no overlay to reach outside. At r 50 a bevelWidth of 0.04 gives a margin of 2
                // + 3 = 5.
                const auto cut = lit && layer.side == BevelSide::cut;
                return circleBounds (centre, R).expanded (cut ? juce::jmax (r * layer.bevelWidth, 0.1f) + 3.0f : 0.0f);
            }

            case LayerType::gauge:
            {
                // The track over the travel, its outline (wider while hovered) mitred at the corners.
                juce::Path track;

                // Measures the track over the whole travel, not just the filled part. In the
                // untapered case the last argument is the hole's share of the outer radius, with
                // the divisor kept above zero for an outer of 0.
                if (std::abs (layer.taper) > 1e-6f)
                    track = makeTaperedArc (centre, r, layer, state, state.rotaryStart, state.rotaryEnd);
                else
                    track.addPieSegment (circleBounds (centre, r * layer.outer), state.rotaryStart, state.rotaryEnd,
                                         juce::jlimit (0.0f, 0.99f, layer.inner / juce::jmax (layer.outer, 0.0001f)));

                return track.getBounds().expanded (juce::jmax (r * layer.width, 0.0f) * 1.4f);
            }

            case LayerType::pointer:
            {
                // The stroked outline is measured because the bare line has no thickness: pointing
                // straight up, its bounds would have zero width and count as empty.
                juce::Path outline;
                makePointerStroke (r, layer).createStrokedPath (outline, makePointerPath (centre, r, layer, state));
                return outline.getBounds();
            }

            case LayerType::ticks:
            {
                juce::Rectangle<float> bounds;

                // Measures the ticks one by one, which follows the travel actually used, where
                // getLayerExtent only knows a radius for the full circle.
                for (const auto position : getLayerPositions (layer, layer.count))
                {
                    const auto tick = getTickGeometry (centre, r, layer, state, position).getBounds (layer.tickShape);
                    bounds = bounds.isEmpty() ? tick : bounds.getUnion (tick);
                }

                return bounds;
            }

            case LayerType::labels:
            {
                juce::Rectangle<float> bounds;

                // Drawn a unit wider than the box; glyphs may stand a little outside it.
                for (const auto& box : getLabelBoxes (layer, getLabelTexts (layer, state.labels), centre, r,
                                                      state.rotaryStart, state.rotaryEnd))
                    bounds = bounds.getUnion (box.expanded (2.0f, 1.0f + box.getHeight() * 0.1f));

                return bounds;
            }

            case LayerType::curve:
                // The path is the curve's centre line, so half the stroke is added on each side.
                return makeCurvePath (centre, r, layer, state).getBounds().expanded (getCurveStrokeWidth (r, layer) * 0.5f);

            default:
                return {};
        }
    }
    /** The layer in [first, last) that fills the largest disc around the knob's centre with an
        opaque colour, and that disc's radius; -1 when none does. */
    std::pair<int, float> findCoveringDisc (const ResolvedStyle& style, const KnobColours& colours,
                                            const KnobState& state, const juce::Colour* skyGround, float r,
                                            int first, int last)
    {
        // Starting at radius 0 with a strict comparison leaves out empty and NaN radii, and of
        // equal discs keeps the one further back.
        std::pair<int, float> found { -1, 0.0f };

        for (int i = first; i < last; ++i)
        {
            const auto& layer = style.layers[(size_t) i];

            // Other fills are passed over, since only a solid one has a single colour whose
            // opacity can be tested.
            if (! layer.enabled || layer.type != LayerType::circle || layer.fill != FillKind::solid)
                continue;

            const auto shape = getShapeGeometry (layer, state, r);

            // Lobes leave gaps within the outer radius and a ring leaves a hole, so neither hides
            // everything behind it. An inner radius at or above the outer one is not treated as a
            // hole.
            if (shape.lobes != 0 || (shape.innerRadius > 0.0f && shape.innerRadius < shape.outerRadius)
                || ! (shape.outerRadius > found.second))
                continue;

            // Resolves and adjusts the colour just as drawKnob does before painting, so the
            // opacity tested is that of the fill. A wrong yes here would leave a hole where the
            // layers behind should show through.
            if (applyBrightnessContrast (resolveColour (layer.colour, colours, colours.panel, skyGround), style).isOpaque())
                found = { i, shape.outerRadius };
        }

        return found;
    }
} // namespace

juce::Rectangle<float> getKnobDrawnBounds (juce::Rectangle<float> area, const Lamp& lamp, const ResolvedStyle& style,
                                           const KnobState& state, int mode)
{
    // Uses the same range as drawKnob, but keeps the area's own coordinates, while drawKnob moves
    // the origin to the area's corner.
    const auto [first, last] = layersOf (style, lamp, mode);
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    juce::Rectangle<float> bounds;

    if (! (r > 0.0f))
        return bounds;

    for (int i = first; i < last; ++i)
    {
        const auto& layer = style.layers[(size_t) i];

        // layerDrawnBounds does not look at the enabled flag, so hidden layers must be left out
        // before calling it.
        if (! layer.enabled)
            continue;

        const auto drawn = layerDrawnBounds (lamp, style, layer, state, area.getCentre(), r);

        if (! drawn.isEmpty())
            bounds = bounds.isEmpty() ? drawn : bounds.getUnion (drawn);
    }

    // A pixel for antialiasing and for the resampling of an image onto the device grid.
    return bounds.isEmpty() ? bounds : bounds.expanded (1.0f);
}

namespace
{
    // Compares every field except proportion; a field added to KnobState belongs here too, or its
    // changes go unnoticed. Labels and curveFunction are compared by address, so different words
    // behind the same pointer count as alike.
    bool drawAlikeButForTheValue (const KnobState& a, const KnobState& b) noexcept
    {
        return a.fromCentre == b.fromCentre && a.hover == b.hover && a.enabled == b.enabled
               && a.rotaryStart == b.rotaryStart && a.rotaryEnd == b.rotaryEnd && a.labels == b.labels
               && a.curveFunction == b.curveFunction && a.renderScale == b.renderScale;
    }

    /** Layer types outside the known ones are drawn as Circle layers. */
    bool drawnAsCircle (LayerType type) noexcept
    {
        // Lists the other types rather than testing for circle, so that an unknown value gives
        // true, in agreement with the default case in drawKnob.
        for (const auto other : { LayerType::shadow, LayerType::gauge, LayerType::pointer, LayerType::ticks,
                                  LayerType::labels, LayerType::curve })
            if (type == other)
                return false;

        return true;
    }

    // True for a lobed outline that follows the value. getKnobChangedBounds asks this of the whole
    // style, not just the mode's range, because a body layer that turns can change a shadow in the
    // other part.
    bool outlineTurns (const Layer& layer) noexcept
    {
        return layer.enabled && drawnAsCircle (layer.type) && layer.lobed && layer.lobesRotate;
    }
} // namespace

juce::Rectangle<float> getKnobChangedBounds (juce::Rectangle<float> area, const Lamp& lamp, const ResolvedStyle& style,
                                             const KnobState& before, const KnobState& after, int mode)
{
    // Joins both states, since what the old one drew has to be cleared where the new one draws
    // nothing. Being a lambda, it costs nothing unless one of the cases below needs it.
    const auto everything = [&]
    {
        return getKnobDrawnBounds (area, lamp, style, before, mode).getUnion (getKnobDrawnBounds (area, lamp, style, after, mode));
    };

    const auto alike = drawAlikeButForTheValue (before, after);

    if (alike && before.proportion == after.proportion)
        return {};

    // A faded knob is one transparency layer, and a turning outline moves its bevel and the
    // shadows it casts.
    if (! alike || ! after.enabled || std::any_of (style.layers.begin(), style.layers.end(), outlineTurns))
        return everything();

    // From here only the value differs and both states are enabled, so each layer can be judged by
    // whether it follows the value.
    const auto [first, last] = layersOf (style, lamp, mode);
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    juce::Rectangle<float> bounds;

    if (! (r > 0.0f))
        return bounds;

    const auto centre = area.getCentre();
    // JUCE's getUnion ignores an empty side, so the first rectangle added stands alone instead of
    // being stretched to the origin.
    const auto add = [&bounds] (juce::Rectangle<float> b) { bounds = bounds.getUnion (b); };

    for (int i = first; i < last; ++i)
    {
        const auto& layer = style.layers[(size_t) i];

        if (! layer.enabled)
            continue;

        // Handled ahead of the switch so that unknown types take this path too; the circle and
        // default cases below only complete the list.
        if (drawnAsCircle (layer.type))
        {
            // The grain is clipped to the outline; fills, cones and bevels stay put.
            if (layer.texture > 0.0f && layer.textureRotates && layer.fill != FillKind::none && layer.outer > 0.0f)
                add (circleBounds (centre, r * layer.outer));

            continue;
        }

        switch (layer.type)
        {
            case LayerType::pointer:
            case LayerType::gauge:
                // Both positions are needed: a pointer going from 0.2 to 0.6 must be erased at the
                // old angle and drawn at the new one.
                add (layerDrawnBounds (lamp, style, layer, before, centre, r));
                add (layerDrawnBounds (lamp, style, layer, after, centre, r));
                break;

            case LayerType::ticks:
                if (layer.lit)
                {
                    add (layerDrawnBounds (lamp, style, layer, before, centre, r));
                    add (layerDrawnBounds (lamp, style, layer, after, centre, r));
                }
                break;

            // Shadows of outlines that stay put; words and curves placed along the travel.
            case LayerType::shadow:
            case LayerType::labels:
            case LayerType::curve:
            case LayerType::circle:
            default:
                break;
        }
    }

    // An empty result stays empty; expanding it would report a 2 by 2 rectangle although nothing
    // changed.
    return bounds.isEmpty() ? bounds : bounds.expanded (1.0f);
}

void drawKnob (juce::Graphics& g, juce::Rectangle<float> area, const Lamp& lamp, const ResolvedStyle& style,
               const KnobColours& colours, const KnobState& state, RenderCaches& caches, int mode)
{
    const auto [first, last] = layersOf (style, lamp, mode);

    if (first >= last)
        return;

    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;

    if (! (r > 0.0f))
        return;

    const auto displayScale = physicalPixelScale (g);
    // Bevel images never exceed the display's resolution, while shadow images follow renderScale
    // without a limit. At renderScale 2 on a display scale of 1.5 the bevels use 1.5 and the
    // shadows 3.
    const auto bevelScale = juce::jlimit (0.25f, 1.0f, state.renderScale) * displayScale;
    const auto shadowScale = displayScale * state.renderScale;

    const juce::Graphics::ScopedSaveState saved (g);
    // From here the coordinates start at the area's corner, so the painters need this local
    // centre, not area.getCentre(). An 80 by 100 area gives (40, 50) and a radius of 40.
    g.addTransform (juce::AffineTransform::translation (area.getX(), area.getY()));
    const juce::Point<float> centre (area.getWidth() * 0.5f, area.getHeight() * 0.5f);

    // A disabled knob fades as a whole, its layers not showing through each other.
    if (! state.enabled)
        g.beginTransparencyLayer (0.55f);

    const auto lighting = makeStyleLighting (lamp, style, centre, r);

    // Sky and ground are resolved before the pair itself exists, so those two lookups get a pair
    // of transparent colours in its place.
    const juce::Colour none[2];
    const juce::Colour skyGround[2] { resolveColour (style.sky, colours, colours.panel, none),
                                      resolveColour (style.ground, colours, colours.panel, none) };

    // A margin around the whole area: a 100 by 100 knob has r 50 and gets 7.5 more on each side.
    const auto bevelBounds = juce::Rectangle<float> (area.getWidth(), area.getHeight()).expanded (0.15f * r);

    // What an opaque disc drawn later covers, the layers before it do not blend there (the
    // shadows under a knob's body, mostly).
    const auto [cover, coverRadius] = findCoveringDisc (style, colours, state, skyGround, r, first, last);
    // Optional, so that the clip can be lifted partway through the loop, when the covering disc's
    // turn comes.
    std::optional<juce::Graphics::ScopedSaveState> underCover;

    // The index is -1 when no disc covers, and a disc that is the first layer drawn has nothing
    // behind it to clip.
    if (cover > first)
    {
        underCover.emplace (g);
        excludeInsideCircle (g, centre, coverRadius);
    }

    for (int i = first; i < last; ++i)
    {
        const auto& layer = style.layers[(size_t) i];

        // The covering layer must itself be drawn without the clip, or its middle would stay bare.
        // It lies inside the loop's range, so the saved state is restored before the transparency
        // layer ends, which keeps the two properly nested.
        if (i == cover)
            underCover.reset();

        if (! layer.enabled)
            continue;

        // Gauge and ticks receive the raw colour together with the style, circles both versions,
        // and the other layers the adjusted one.
        const auto raw = resolveColour (layer.colour, colours, colours.panel, skyGround);
        const auto adjusted = applyBrightnessContrast (raw, style);

        switch (layer.type)
        {
            case LayerType::shadow:
                // A brighter ambient thins the shadows: ambient 0.25 gives a shade of 0.75, and so
                // three quarters of the colour's alpha.
                paintShadowLayer (g, centre, r, layer, lamp, style, state, adjusted.withMultipliedAlpha (lighting.shade),
                                  caches, shadowScale);
                break;

            case LayerType::gauge:
                paintGaugeLayer (g, centre, r, layer, style, colours, state, raw, skyGround);
                break;

            case LayerType::pointer:
                // Path and stroke come from the same helpers as the pointer's bounds and outline,
                // so all three agree on its shape.
                g.setColour (adjusted);
                g.strokePath (makePointerPath (centre, r, layer, state), makePointerStroke (r, layer));
                break;

            case LayerType::ticks:
                paintTicksLayer (g, centre, r, layer, style, colours, state, raw, skyGround);
                break;

            case LayerType::labels:
                paintLabelsLayer (g, centre, r, layer, state, adjusted);
                break;

            case LayerType::curve:
                paintCurveLayer (g, centre, r, layer, state, adjusted);
                break;

            case LayerType::circle:
            default:
                paintCircleLayer (g, centre, r, area.getWidth(), area.getHeight(), layer, lamp, style, raw, adjusted,
                                  lighting, skyGround, colours, state, caches, displayScale, bevelScale, bevelBounds);
                break;
        }
    }

    // Pairs with beginTransparencyLayer; the early returns all come before that call, so the two
    // stay balanced.
    if (! state.enabled)
        g.endTransparencyLayer();
}

} // namespace kvshading
