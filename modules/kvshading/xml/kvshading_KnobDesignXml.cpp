/*
 * Reads knob designs from XML and writes them back, with a juce::ValueTree between the text and
 * the design structs. parseKnobDesign checks the root; readKnobDesign then takes the lamp before
 * the variants, whose older shadow distances need it to become heights. Reading lays the
 * attributes that are present over default values, clips many of them to a range, and lets newer
 * attributes win over older ones. Writing uses the newer attributes alone and leaves out groups
 * that a layer's settings switch off. Both directions share the name tables, so an attribute added
 * on one side needs its match on the other.
 */
namespace kvshading
{

// A const at namespace scope is private to its translation unit by default; the extern declaration
// in the header is what makes this one visible to other code.
const juce::Identifier variantElementName { "Variant" };

// The name is built on the first call, so it is ready even if another static initialiser asks for
// it. The same holds for the two functions below.
static const juce::Identifier& knobDesignElementName()
{
    static const juce::Identifier name { "KnobDesign" };
    return name;
}

static const juce::Identifier& knobStyleElementName()
{
    static const juce::Identifier name { "KnobStyle" };
    return name;
}

static const juce::Identifier& lampElementName()
{
    static const juce::Identifier name { "Lamp" };
    return name;
}

//==============================================================================
/*  Limits applied on reading. Every sensible design lies well inside them; they keep a
    hostile file from asking the painters and caches for huge images, blurs or loops later.
    Lengths are in knob radii.
*/
namespace
{
namespace limits
{
    // Bounds the loops that run once per lobe or tick; a negative count becomes 0.
    constexpr juce::Range<int> counts { 0, Layer::maxCount };       // lobes, ticks
    constexpr juce::Range<float> radii { 0.0f, 4.0f };              // outer, inner, lobeDepth
    constexpr juce::Range<float> widths { 0.0f, 4.0f };             // width, bevelWidth, coneWidth
    constexpr juce::Range<float> gradientRadius { 0.0f, 16.0f };    // gradRadius, in disc radii
    constexpr juce::Range<float> shadowHeight { 0.0f, 4.0f };       // Shadow height (and older distance)
    constexpr juce::Range<float> labelSize { 0.0f, 4.0f };          // Labels size (text height)
    constexpr juce::Range<float> offsets { -4.0f, 4.0f };           // padX, offsetY, amplitude
    constexpr juce::Range<float> tapers { -16.0f, 16.0f };          // taper, widthTaper, lengthTaper, ampSlope
    constexpr juce::Range<float> softness { 0.0f, 16.0f };          // softness, coneSoftness
    constexpr juce::Range<float> shadowSoftness { 0.0f, 32.0f };    // Shadow softness
    constexpr juce::Range<float> lightDistance { 0.0f, 1000.0f };   // style's point light
    constexpr juce::Range<float> lampHeight { 0.0f, 100.0f };
    constexpr juce::Range<float> lampSizeDegrees { 0.0f, 90.0f };
    // Stands for no limit: clipping to it returns every finite float unchanged, so fields read
    // without a range of their own are only kept finite.
    constexpr juce::Range<float> any { std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max() };
} // namespace limits

/*  Reads the attributes of one element, each only when present: an absent attribute, an
    unlisted word or a number that is not finite leaves the field as it is.
*/
class AttributeReader
{
public:
    // Keeps a reference, not a copy, so the tree must outlive the reader; a temporary tree would
    // leave it dangling.
    explicit AttributeReader (const juce::ValueTree& t) : tree (t) {}

    bool has (const char* name) const { return tree.hasProperty (name); }
    // An absent attribute gives an empty string, the same as an empty one; has() tells the two
    // apart.
    juce::String text (const char* name) const { return tree[name].toString(); }

    // A finite number outside the range is pulled to its nearer end rather than dropped: outer="9"
    // with limits::radii gives 4, and outer="-1" gives 0.
    void read (const char* name, float& field, juce::Range<float> range = limits::any) const
    {
        if (has (name))
            if (auto v = parseFiniteFloat (text (name)))
                field = range.clipValue (*v);
    }

