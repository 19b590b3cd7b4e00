/*
 * Draws a waveform, or the knob's own curve function, wrapped around the knob. makeCurvePath
 * samples it along the travel and turns each offset into a distance from the centre, and
 * paintCurveLayer strokes the result.
 */
namespace kvshading
{

float curveOffset (const Layer& layer, float u)
{
    // The base is kept from going negative because pow would give NaN for a fractional exponent. A
    // negative exponent is treated as 0, which avoids infinity at a base of 0.
    const auto x = std::pow (juce::jmax (u + layer.offset, 0.0f), juce::jmax (layer.exponent, 0.0f)) * layer.frequency;
    return waveValue (layer.curveShape, x) * (u * layer.ampSlope + 1.0f) * layer.amplitude;
}

float waveValue (CurveShape shape, float x)
{
    // Floor wraps negative x as well: -0.25 becomes phase 0.75, where the triangle is 0.
    const auto f = x - std::floor (x);

    // A warp that overflows to infinity has no phase; a flat curve beats a path of NaNs.
    if (! std::isfinite (f))
        return 0.0f;

    switch (shape)
    {
        case CurveShape::sine:     return std::sin (6.2831855f * f);
        case CurveShape::triangle: return f < 0.5f ? 4.0f * f - 1.0f : 3.0f - 4.0f * f;
        case CurveShape::saw:      return 2.0f * f - 1.0f;
        case CurveShape::square:   return f < 0.5f ? -1.0f : 1.0f;
        case CurveShape::ramp:     return 1.0f;
        default:                   return 0.0f;
    }
}

juce::Path makeCurvePath (juce::Point<float> centre, float radius, const Layer& layer, const KnobState& state)
{
    constexpr int numPoints = 401;
    // A pointer to an empty function counts as none, as calling it would throw.
    const auto* function = state.curveFunction != nullptr && *state.curveFunction ? state.curveFunction : nullptr;
    juce::Path path;
    path.preallocateSpace (numPoints * 3);

    for (int i = 0; i < numPoints; ++i)
    {
        // 400 steps of 0.0025 run from 0 to 1, so both ends of the travel are included.
        const auto u = static_cast<float> (i) * 0.0025f;
        const auto offset = function != nullptr ? (*function) (u) : curveOffset (layer, u);
        const auto point = centre.getPointOnCircumference ((layer.outer + offset) * radius, knobAngle (state, u));

        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    return path;
}

float getCurveStrokeWidth (float radius, const Layer& layer) noexcept
{
    return juce::jmax (radius * layer.width, 0.1f);
}

void paintCurveLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                      const KnobState& state, juce::Colour colour)
{
    g.setColour (colour);
    g.strokePath (makeCurvePath (centre, radius, layer, state),
                  juce::PathStrokeType (getCurveStrokeWidth (radius, layer), juce::PathStrokeType::curved,
                                        juce::PathStrokeType::rounded));
}

} // namespace kvshading
