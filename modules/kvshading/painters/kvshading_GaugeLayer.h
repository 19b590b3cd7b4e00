namespace kvshading
{

//==============================================================================
/** Paints a Gauge layer: the track over the whole travel, the value part from the start (or
    the middle) of the travel to the value, and an outline when the layer has a width.
    layerColour is the layer's raw colour, before brightness and contrast.
*/
void paintGaugeLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                      const ResolvedStyle& style, const KnobColours& colours, const KnobState& state,
                      juce::Colour layerColour, const juce::Colour* skyGround);

/** The band between fromAngle and toAngle with its inner edge at a constant radius and its
    outer edge widening (taper > 0) or narrowing (taper < 0) along the whole travel. Empty when
    the layer's outer radius is not positive.
*/
juce::Path makeTaperedArc (juce::Point<float> centre, float radius, const Layer& layer, const KnobState& state,
                           float fromAngle, float toAngle);

} // namespace kvshading
