/*
 * Holds the behaviour of the design records: the text form of numbers and colours, exact equality,
 * and the lookup that turns a name into a drawable style. resolveStyle ties the lookups together:
 * it finds a variant or base by name, copies the base's look and lets applyVariantOp change the
 * copy, so the design itself stays untouched. Names are matched exactly and the first match wins
 * throughout.
 */
namespace kvshading
{

juce::String formatNumber (float x)
{
    auto text = juce::String (x, 4);

    // Without a point, trimming zeros would turn "100" into "1". With one, "100.0000" loses its
    // zeros only as far as the point and ends as "100"; "2.2000" becomes "2.2".
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    // -0.00004 rounds to "-0.0000": the sign of a zero carries nothing.
    if (text == "-0")
        return "0";

    return text;
}

std::optional<float> parseFiniteFloat (const juce::String& text)
{
    // Read as a double so that a value too large for a float can still be seen and refused below.
    const auto value = text.getDoubleValue();

    // Narrowing a double beyond the float range is undefined, and would give inf anyway.
    if (! std::isfinite (value) || std::abs (value) > (double) std::numeric_limits<float>::max())
        return std::nullopt;

    return (float) value;
}

//==============================================================================
ColourSource ColourSource::fromText (const juce::String& text)
{
    ColourSource result;

    const auto head = text.upToFirstOccurrenceOf ("*", false, false)
                          .upToFirstOccurrenceOf ("@", false, false)
                          .trim();

    // An unknown word counts as fixed. With no colon after it the hexadecimal part is empty and
    // reads as 0, so "purple" becomes transparent black, not the default grey.
    result.kind = valueOf (colourKindNames, head.upToFirstOccurrenceOf (":", false, false), ColourKind::fixed);

    // Needs all eight digits for an opaque colour: "fixed:ff6d6d6d" is opaque, "fixed:6d6d6d" has
    // alpha 0. Other kinds keep the default argb, so equal texts compare equal.
    if (result.kind == ColourKind::fixed)
        result.argb = (juce::uint32) head.fromFirstOccurrenceOf (":", false, false).getHexValue32();

    // The test for the mark is needed: without a "*" the number's text would be empty, read as 0
    // and replace the default of 1.
    if (text.containsChar ('*'))
        if (auto m = parseFiniteFloat (text.fromFirstOccurrenceOf ("*", false, false).upToFirstOccurrenceOf ("@", false, false)))
            result.multiplier = *m;

    if (text.containsChar ('@'))
        if (auto a = parseFiniteFloat (text.fromFirstOccurrenceOf ("@", false, false)))
            result.alpha = *a;

    return result;
}

juce::String ColourSource::toText() const
{
    auto text = nameOf (colourKindNames, kind);

    if (kind == ColourKind::fixed)
        text << ":" << juce::String::toHexString (argb).paddedLeft ('0', 8);

    // Compared exactly but written with four decimals, so 1.00001 is written as "*1" and reads
    // back as 1.
    if (multiplier != 1.0f)
        text << "*" << formatNumber (multiplier);

    if (alpha != 1.0f)
        text << "@" << formatNumber (alpha);

    return text;
}

//==============================================================================
static auto tied (const Layer& l) noexcept
{
    return std::tie (l.type, l.name, l.enabled, l.outer, l.inner, l.colour,
                     l.lobed, l.lobes, l.lobeDepth, l.lobeTip, l.lobeGap, l.lobeCorner, l.lobesRotate,
                     l.fill, l.edge, l.gradOffset, l.gradRadius, l.gradFollowsLight, l.gradAngle,
                     l.coneWidth, l.coneRise, l.coneOut, l.coneSoftness,
                     l.texture, l.grain, l.seed, l.textureRotates,
                     l.bevel, l.side, l.profile, l.bevelWidth, l.softness, l.sheen, l.rise,
                     l.highlight, l.shadow, l.gloss, l.glossTightness, l.glossColour,
                     l.roomLight, l.rim, l.rimTightness,
                     l.height, l.shadowSoftness,
                     l.value, l.outline, l.taper, l.width, l.rounded,
                     l.positions, l.count, l.tickShape, l.widthTaper, l.lengthTaper, l.anchor, l.lit,
                     l.text, l.size, l.font, l.padX, l.offsetY,
                     l.curveShape, l.amplitude, l.ampSlope, l.frequency, l.offset, l.exponent);
}

bool operator== (const Lamp& a, const Lamp& b) noexcept
{
    return a.degrees == b.degrees && a.height == b.height && a.sizeDegrees == b.sizeDegrees;
}

bool operator== (const ColourSource& a, const ColourSource& b) noexcept
{
    return a.kind == b.kind && a.argb == b.argb && a.multiplier == b.multiplier && a.alpha == b.alpha;
}

bool operator== (const Layer& a, const Layer& b) noexcept
{
    return tied (a) == tied (b);
}

bool operator== (const ResolvedStyle& a, const ResolvedStyle& b) noexcept
{
    // Layers compare in order, so the same layers stacked differently make a different style.
    return a.lightDistance == b.lightDistance && a.lightIntensity == b.lightIntensity
           && a.sky == b.sky && a.ground == b.ground && a.ambient == b.ambient
           && a.brightness == b.brightness && a.contrast == b.contrast && a.layers == b.layers;
}

bool operator== (const KnobStyle& a, const KnobStyle& b) noexcept
{
    return a.name == b.name && a.look == b.look;
}

bool operator== (const VariantOp& a, const VariantOp& b) noexcept
{
    return a.kind == b.kind && a.layerName == b.layerName && a.layer == b.layer;
}

bool operator== (const Variant& a, const Variant& b) noexcept
{
    return a.name == b.name && a.base == b.base && a.ops == b.ops && a.labels == b.labels;
}

bool operator== (const KnobDesign& a, const KnobDesign& b) noexcept
{
    return a.lamp == b.lamp && a.styles == b.styles && a.variants == b.variants;
}

//==============================================================================
int ResolvedStyle::findLayerIndex (const juce::String& layerName) const noexcept
{
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName)
            return (int) i;

