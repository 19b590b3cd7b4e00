/*
 * Gives the shape a single layer covers, and the room a whole style takes up in a layout. Outlines
 * are built in the drawing area's coordinates at the knob's current state, mostly from the
 * geometry used for painting. The layout functions work in knob radii around the origin and leave
 * shadows out, so a cast shadow does not enlarge the knob's place.
 */
namespace kvshading
{

namespace
{
    // Layout ignores the panel's lamp, so a knob's layout does not move when the light does.
    const Lamp layoutLamp = Lamp::styleFallback();

    // The limits keep inner at least 0.001 below outer and never negative, so the ratio stays
    // valid for tiny or reversed ranges. A range of 0.9 to 1.1 at r 50 gives radii 45 and 55.
    juce::Path makeTravelSector (juce::Point<float> centre, float r, std::pair<float, float> range, const KnobState& state)
    {
        const auto outer = juce::jmax (range.second * r, 0.001f);
        const auto inner = juce::jlimit (0.0f, outer - 0.001f, range.first * r);
        juce::Path sector;
        sector.addPieSegment (circleBounds (centre, outer), state.rotaryStart, state.rotaryEnd, inner / outer);
        return sector;
    }
}

juce::Path getLayerOutline (juce::Rectangle<float> area, const Lamp& lamp, const ResolvedStyle& style,
                            const Layer& layer, const KnobState& state)
{
    const auto centre = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;

    switch (layer.type)
    {
        case LayerType::circle:
            return makeShapePath (centre, getShapeGeometry (layer, state, r));

        case LayerType::shadow:
            return makeShadowShape (centre, getShapeGeometry (layer, state, r),
                                    getShadowProjection (lamp, style, layer), r).outline;

        case LayerType::gauge:
            if (std::abs (layer.taper) > 1e-6f)
                return makeTaperedArc (centre, r, layer, state, state.rotaryStart, state.rotaryEnd);

            return makeShapePath (centre, getShapeGeometry (layer, state, r));

        case LayerType::pointer:
        {
            juce::Path outline;
            makePointerStroke (r, layer).createStrokedPath (outline, makePointerPath (centre, r, layer, state),
                                                            {}, 1.0f);
            return outline;
        }

        case LayerType::ticks:
            return makeTravelSector (centre, r, getTicksRadialRange (layer), state);

        // A band around the label circle instead of the real boxes: outer 1.1 and size 0.2 give
        // 0.96 to 1.24.
        case LayerType::labels:
            return makeTravelSector (centre, r, { layer.outer - layer.size * 0.7f, layer.outer + layer.size * 0.7f }, state);

        case LayerType::curve:
        {
            // The largest swing to either side: amplitude 0.1 with ampSlope 0.5 gives 0.15.
            const auto d = (std::abs (layer.ampSlope) + 1.0f) * std::abs (layer.amplitude);
            return makeTravelSector (centre, r, { layer.outer - d, layer.outer + d }, state);
        }

        default:
            return {};
    }
}

float ResolvedStyle::getMaxBodyExtent (const juce::StringArray* labels, float startAngle, float endAngle) const
{
    float extent = 1.0f;

    // Disabled layers need no test here, as getLayerExtent returns 0 for them.
    for (const auto& layer : layers)
        if (layer.type != LayerType::shadow)
            extent = juce::jmax (extent, getLayerExtent (layoutLamp, *this, layer, labels, startAngle, endAngle));

    return extent;
}

juce::Rectangle<float> ResolvedStyle::getLayoutBounds (const juce::StringArray* labels, float startAngle, float endAngle) const
{
    juce::Rectangle<float> bounds (-1.0f, -1.0f, 2.0f, 2.0f);

    for (const auto& layer : layers)
    {
        if (! layer.enabled || layer.type == LayerType::shadow)
            continue;

        if (layer.type == LayerType::labels)
        {
            // Uses the boxes themselves, so a long word widens only the side it stands on.
            for (const auto& box : getLabelBoxes (layer, getLabelTexts (layer, labels), {}, 1.0f, startAngle, endAngle))
                bounds = bounds.getUnion (box);

            continue;
        }

        const auto e = getLayerExtent (layoutLamp, *this, layer, labels, startAngle, endAngle);
        // An extent of 0 adds nothing to the starting square.
        bounds = bounds.getUnion ({ -e, -e, 2.0f * e, 2.0f * e });
    }

    return bounds;
}

} // namespace kvshading