    // Text without leading digits counts as 0, which is then clipped and stored, so here an
    // unreadable word does replace the field.
    void read (const char* name, int& field, juce::Range<int> range = { std::numeric_limits<int>::min(),
                                                                       std::numeric_limits<int>::max() }) const
    {
        // Read wide and saturate, so that "2000000000000" cannot wrap into a small count.
        if (has (name))
            field = (int) juce::jlimit ((juce::int64) range.getStart(), (juce::int64) range.getEnd(),
                                        text (name).getLargeIntValue());
    }

    // Attributes from parsed XML are strings, and juce::var turns a string into true for a
    // non-zero whole number, "true" or "yes". Other text that is present, such as "on", sets the
    // field to false.
    void read (const char* name, bool& field) const
    {
        if (has (name))
            field = (bool) tree[name];
    }

    void read (const char* name, ColourSource& field) const
    {
        if (has (name))
            field = ColourSource::fromText (text (name));
    }

    // An attribute that is present but empty clears the field, so a default text can be removed on
    // purpose.
    void read (const char* name, juce::String& field) const
    {
        if (has (name))
            field = text (name);
    }

    // The current field is passed as the lookup's fallback, which is how an unlisted word leaves
    // it unchanged.
    template <typename Enum, std::size_t numPairs>
    void read (const char* name, Enum& field, const NameTable<Enum, numPairs>& table) const
    {
        if (has (name))
            field = valueOf (table, text (name), field);
    }

private:
    const juce::ValueTree& tree;
};
} // namespace

//==============================================================================
Lamp readLamp (const juce::ValueTree& tree, const Lamp& fallback)
{
    // Later reads win, so the order sets the precedence: light="30" together with a Lamp child of
    // degrees="120" gives 120, while a value the child lacks keeps what the attributes or the
    // fallback gave.
    Lamp lamp = fallback;
    const AttributeReader attributes (tree);

    attributes.read ("light", lamp.degrees);
    attributes.read ("lightHeight", lamp.height, limits::lampHeight);
    // Where this attribute is present, the older lightSize is ignored. Otherwise the factor
    // 114.59156, twice 180/pi, turns the half angle in radians into the full angle in degrees:
    // lightSize="0.5" gives atan 0.4636, about 53.13 degrees. Sizes above 1 would pass 90 degrees
    // and are clipped there.
    attributes.read ("lightSizeDegrees", lamp.sizeDegrees, limits::lampSizeDegrees);

    // The older size is the tangent of the half angle.
    if (attributes.has ("lightSize") && ! attributes.has ("lightSizeDegrees"))
        if (auto tangent = parseFiniteFloat (attributes.text ("lightSize")))
            lamp.sizeDegrees = limits::lampSizeDegrees.clipValue (std::atan (*tangent) * 114.59156f);

    const auto child = tree.getChildWithName (lampElementName());

    if (child.isValid())
    {
        const AttributeReader lampAttributes (child);
        lampAttributes.read ("degrees", lamp.degrees);
        lampAttributes.read ("height", lamp.height, limits::lampHeight);
        lampAttributes.read ("sizeDegrees", lamp.sizeDegrees, limits::lampSizeDegrees);
    }

    return lamp;
}

// Reads each attribute whether or not its group is switched on, so a bevelWidth beside bevel="0"
// is still kept in the layer. The writer drops such values, and they do not survive a save.
static void readCircleAttributes (const AttributeReader& a, Layer& l)
{
    a.read ("lobed", l.lobed);
    a.read ("lobes", l.lobes, limits::counts);
    a.read ("lobeDepth", l.lobeDepth, limits::radii);
    // Fields read without a range can take any finite value, so code that uses them must cope with
    // large and negative numbers.
    a.read ("lobeTip", l.lobeTip);
    a.read ("lobeGap", l.lobeGap);
    a.read ("lobeCorner", l.lobeCorner);
    a.read ("lobesRotate", l.lobesRotate);
    a.read ("fill", l.fill, fillKindNames);
    a.read ("edge", l.edge);
    a.read ("gradOffset", l.gradOffset);
    a.read ("gradRadius", l.gradRadius, limits::gradientRadius);
    a.read ("gradFollowsLight", l.gradFollowsLight);
    a.read ("gradAngle", l.gradAngle);
    a.read ("coneWidth", l.coneWidth, limits::widths);
    a.read ("coneRise", l.coneRise);
    a.read ("coneOut", l.coneOut);
    a.read ("coneSoftness", l.coneSoftness, limits::softness);
    a.read ("texture", l.texture);
    a.read ("grain", l.grain);
    a.read ("seed", l.seed);
    a.read ("textureRotates", l.textureRotates);
    a.read ("bevel", l.bevel);
    a.read ("side", l.side, bevelSideNames);
    a.read ("profile", l.profile, bevelProfileNames);
    a.read ("bevelWidth", l.bevelWidth, limits::widths);
    // The same attribute name on a Shadow element fills shadowSoftness, a separate field with a
    // wider range.
    a.read ("softness", l.softness, limits::softness);
    a.read ("sheen", l.sheen);
    a.read ("rise", l.rise);
    a.read ("highlight", l.highlight);
    a.read ("shadow", l.shadow);
    a.read ("gloss", l.gloss);
    a.read ("glossTightness", l.glossTightness);
    a.read ("glossColour", l.glossColour);
    a.read ("roomLight", l.roomLight);
    a.read ("rim", l.rim);
    a.read ("rimTightness", l.rimTightness);
}

// A shadow's offset grows as the lamp sinks, so height is distance times lamp height:
// distance="0.5" under a lamp of height 0.8 gives 0.4. The floor of 0.05 keeps a lamp at height 0
// from flattening every shadow to nothing.
static void readShadowAttributes (const AttributeReader& a, Layer& l, const Lamp& lamp)
{
    // Older files gave the shadow's offset; the lamp it was meant for turns it into a height.
    if (a.has ("distance"))
        if (auto distance = parseFiniteFloat (a.text ("distance")))
            l.height = limits::shadowHeight.clipValue (*distance * juce::jmax (lamp.height, 0.05f));

    // Read after the older distance so that an explicit height replaces the converted one.
    a.read ("height", l.height, limits::shadowHeight);
    a.read ("softness", l.shadowSoftness, limits::shadowSoftness);
}

// Older attributes are translated first and the newer ones read over them, so a file that holds
// both follows the newer. Moving a newer read above its older counterpart would reverse that.
static void readTicksAttributes (const AttributeReader& a, Layer& l)
{
    a.read ("positions", l.positions);
    // Runs even when the attribute is absent, so the default text passes through the same limit as
    // a text from the file.
    l.positions = limitLayerPositions (l.positions);
    a.read ("count", l.count, limits::counts);

    // Older files: round ticks, and one taper for width and length about the tick's middle.
    bool round = false;
    a.read ("round", round);

    if (round)
        l.tickShape = TickShape::dot;

    // Overrides the dot set by round="1"; with round="0" or no round attribute, the type's default
    // shape stands until this read.
    a.read ("shape", l.tickShape, tickShapeNames);

    // One number sets both tapers and moves the anchor to the middle. With taper="0.5"
    // lengthTaper="0", the width taper ends at 0.5, the length taper at 0 and the anchor at 0.5
    // unless the file names one.
    if (a.has ("taper"))
    {
        if (auto taper = parseFiniteFloat (a.text ("taper")))
        {
            l.widthTaper = l.lengthTaper = limits::tapers.clipValue (*taper);
            l.anchor = 0.5f;
        }
    }

    a.read ("widthTaper", l.widthTaper, limits::tapers);
    a.read ("lengthTaper", l.lengthTaper, limits::tapers);
    a.read ("anchor", l.anchor);
    a.read ("lit", l.lit);
    a.read ("width", l.width, limits::widths);
    a.read ("value", l.value);
}

Layer readLayer (const juce::ValueTree& tree, const Lamp& lamp, bool& isListedType)
{
    // A marker handed to valueOf as its fallback, so getting it back means the element name is not
    // in the table. No table entry may use -1.
    constexpr auto unlisted = static_cast<LayerType> (-1);
    const auto type = valueOf (layerTypeNames, tree.getType().toString(), unlisted);

    isListedType = type != unlisted;

    if (! isListedType)
        return {};

    // Starts from the defaults of this type rather than a plain Layer, so each missing attribute
    // falls back to a value that suits the type. The writer relies on this when it leaves
    // attributes out.
    auto layer = createDefaultLayer (type);
    const AttributeReader a (tree);

    a.read ("name", layer.name);
    a.read ("enabled", layer.enabled);
    a.read ("outer", layer.outer, limits::radii);
    a.read ("inner", layer.inner, limits::radii);
    a.read ("colour", layer.colour);

    // The same attribute name can feed different fields by type: shape goes to tickShape for ticks
    // and to curveShape for curves.
    switch (type)
    {
        case LayerType::circle:
            readCircleAttributes (a, layer);
            break;

        case LayerType::shadow:
            readShadowAttributes (a, layer, lamp);
            break;

        case LayerType::gauge:
            a.read ("taper", layer.taper, limits::tapers);
            a.read ("value", layer.value);
            a.read ("outline", layer.outline);
            // The gauge's outline shares the width field with the line width of pointers, ticks
            // and curves, under an attribute name of its own.
            a.read ("outlineWidth", layer.width, limits::widths);
            break;

        case LayerType::pointer:
            a.read ("width", layer.width, limits::widths);
            a.read ("rounded", layer.rounded);
            break;

        case LayerType::ticks:
            readTicksAttributes (a, layer);
            break;

        case LayerType::labels:
            a.read ("positions", layer.positions);
            // Applied whether or not the attribute was present, as for ticks.
            layer.positions = limitLayerPositions (layer.positions);
            a.read ("text", layer.text);
            a.read ("font", layer.font);
            a.read ("size", layer.size, limits::labelSize);
            a.read ("padX", layer.padX, limits::offsets);
            a.read ("offsetY", layer.offsetY, limits::offsets);
            break;

        case LayerType::curve:
            a.read ("shape", layer.curveShape, curveShapeNames);
            a.read ("amplitude", layer.amplitude, limits::offsets);
            a.read ("ampSlope", layer.ampSlope, limits::tapers);
            a.read ("frequency", layer.frequency);
            a.read ("offset", layer.offset);
            a.read ("exponent", layer.exponent);
            a.read ("width", layer.width, limits::widths);
            break;

        // A type listed in the table but without a case here keeps only the shared attributes read
        // above, so a new type needs its own case here and in writeLayer.
        default:
            break;
    }

    return layer;
}

ResolvedStyle readStyle (const juce::ValueTree& tree)
{
    ResolvedStyle style;
    const AttributeReader a (tree);

    // Of the style's numbers only this one is clipped; the others need only be finite.
    a.read ("lightDistance", style.lightDistance, limits::lightDistance);
    a.read ("lightIntensity", style.lightIntensity);
    a.read ("ambient", style.ambient);
    a.read ("sky", style.sky);
    a.read ("ground", style.ground);
    a.read ("brightness", style.brightness);
    a.read ("contrast", style.contrast);

    // The style's own lamp only places its layers' older shadow distances.
    const auto ownLamp = readLamp (tree, Lamp::styleFallback());

    // Children whose element name is no layer type are skipped, and the rest keep their document
    // order.
    for (const auto& child : tree)
    {
        bool listed = false;
        auto layer = readLayer (child, ownLamp, listed);

        if (listed)
            style.layers.push_back (std::move (layer));
    }

    return style;
}

// Each comma separates and there is no quoting, so a label cannot itself contain one. "Low, ,
// High" gives the two labels Low and High.
static juce::StringArray readLabels (const juce::String& text)
{
    auto words = juce::StringArray::fromTokens (text, ",", "");
    words.trim();
    words.removeEmptyStrings();
    return words;
}

// Turns each listed child into one op, in document order. The lamp is the design's, since a
// variant has none of its own for converting older shadow distances in the layers it adds.
static Variant readVariant (const juce::ValueTree& tree, const Lamp& lamp)
{
    Variant variant;
    const AttributeReader a (tree);

    a.read ("name", variant.name);
    a.read ("base", variant.base);
    // Set without a presence check: a missing attribute reads as empty text and gives an empty
    // list.
    variant.labels = readLabels (a.text ("labels"));

    constexpr auto unlisted = static_cast<VariantOpKind> (-1);

    for (const auto& child : tree)
    {
        const auto kind = valueOf (variantOpKindNames, child.getType().toString(), unlisted);

        if (kind == unlisted)
            continue;

        VariantOp op;
        op.kind = kind;
        const AttributeReader opAttributes (child);

        // The other kinds name an existing layer and carry no layer of their own, so they are
        // complete after this one attribute.
        if (kind != VariantOpKind::add)
        {
            opAttributes.read ("layer", op.layerName);
            variant.ops.push_back (std::move (op));
            continue;
        }

        // For an add, layerName holds the layer to insert before rather than the one acted on; it
        // stays at its default when the attribute is absent.
        opAttributes.read ("before", op.layerName);

        // Takes the first child that is a layer and ignores later ones. An Add element without any
        // such child produces no op at all.
        for (const auto& layerTree : child)
        {
            bool listed = false;
            auto layer = readLayer (layerTree, lamp, listed);

            if (listed)
            {
                op.layer = std::move (layer);
                variant.ops.push_back (std::move (op));
                // The op has just been moved into the list, so going on would fill and push a
                // moved-from object.
                break;
            }
        }
    }

    return variant;
}

KnobDesign readKnobDesign (const juce::ValueTree& tree)
{
    KnobDesign design;

    // A bare style also supplies the design's lamp. readStyle reads the same lamp data again, but
    // over its own fallback, so the two lamps can differ where the file is silent.
    if (tree.hasType (knobStyleElementName()))
    {
        design.lamp = readLamp (tree, design.lamp);
        design.styles.push_back ({ "default", readStyle (tree) });
        return design;
    }

    if (! tree.hasType (knobDesignElementName()))
        return design;

    // Must come before the loop because readVariant uses the lamp. It looks up the Lamp child by
    // name, so that child may stand anywhere among the styles and variants.
    design.lamp = readLamp (tree, design.lamp);

    for (const auto& child : tree)
    {
        if (child.hasType (knobStyleElementName()))
        {
            // Only a missing name becomes "default"; an empty one stays empty. Names are not
            // checked for duplicates, and styles that share one are all kept.
            const auto name = child.hasProperty ("name") ? child["name"].toString() : juce::String ("default");
            design.styles.push_back ({ name, readStyle (child) });
        }
        else if (child.hasType (variantElementName))
        {
            design.variants.push_back (readVariant (child, design.lamp));
        }
    }

    return design;
}

bool parseKnobDesign (const juce::String& xmlText, KnobDesign& design)
{
    const auto xml = juce::parseXML (xmlText);

    if (xml == nullptr)
        return false;

    const auto tree = juce::ValueTree::fromXml (*xml);

    // Tested here because readKnobDesign accepts any root and would answer with an empty design,
    // which would then overwrite the caller's.
    if (! (tree.hasType (knobDesignElementName()) || tree.hasType (knobStyleElementName())))
        return false;

    design = readKnobDesign (tree);
    return true;
}

//==============================================================================
static juce::String boolText (bool b)
{
    return b ? "1" : "0";
}

namespace
{
/** Sets attributes in call order; the writer's order is the document's. */
class AttributeWriter
{
public:
    // Writes into the caller's tree through a reference, so that tree must outlive the writer.
    explicit AttributeWriter (juce::ValueTree& t) : tree (t) {}

