#pragma once

namespace kvshading
{

//==============================================================================
/** The curve's distance from the layer's outer radius at proportion u of the travel, in
    knob radii: the layer's waveform, warped by offset and exponent, scaled by its amplitude
    and amplitude slope.
*/
float curveOffset (const Layer& layer, float u);

/** One period of the waveform over each unit of x, between -1 and 1 (ramp: 1 throughout);
    0 for a shape outside the enumeration or an x that is not finite.
*/
float waveValue (CurveShape shape, float x);

/** The line a Curve layer strokes: 401 points along the travel, each at the layer's outer
    radius moved by the waveform or the knob's curve function. */
juce::Path makeCurvePath (juce::Point<float> centre, float radius, const Layer& layer, const KnobState& state);

/** The width a Curve layer's line is stroked with. */
float getCurveStrokeWidth (float radius, const Layer& layer) noexcept;

/** Draws a Curve layer as one stroked line of 401 points along the travel; the knob's
    curve function, when it has one, replaces the layer's waveform.
*/
void paintCurveLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                      const KnobState& state, juce::Colour colour);

} // namespace kvshading
