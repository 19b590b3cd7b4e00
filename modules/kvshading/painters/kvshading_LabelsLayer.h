#pragma once

namespace kvshading
{

//==============================================================================
/** The words a Labels layer shows: the knob's own labels when there are any, else the
    layer's comma-separated text, trimmed, without empty words.
*/
juce::StringArray getLabelTexts (const Layer& layer, const juce::StringArray* labels);

/** The layer's font (the default one when it names none) at this height, plain. */
juce::Font getLabelFont (const Layer& layer, float height);

/** One box per label that has a position, in the layer's order: each stands just outside the
    circle of radius × outer at its angle (widened by radius × padX on each side), then moved
    down by radius × offsetY. Measures the texts with the layer's font.
*/
std::vector<juce::Rectangle<float>> getLabelBoxes (const Layer& layer, const juce::StringArray& texts,
                                                   juce::Point<float> centre, float radius, float startAngle,
                                                   float endAngle);

/** Draws a Labels layer in the given colour over the knob's travel. */
void paintLabelsLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                       const KnobState& state, juce::Colour colour);

} // namespace kvshading
