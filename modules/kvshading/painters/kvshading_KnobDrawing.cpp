namespace kvshading
{

namespace
{
    float labelsExtent (const Layer& layer, const juce::StringArray* labels, float startAngle, float endAngle)
    {
        float extent = 0.0f;

        for (const auto& box : getLabelBoxes (layer, getLabelTexts (layer, labels), {}, 1.0f, startAngle, endAngle))
            for (auto corner : { box.getTopLeft(), box.getTopRight(), box.getBottomLeft(), box.getBottomRight() })
                extent = juce::jmax (extent, corner.getDistanceFromOrigin());

        return extent;
    }
}

float getLayerExtent (const Lamp& lamp, const ResolvedStyle& style, const Layer& layer,
                      const juce::StringArray* labels, float startAngle, float endAngle)
{
    if (! layer.enabled)
        return 0.0f;

    switch (layer.type)
    {
        case LayerType::shadow:
            return getShadowProjection (lamp, style, layer).extent;

        case LayerType::gauge:
        {
            const auto b = juce::jmin (layer.inner, layer.outer);
            return juce::jmax ((juce::jmax (layer.taper, 0.0f) + 1.0f) * (layer.outer - b) + b, layer.outer)
                   + layer.width * 0.5f;
        }

        case LayerType::ticks:
        {
            auto extent = getTicksRadialRange (layer).second;

            if (layer.tickShape == TickShape::bar)
                extent += (juce::jmax (layer.widthTaper, 0.0f) + 1.0f) * layer.width * 0.5f;

            return extent;
        }

        case LayerType::labels:
            return labelsExtent (layer, labels, startAngle, endAngle);

        case LayerType::curve:
            return layer.outer + layer.width * 0.5f + std::abs (layer.amplitude)
                   + std::abs (layer.amplitude * layer.ampSlope);

        case LayerType::circle:
        case LayerType::pointer:
        default:
            return 0.0f;
    }
}

float ResolvedStyle::getMaxLayerExtent (const Lamp& lamp, const juce::StringArray* labels,
                                        float startAngle, float endAngle) const
{
    float extent = 1.0f;

    for (const auto& layer : layers)
        extent = juce::jmax (extent, getLayerExtent (lamp, *this, layer, labels, startAngle, endAngle));

    return extent;
}

int ResolvedStyle::getShadowLayerCount (const Lamp& lamp) const
{
    // The split ignores a knob's own travel and labels, so every knob of a style splits alike.
    const KnobState defaults;

    for (int i = (int) layers.size(); --i >= 0;)
        if (getLayerExtent (lamp, *this, layers[(size_t) i], nullptr, defaults.rotaryStart, defaults.rotaryEnd) > 1.0f)
            return i + 1;

    return 0;
}

void drawKnob (juce::Graphics& g, juce::Rectangle<float> area, const Lamp& lamp, const ResolvedStyle& style,
               const KnobColours& colours, const KnobState& state, RenderCaches& caches, int mode)
{
    // Only the parts need the split (counting it measures every label's text).
    const auto split = mode == drawShadowPart || mode == drawBodyPart ? style.getShadowLayerCount (lamp) : 0;
    const auto first = mode == drawBodyPart ? split : 0;
    const auto last = mode == drawShadowPart ? split : (int) style.layers.size();

    if (first >= last)
        return;

    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;

    if (! (r > 0.0f))
        return;

    const auto displayScale = physicalPixelScale (g);
    const auto bevelScale = juce::jlimit (0.25f, 1.0f, state.renderScale) * displayScale;
    const auto shadowScale = displayScale * state.renderScale;

    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::translation (area.getX(), area.getY()));
    const juce::Point<float> centre (area.getWidth() * 0.5f, area.getHeight() * 0.5f);

    // A disabled knob fades as a whole, its layers not showing through each other.
    if (! state.enabled)
        g.beginTransparencyLayer (0.55f);

    const auto lighting = makeStyleLighting (lamp, style, centre, r);

    const juce::Colour none[2];
    const juce::Colour skyGround[2] { resolveColour (style.sky, colours, colours.panel, none),
                                      resolveColour (style.ground, colours, colours.panel, none) };

    const auto bevelBounds = juce::Rectangle<float> (area.getWidth(), area.getHeight()).expanded (0.15f * r);

    for (int i = first; i < last; ++i)
    {
        const auto& layer = style.layers[(size_t) i];

        if (! layer.enabled)
            continue;

        const auto raw = resolveColour (layer.colour, colours, colours.panel, skyGround);
        const auto adjusted = applyBrightnessContrast (raw, style);

        switch (layer.type)
        {
            case LayerType::shadow:
                paintShadowLayer (g, centre, r, layer, lamp, style, state, adjusted.withMultipliedAlpha (lighting.shade),
                                  caches, shadowScale);
                break;

            case LayerType::gauge:
                paintGaugeLayer (g, centre, r, layer, style, colours, state, raw, skyGround);
                break;

            case LayerType::pointer:
                g.setColour (adjusted);
                g.strokePath (makePointerPath (centre, r, layer, state), makePointerStroke (r, layer));
                break;

            case LayerType::ticks:
                paintTicksLayer (g, centre, r, layer, style, colours, state, raw, skyGround);
                break;

            case LayerType::labels:
                paintLabelsLayer (g, centre, r, layer, state, adjusted);
                break;

            case LayerType::curve:
                paintCurveLayer (g, centre, r, layer, state, adjusted);
                break;

            case LayerType::circle:
            default:
                paintCircleLayer (g, centre, r, area.getWidth(), area.getHeight(), layer, lamp, style, raw, adjusted,
                                  lighting, skyGround, colours, state, caches, displayScale, bevelScale, bevelBounds);
                break;
        }
    }

    if (! state.enabled)
        g.endTransparencyLayer();
}

} // namespace kvshading
