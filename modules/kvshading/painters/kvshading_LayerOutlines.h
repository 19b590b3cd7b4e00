#pragma once

namespace kvshading
{

/** The area a layer covers when drawn in area, in area's coordinates (whether or not the
    layer is enabled). Ticks, Labels and Curve layers give the ring sector over the travel. */
juce::Path getLayerOutline (juce::Rectangle<float> area, const Lamp& lamp, const ResolvedStyle& style,
                            const Layer& layer, const KnobState& state);

} // namespace kvshading
