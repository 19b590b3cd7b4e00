/*
 * Supplies the angle, colour and light calculations that the layer painters share. A colour source
 * is first resolved to a colour and then passed through the style's brightness and contrast;
 * getValueColour chains both steps. makeStyleLighting turns lamp and style into the factors that
 * scale highlights, shadows and room light.
 */
namespace kvshading
{

float knobAngle (const KnobState& state, float proportion) noexcept
{
    return state.rotaryStart + juce::jlimit (0.0f, 1.0f, proportion) * (state.rotaryEnd - state.rotaryStart);
}

juce::Colour resolveColour (const ColourSource& source, const KnobColours& colours,
                            juce::Colour layerColour, const juce::Colour* skyGround)
{
    juce::Colour base;

    switch (source.kind)
    {
        case ColourKind::fixed:   base = juce::Colour (source.argb); break;
        case ColourKind::accent:  base = colours.accent; break;
        case ColourKind::panel:   base = colours.panel; break;
        case ColourKind::face:    base = colours.face; break;
        case ColourKind::pointer: base = colours.pointer; break;
        case ColourKind::layer:   base = layerColour; break;
        case ColourKind::white:   base = juce::Colours::white; break;
        case ColourKind::black:   base = juce::Colours::black; break;
        case ColourKind::sky:     base = skyGround != nullptr ? skyGround[0] : juce::Colour(); break;
        case ColourKind::ground:  base = skyGround != nullptr ? skyGround[1] : juce::Colour(); break;
        default:                  base = juce::Colour(); break;
    }

    const auto multiplied = base.withMultipliedBrightness (source.multiplier);
    // The source's alpha scales the alpha the colour already has: 0.5 on a half-transparent base
    // gives 0.25.
    return multiplied.withAlpha (multiplied.getFloatAlpha() * source.alpha);
}

juce::Colour applyBrightnessContrast (juce::Colour colour, const ResolvedStyle& style)
{
    // Neutral settings return the colour untouched, without a round trip through its brightness.
    if (style.brightness == 1.0f && style.contrast == 1.0f)
        return colour;

    // Contrast spreads brightness around 0.5, then brightness scales the result. 0.7 with contrast
    // 2 becomes 0.9, and a brightness of 1.2 takes that to 1.08, limited to 1.
    auto v = (colour.getBrightness() - 0.5f) * juce::jmax (style.contrast, 0.0f) + 0.5f;
    v = juce::jlimit (0.0f, 1.0f, juce::jmax (style.brightness, 0.0f) * v);
    return colour.withBrightness (v);
}

juce::Colour getValueColour (const Layer& layer, const ResolvedStyle& style, const KnobColours& colours,
                             const KnobState& state, juce::Colour layerColour, const juce::Colour* skyGround,
                             juce::Colour base)
{
    if (! state.enabled)
        return base;

    const auto value = applyBrightnessContrast (resolveColour (layer.value, colours, layerColour, skyGround), style);
    // Hovering makes the value colour fully opaque, whatever alpha its source gave it.
    return state.hover ? value.withAlpha (1.0f) : value;
}

StyleLighting makeStyleLighting (const Lamp& lamp, const ResolvedStyle& style,
                                 juce::Point<float> centre, float radius) noexcept
{
    StyleLighting lighting;
    const auto a = lamp.degrees * 0.017453292f;

    // The position is filled in either way; at distance 0 it is simply the centre, so check
    // pointLight before using it.
    lighting.pointLight = style.lightDistance > 0.0f;
    lighting.lightPosition = { centre.x + std::cos (a) * style.lightDistance * radius,
                               centre.y - std::sin (a) * style.lightDistance * radius };
    lighting.intensity = juce::jmax (style.lightIntensity, 0.0f);
    lighting.ambient = juce::jlimit (-1.0f, 1.0f, style.ambient);
    // Ambient moves light between shadows and room: 0.3 gives shade 0.7 and room 1.3. Limiting it
    // to -1 to 1 keeps both factors between 0 and 2.
    lighting.shade = 1.0f - lighting.ambient;
    lighting.room = 1.0f + lighting.ambient;
    return lighting;
}

} // namespace kvshading
