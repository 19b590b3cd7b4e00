namespace kvshading
{

//==============================================================================
/** The shape of a Circle layer for a knob of the given radius, with its lobe values limited
    to their ranges and the lobe rotation stepped with the knob's value.
*/
ShapeGeometry getShapeGeometry (const Layer& layer, const KnobState& state, float radius);

/** The outline of a layer: lobed or round, with its hole (even-odd) when it has one. */
juce::Path makeShapePath (juce::Point<float> centre, const ShapeGeometry& shape);

/** A disc, or a ring (even-odd) when 0 < innerRadius < outerRadius. */
juce::Path makeRingPath (juce::Point<float> centre, float outerRadius, float innerRadius);

/** The scalloped outer outline of a lobed shape, without its hole. At most 96 lobes. */
juce::Path makeLobedPath (juce::Point<float> centre, const ShapeGeometry& shape);

/** The square around a circle. */
juce::Rectangle<float> circleBounds (juce::Point<float> centre, float radius) noexcept;

} // namespace kvshading