    void write (const char* name, float v) { set (name, formatNumber (v)); }
    void write (const char* name, int v) { set (name, juce::String (v)); }
    // A string literal passed as the value would choose this overload, since pointer to bool is a
    // standard conversion and beats the conversion to juce::String. Pass text as a juce::String.
    void write (const char* name, bool v) { set (name, boolText (v)); }
    void write (const char* name, const ColourSource& c) { set (name, c.toText()); }
    void write (const char* name, const juce::String& s) { set (name, s); }

    template <typename Enum, std::size_t numPairs>
    void write (const char* name, Enum v, const NameTable<Enum, numPairs>& table)
    {
        set (name, nameOf (table, v));
    }

private:
    // Values are stored as text, which fixes the number format here instead of leaving it to the
    // XML conversion. The null argument means no undo manager records the change.
    void set (const char* name, const juce::String& value) { tree.setProperty (name, value, nullptr); }

    juce::ValueTree& tree;
};
} // namespace

// Each switch is written even when off, since a missing one would read back as the type's default.
// The values behind a switch that is off are left out, and return as defaults on the next read.
static void writeCircleAttributes (AttributeWriter& w, const Layer& l)
{
    w.write ("lobed", l.lobed);

    if (l.lobed)
    {
        w.write ("lobes", l.lobes);
        w.write ("lobeDepth", l.lobeDepth);
        w.write ("lobeTip", l.lobeTip);
        w.write ("lobeGap", l.lobeGap);
        w.write ("lobeCorner", l.lobeCorner);
        w.write ("lobesRotate", l.lobesRotate);
    }

    w.write ("fill", l.fill, fillKindNames);

    // Only the group for the current fill is written; a fill that is neither a gradient nor a cone
    // writes neither group.
    if (l.fill == FillKind::radial || l.fill == FillKind::linear)
    {
        w.write ("edge", l.edge);
        w.write ("gradOffset", l.gradOffset);
        w.write ("gradRadius", l.gradRadius);
        w.write ("gradFollowsLight", l.gradFollowsLight);
        w.write ("gradAngle", l.gradAngle);
    }
    else if (l.fill == FillKind::cone)
    {
        w.write ("coneWidth", l.coneWidth);
        w.write ("coneRise", l.coneRise);
        w.write ("coneOut", l.coneOut);
        w.write ("coneSoftness", l.coneSoftness);
    }

    // The amount acts as its own switch: at 0 or below, all four texture attributes are left out.
    if (l.texture > 0.0f)
    {
        w.write ("texture", l.texture);
        w.write ("grain", l.grain);
        w.write ("seed", l.seed);
        w.write ("textureRotates", l.textureRotates);
    }

    w.write ("bevel", l.bevel);

    if (l.bevel)
    {
        w.write ("side", l.side, bevelSideNames);
        w.write ("profile", l.profile, bevelProfileNames);
        w.write ("bevelWidth", l.bevelWidth);
        w.write ("softness", l.softness);
        w.write ("sheen", l.sheen);
        w.write ("rise", l.rise);
        w.write ("highlight", l.highlight);
        w.write ("shadow", l.shadow);
        w.write ("gloss", l.gloss);
        w.write ("glossTightness", l.glossTightness);
        w.write ("glossColour", l.glossColour);
        w.write ("roomLight", l.roomLight);
        w.write ("rim", l.rim);
        w.write ("rimTightness", l.rimTightness);
    }
}

juce::ValueTree writeLayer (const Layer& layer)
{
    juce::ValueTree tree (nameOf (layerTypeNames, layer.type));
    AttributeWriter w (tree);

    w.write ("name", layer.name);
    w.write ("enabled", layer.enabled);
    w.write ("outer", layer.outer);
    w.write ("colour", layer.colour);

    // A shadow's element carries no inner radius, though readLayer would accept one.
    if (layer.type != LayerType::shadow)
        w.write ("inner", layer.inner);

    switch (layer.type)
    {
        case LayerType::shadow:
            // Saves the height and never the older distance, so the saved layer no longer depends
            // on a lamp when read back.
            w.write ("height", layer.height);
            w.write ("softness", layer.shadowSoftness);
            break;

        case LayerType::gauge:
            w.write ("taper", layer.taper);
            w.write ("value", layer.value);
            w.write ("outline", layer.outline);
            w.write ("outlineWidth", layer.width);
            break;

        case LayerType::pointer:
            w.write ("width", layer.width);
            w.write ("rounded", layer.rounded);
            break;

        case LayerType::ticks:
            w.write ("positions", layer.positions);
            // Round ticks and the single taper are saved in their newer form: a file with
            // round="1" and taper="0.5" comes back out with shape, widthTaper, lengthTaper and
            // anchor.
            w.write ("count", layer.count);
            w.write ("shape", layer.tickShape, tickShapeNames);
            w.write ("widthTaper", layer.widthTaper);
            w.write ("lengthTaper", layer.lengthTaper);
            w.write ("anchor", layer.anchor);
            w.write ("lit", layer.lit);
            w.write ("width", layer.width);
            w.write ("value", layer.value);
            break;

        case LayerType::labels:
            w.write ("positions", layer.positions);
            w.write ("text", layer.text);
            w.write ("font", layer.font);
            w.write ("size", layer.size);
            w.write ("padX", layer.padX);
            w.write ("offsetY", layer.offsetY);
            break;

        case LayerType::curve:
            w.write ("shape", layer.curveShape, curveShapeNames);
            w.write ("amplitude", layer.amplitude);
            w.write ("ampSlope", layer.ampSlope);
            w.write ("frequency", layer.frequency);
            w.write ("offset", layer.offset);
            w.write ("exponent", layer.exponent);
            w.write ("width", layer.width);
            break;

        case LayerType::circle:
        default:
            // A type outside the table is written as a Circle, so it reads back as one.
            writeCircleAttributes (w, layer);
            break;
    }

    return tree;
}

juce::ValueTree writeLamp (const Lamp& lamp)
{
    // Stores doubles instead of using AttributeWriter, which leaves the number text to juce::var.
    // Going through formatNumber could change the text of saved files.
    juce::ValueTree tree (lampElementName());
    tree.setProperty ("degrees", (double) lamp.degrees, nullptr);
    tree.setProperty ("height", (double) lamp.height, nullptr);
    tree.setProperty ("sizeDegrees", (double) lamp.sizeDegrees, nullptr);
    return tree;
}

// Writes no lamp: a style's own lamp serves only to convert older distances, and the layers
// written here already hold heights.
juce::ValueTree writeStyle (const ResolvedStyle& look)
{
    juce::ValueTree tree (knobStyleElementName());
    AttributeWriter w (tree);

    w.write ("lightDistance", look.lightDistance);
    w.write ("lightIntensity", look.lightIntensity);
    w.write ("ambient", look.ambient);
    w.write ("sky", look.sky);
    w.write ("ground", look.ground);
    w.write ("brightness", look.brightness);
    w.write ("contrast", look.contrast);

    for (const auto& layer : look.layers)
        tree.appendChild (writeLayer (layer), nullptr);

    return tree;
}

static juce::ValueTree writeVariant (const Variant& variant)
{
    juce::ValueTree tree (variantElementName);
    AttributeWriter w (tree);

    w.write ("name", variant.name);

    if (variant.base.isNotEmpty())
        w.write ("base", variant.base);

    // Leaving the attribute out is enough, because reading without it gives an empty list again.
    if (! variant.labels.isEmpty())
        w.write ("labels", variant.labels.joinIntoString (", "));

    for (const auto& op : variant.ops)
    {
        juce::ValueTree opTree (nameOf (variantOpKindNames, op.kind));
        AttributeWriter opWriter (opTree);

        if (op.kind == VariantOpKind::add)
        {
            if (op.layerName.isNotEmpty())
                opWriter.write ("before", op.layerName);

            // The layer goes in as a child element, which is where readVariant looks for it;
            // without it the op would be lost on reading.
            opTree.appendChild (writeLayer (op.layer), nullptr);
        }
        else
        {
            // Written even when empty, unlike the optional before of an add.
            opWriter.write ("layer", op.layerName);
        }

        tree.appendChild (opTree, nullptr);
    }

    return tree;
}

juce::ValueTree writeKnobDesign (const KnobDesign& design)
{
    juce::ValueTree tree (knobDesignElementName());
    // The lamp goes first, then styles, then variants. The reader needs no such order between the
    // groups, but within each group it keeps the order found here.
    tree.appendChild (writeLamp (design.lamp), nullptr);

    for (const auto& style : design.styles)
    {
        auto styleTree = writeStyle (style.look);
        // Set here because writeStyle knows no name, which places it after the look's own
        // attributes in the element.
        styleTree.setProperty ("name", style.name, nullptr);
        tree.appendChild (styleTree, nullptr);
    }

    for (const auto& variant : design.variants)
        tree.appendChild (writeVariant (variant), nullptr);

    return tree;
}

juce::XmlElement::TextFormat knobDesignTextFormat()
{
    juce::XmlElement::TextFormat format;
    // JUCE's default line end is "\r\n" on every platform, so without this line the saved text
    // would change in each line.
    format.newLineChars = "\n";
    return format;
}

} // namespace kvshading
