/*
 * Paints a gauge as filled bands: the track first, the value part over it, then an optional
 * outline around the track. Both bands come from the same helper, which uses a plain pie segment
 * or, when the layer tapers, makeTaperedArc, so their edges coincide.
 */
namespace kvshading
{

juce::Path makeTaperedArc (juce::Point<float> centre, float radius, const Layer& layer, const KnobState& state,
                           float fromAngle, float toAngle)
{
    juce::Path path;
    const auto Ro = radius * layer.outer;

    // A band needs room between its edges; also keeps the limits below in order.
    if (! (Ro > 0.0f))
        return path;

    const auto Ri = juce::jlimit (0.0f, 0.99f * Ro, radius * layer.inner);
    const auto band = Ro - Ri;
    const auto span = state.rotaryEnd - state.rotaryStart;

    const auto outerAt = [&] (float angle)
    {
        // A travel of almost no width would divide by nearly zero; it is treated as the start of
        // the travel throughout.
        const auto frac = std::abs (span) <= 1.0e-6f ? 0.0f : (angle - state.rotaryStart) / span;
        // With edges at 30 and 50 and a taper of 0.5, the outer edge runs from 50 to 60. A taper
        // below -1 would cross the inner edge, so it stops there.
        return juce::jmax (Ri, (frac * layer.taper + 1.0f) * band + Ri);
    };

    const auto segments = std::ceil (std::abs (toAngle - fromAngle) * 50.0f);
    // About 50 segments per radian, between 2 and 320; an infinite or NaN count falls back to 2
    // before the cast to int.
    const auto n = std::isfinite (segments) ? (int) juce::jlimit (2.0f, 320.0f, segments) : 2;
    const auto angleOf = [&] (int i) { return fromAngle + (float) i * (toAngle - fromAngle) / (float) n; };

    path.startNewSubPath (centre.getPointOnCircumference (outerAt (fromAngle), fromAngle));

    for (int i = 1; i <= n; ++i)
        path.lineTo (centre.getPointOnCircumference (outerAt (angleOf (i)), angleOf (i)));

    // Returns along the inner edge in reverse, so that both edges form one closed outline.
    for (int i = n; i >= 0; --i)
        path.lineTo (centre.getPointOnCircumference (Ri, angleOf (i)));

    path.closeSubPath();
    return path;
}

void paintGaugeLayer (juce::Graphics& g, juce::Point<float> centre, float radius, const Layer& layer,
                      const ResolvedStyle& style, const KnobColours& colours, const KnobState& state,
                      juce::Colour layerColour, const juce::Colour* skyGround)
{
    const auto track = applyBrightnessContrast (layerColour, style);

    const auto R = radius * layer.outer;

    if (R <= 0.0f)
        return;

    const auto box = circleBounds (centre, R);
    const auto thickness = juce::jlimit (0.0f, 0.99f, layer.inner / juce::jmax (layer.outer, 0.0001f));

    const auto from = state.fromCentre ? knobAngle (state, 0.5f) : state.rotaryStart;
    const auto valueAngle = knobAngle (state, state.proportion);

    // For a disabled knob this is the track colour, so the value part takes on the track's colour.
    const auto value = getValueColour (layer, style, colours, state, layerColour, skyGround, track);

    const bool tapered = std::abs (layer.taper) > 1.0e-6f;

    const auto arc = [&] (float fromAngle, float toAngle)
    {
        if (tapered)
            return makeTaperedArc (centre, radius, layer, state, fromAngle, toAngle);

        juce::Path pie;
        pie.addPieSegment (box, fromAngle, toAngle, thickness);
        return pie;
    };

    const auto trackPath = arc (state.rotaryStart, state.rotaryEnd);
    g.setColour (track);
    g.fillPath (trackPath);

    g.setColour (value);
    // With fromCentre the value can lie on either side of the start point, so the smaller angle
    // goes first.
    g.fillPath (arc (juce::jmin (valueAngle, from), juce::jmax (valueAngle, from)));

    if (layer.width > 0.0f)
    {
        // Hovering widens the outline by 40 percent.
        const auto strokeWidth = radius * layer.width * (state.hover ? 1.4f : 1.0f);
        g.setColour (state.enabled ? applyBrightnessContrast (resolveColour (layer.outline, colours, layerColour, skyGround), style)
                                   : track);
        g.strokePath (trackPath, juce::PathStrokeType (strokeWidth));
    }
}

} // namespace kvshading
