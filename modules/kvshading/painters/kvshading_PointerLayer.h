namespace kvshading
{

//==============================================================================
/** The pointer's line at the knob's angle, from radius × outer to radius × inner. */
juce::Path makePointerPath (juce::Point<float> centre, float radius, const Layer& layer, const KnobState& state);

/** The pointer's stroke: radius × width thick, never thinner than 0.25, rounded ends when the
    layer asks for them.
*/
juce::PathStrokeType makePointerStroke (float radius, const Layer& layer);

} // namespace kvshading
