/*
 * Builds the built-in knob look in code, so that a knob can be drawn without a loaded design.
 * createDefaultLayer gives a layer the starting values of its type; createDefaultStyle takes such
 * layers, overrides what differs and appends them from back to front. createDefaultDesign wraps
 * that style under a name and adds one variant, which finds its base and its layer by name, so
 * these strings must stay in step.
 */
namespace kvshading
{

static ColourSource fixedColour (juce::uint32 argb) noexcept
{
    // Multiplier and alpha keep their member defaults of 1, so the colour is used as given.
    return { ColourKind::fixed, argb };
}

static ColourSource kindColour (ColourKind kind, float multiplier = 1.0f, float alpha = 1.0f) noexcept
{
    // The grey is unused for these kinds but equals the member's default. Equality compares it
    // too, so another filler would make two sources that look alike unequal.
    return { kind, 0xff808080, multiplier, alpha };
}

Layer createDefaultLayer (LayerType type)
{
    Layer layer;
    layer.type = type;

    // Writes into the local layer by reference; fields not named here keep the defaults of Layer.
    const auto set = [&layer] (const char* name, float outer, float inner, ColourSource colour, float width)
    {
        layer.name = name;
        layer.outer = outer;
        layer.inner = inner;
        layer.colour = colour;
        layer.width = width;
    };

    switch (type)
    {
        case LayerType::circle:  set ("circle", 0.7f, 0.0f, fixedColour (0xff6d6d6d), 0.05f); break;
        case LayerType::shadow:  set ("shadow", 0.98f, 0.0f, kindColour (ColourKind::black, 1.0f, 0.45f), 0.05f); break;
        case LayerType::gauge:   set ("gauge", 1.0f, 0.88f, fixedColour (0xff606060), 0.025f); break;
        case LayerType::pointer: set ("pointer", 0.62f, 0.25f, kindColour (ColourKind::white, 1.0f, 0.5f), 0.05f); break;
        case LayerType::ticks:   set ("ticks", 1.15f, 1.05f, kindColour (ColourKind::white, 1.0f, 0.35f), 0.04f); break;
        case LayerType::labels:  set ("labels", 1.22f, 0.0f, kindColour (ColourKind::white, 1.0f, 0.55f), 0.05f); break;
        case LayerType::curve:   set ("curve", 1.2f, 0.0f, kindColour (ColourKind::white, 1.0f, 0.4f), 0.03f); break;
        // Reached only by a value cast from outside the enumeration; the layer then keeps the name
        // "circle" along with its other defaults.
        default: break;
    }

    return layer;
}

ResolvedStyle createDefaultStyle()
{
    ResolvedStyle style;
    // Above 0, so the lamp acts as a point light six knob radii away, not as a distant one.
    style.lightDistance = 6.0f;
    style.lightIntensity = 1.07f;
    style.ambient = -0.47f;
    style.sky = fixedColour (0xff8494a4);
    style.ground = kindColour (ColourKind::panel);
    style.brightness = 1.02f;
    style.contrast = 1.0f;

    {
        auto l = createDefaultLayer (LayerType::shadow);
        // Operations find a layer by the first matching name, so the two shadows and the three
        // circles each get a name of their own.
        l.name = "cast shadow";
        l.outer = 1.0f;
        l.colour = kindColour (ColourKind::black, 1.0f, 0.19f);
        l.height = 0.0f;
        l.shadowSoftness = 1.0f;
        // Append order is paint order: this first layer lies at the back and the pointer, appended
        // last, on top.
        style.layers.push_back (l);
    }
    {
        auto l = createDefaultLayer (LayerType::circle);
        l.name = "recess";
        l.outer = 0.7008f;
        // An inner radius above 0 makes this a ring, from 0.603 to 0.7008 knob radii.
        l.inner = 0.603f;
        l.colour = fixedColour (0xff1f1f1f);
        l.bevel = true;
        l.side = BevelSide::cut;
        l.bevelWidth = 0.0489f;
        l.softness = 0.6f;
        l.highlight = kindColour (ColourKind::white, 1.0f, 0.2f);
        l.shadow = kindColour (ColourKind::black, 1.0f, 0.65f);
        style.layers.push_back (l);
    }
    {
        auto l = createDefaultLayer (LayerType::shadow);
        l.name = "body shadow";
        l.outer = 0.7547f;
        l.colour = kindColour (ColourKind::black, 1.0f, 0.48f);
        l.height = 0.624f;
        l.shadowSoftness = 8.0f;
        style.layers.push_back (l);
    }
    {
        auto l = createDefaultLayer (LayerType::circle);
        l.name = "body";
        l.outer = 0.8726f;
        l.colour = fixedColour (0xff0e0e0e);
        l.lobed = true;
        l.lobes = 24;
        l.lobeDepth = 0.05f;
        l.lobeTip = 0.0f;
        l.lobeGap = 0.0f;
        l.lobeCorner = 1.0f;
        l.bevel = true;
        l.side = BevelSide::raised;
        l.bevelWidth = 0.0132f;
        l.softness = 0.35f;
        l.sheen = 0.45f;
        // Highlight and shadow are multiples of the layer kind, not fixed colours: 2.2 times the
        // brightness on the lit side, 0.25 times on the other.
        l.highlight = kindColour (ColourKind::layer, 2.2f, 0.55f);
        l.shadow = kindColour (ColourKind::layer, 0.25f, 0.85f);
        l.roomLight = 0.25f;
        l.rim = 0.02f;
        l.rimTightness = 9.0f;
        style.layers.push_back (l);
    }
    {
        auto l = createDefaultLayer (LayerType::circle);
        l.name = "face";
        l.outer = 0.7169f;
        l.colour = fixedColour (0xff595959);
        l.texture = 0.07f;
        l.grain = 1.5f;
        l.seed = 1;
        l.bevel = true;
        l.side = BevelSide::raised;
        l.bevelWidth = 0.922f;
        l.softness = 1.26f;
        l.sheen = 0.45f;
        l.rise = 0.0f;
        l.roomLight = 0.25f;
        l.rim = 0.02f;
        l.rimTightness = 9.0f;
        style.layers.push_back (l);
    }
    {
        // Keeps the name "gauge" from createDefaultLayer, which the "no gauge" variant relies on.
        // The outer radius stays 1.0, so the band runs from 0.9245 to 1.0, outside the body's
        // 0.8726.
        auto l = createDefaultLayer (LayerType::gauge);
        l.inner = 0.9245f;
        l.colour = fixedColour (0xff161616);
        l.value = kindColour (ColourKind::accent);
        // For a gauge this is the width of the outline, not of the band.
        l.width = 0.0f;
        style.layers.push_back (l);
    }
    {
        auto l = createDefaultLayer (LayerType::pointer);
        l.outer = 0.4999f;
        l.inner = 0.3632f;
        l.colour = fixedColour (0xffc4c4c4);
        l.width = 0.1453f;
        style.layers.push_back (l);
    }

    return style;
}

KnobDesign createDefaultDesign()
{
    KnobDesign design;
    // design.lamp is left at the defaults of Lamp (120 degrees, height 0.72), which differ from
    // Lamp::styleFallback().
    design.styles.push_back ({ "default", createDefaultStyle() });

    Variant noGauge;
    noGauge.name = "no gauge";
    noGauge.base = "default";
    // The empty Layer only fills the third member, which a disable ignores. Resolving "no gauge"
    // still gives seven layers, with the gauge switched off.
    noGauge.ops.push_back ({ VariantOpKind::disable, "gauge", Layer() });
    design.variants.push_back (noGauge);

    return design;
}

} // namespace kvshading
