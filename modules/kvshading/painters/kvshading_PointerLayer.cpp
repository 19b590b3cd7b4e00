/*
 * Builds the pointer as a centre line and a separate stroke, which callers combine to draw or
 * measure it.
 */
namespace kvshading
{

juce::Path makePointerPath (juce::Point<float> centre, float radius, const Layer& layer, const KnobState& state)
{
    const auto a = knobAngle (state, state.proportion);
    // Angles run clockwise from 12 o'clock and y points down, so angle 0 gives (0, -1).
    const juce::Point<float> direction (std::sin (a), -std::cos (a));

    juce::Path path;
    path.startNewSubPath (centre + direction * (radius * layer.outer));
    path.lineTo (centre + direction * (radius * layer.inner));
    return path;
}

juce::PathStrokeType makePointerStroke (float radius, const Layer& layer)
{
    return { juce::jmax (radius * layer.width, 0.25f), juce::PathStrokeType::curved,
             layer.rounded ? juce::PathStrokeType::rounded : juce::PathStrokeType::butt };
}

} // namespace kvshading
