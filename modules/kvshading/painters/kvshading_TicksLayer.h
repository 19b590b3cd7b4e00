#pragma once

namespace kvshading
{

//==============================================================================
/** Proportions of the travel (0 to 1) that a Ticks or Labels layer marks: the numbers in
    layer.positions in their written order, or count evenly spaced ones (both ends included,
    a single one in the middle) when it holds none; at most Layer::maxCount either way.
*/
std::vector<float> getLayerPositions (const Layer& layer, int count);

/** A positions text cut after its Layer::maxCount-th position (the text itself when it has
    no more), so that the rest is neither kept nor read again.
*/
juce::String limitLayerPositions (const juce::String& text);

/** Where one tick at proportion p of the travel is drawn, for each of the tick shapes. */
struct TickGeometry
{
    /** A bar's ends and its width (also a dot's diameter and a wedge's width at its middle). */
    juce::Point<float> start, end;
    float width = 0.0f;
    juce::Rectangle<float> dot;
    /** Made only for wedge ticks. */
    juce::Path wedge;

    /** What a tick of this shape covers. */
    juce::Rectangle<float> getBounds (TickShape shape) const;
};

TickGeometry getTickGeometry (juce::Point<float> centre, float radius, const Layer& layer, const KnobState& state, float p);

/** Draws a Ticks layer: bars, dots or wedges at the layer's positions, those up to the
    knob's value in the value colour when the layer is lit. layerColour is the layer's
    resolved colour before the style's brightness and contrast.
*/
void paintTicksLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                      const ResolvedStyle& style, const KnobColours& colours, const KnobState& state,
                      juce::Colour layerColour, const juce::Colour* skyGround);

/** A pie segment from innerRadius to outerRadius around angle, width wide at middleRadius
    and widening outward; empty when outerRadius is not above 0.
*/
juce::Path makeTickWedge (juce::Point<float> centre, float innerRadius, float outerRadius, float middleRadius,
                          float width, float angle);

/** The smallest and largest distance from the centre the layer's ticks can cover along the
    whole travel, in knob radii.
*/
std::pair<float, float> getTicksRadialRange (const Layer& layer);

} // namespace kvshading