    return -1;
}

void ResolvedStyle::applyVariantOp (const VariantOp& op)
{
    // Found anew for each operation, because an earlier Add may have shifted the positions.
    const auto index = findLayerIndex (op.layerName);

    switch (op.kind)
    {
        case VariantOpKind::disable:
        case VariantOpKind::enable:
            if (index >= 0)
                layers[(size_t) index].enabled = op.kind == VariantOpKind::enable;
            break;

        case VariantOpKind::add:
            // The new layer takes the named layer's index and is painted just before it, so it
            // lies beneath. Adding at "face" in shadow, body, face puts it at index 2 and moves
            // face to 3.
            layers.insert (index >= 0 ? layers.begin() + index : layers.end(), op.layer);
            break;

        default:
            break;
    }
}

const KnobStyle* KnobDesign::findStyle (const juce::String& name) const noexcept
{
    // The result points into the vector and is valid only until styles is changed.
    for (const auto& style : styles)
        if (style.name == name)
            return &style;

    return nullptr;
}

const Variant* KnobDesign::findVariant (const juce::String& name) const noexcept
{
    for (const auto& variant : variants)
        if (variant.name == name)
            return &variant;

    return nullptr;
}

juce::StringArray KnobDesign::getStyleNames() const
{
    juce::StringArray names;

    for (const auto& style : styles)
        names.add (style.name);

    for (const auto& variant : variants)
        names.add (variant.name);

    return names;
}

const juce::StringArray* KnobDesign::getVariantLabels (const juce::String& name) const noexcept
{
    const auto* variant = findVariant (name);
    // Points at the variant's own list, so it lasts only as long as that variant. A name that
    // belongs only to a base style gives null.
    return variant != nullptr && ! variant->labels.isEmpty() ? &variant->labels : nullptr;
}

ResolvedStyle KnobDesign::resolveStyle (const juce::String& name) const
{
    // Must come first: styles.front() below is undefined on an empty vector. Variants are ignored
    // in this case.
    if (styles.empty())
        return createDefaultStyle();

    // Variants are looked up before styles, so a variant hides a base style of the same name.
    const auto* variant = findVariant (name);
    // The base is sought among the styles only, so variants do not chain.
    const auto* base = findStyle (variant != nullptr ? variant->base : name);

    // Takes a copy, which the operations may change. An unknown name, or a variant whose base is
    // missing, starts from the first style.
    auto result = (base != nullptr ? *base : styles.front()).look;

    // Applied in list order, since a later operation may address a layer that an earlier one
    // added.
    if (variant != nullptr)
        for (const auto& op : variant->ops)
            result.applyVariantOp (op);

    return result;
}

} // namespace kvshading
