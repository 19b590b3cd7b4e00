namespace kvshading
{

/*  The knob design's plain records: everything the reader, the theme, the painters and the
    caches share. Value types only: copyable member by member, nothing shared or counted.
    Radii and widths of layers are in knob radii (1.0 is the knob's own radius).
*/

//==============================================================================
enum class LayerType : int
{
    circle = 0,
    shadow = 1,
    gauge = 2,
    pointer = 3,
    ticks = 4,
    labels = 5,
    curve = 6
};

enum class FillKind : int
{
    none = 0,
    solid = 1,
    radial = 2,
    linear = 3,
    cone = 4
};

enum class BevelSide : int
{
    raised = 0,
    cut = 1,
    dished = 2
};

enum class BevelProfile : int
{
    chamfer = 0,
    roundOver = 1
};

enum class TickShape : int
{
    bar = 0,
    dot = 1,
    wedge = 2
};

enum class CurveShape : int
{
    sine = 0,
    triangle = 1,
    saw = 2,
    square = 3,
    ramp = 4
};

enum class ColourKind : int
{
    fixed = 0,
    accent = 1,
    panel = 2,
    face = 3,
    pointer = 4,
    layer = 5,
    white = 6,
    black = 7,
    sky = 8,
    ground = 9
};

enum class VariantOpKind : int
{
    disable = 0,
    enable = 1,
    add = 2
};

//==============================================================================
/** One (word, value) entry of an enumeration's name table; the word is the one used in XML. */
template <typename Enum>
struct NamePair
{
    const char* text;
    Enum value;
};

template <typename Enum, std::size_t numPairs>
using NameTable = std::array<NamePair<Enum>, numPairs>;

inline constexpr NameTable<LayerType, 7> layerTypeNames { {
    { "Circle", LayerType::circle },
    { "Shadow", LayerType::shadow },
    { "Gauge", LayerType::gauge },
    { "Pointer", LayerType::pointer },
    { "Ticks", LayerType::ticks },
    { "Labels", LayerType::labels },
    { "Curve", LayerType::curve },
} };

inline constexpr NameTable<FillKind, 5> fillKindNames { {
    { "none", FillKind::none },
    { "solid", FillKind::solid },
    { "radial", FillKind::radial },
    { "cone", FillKind::cone },
    { "linear", FillKind::linear },
} };

inline constexpr NameTable<BevelSide, 3> bevelSideNames { {
    { "raised", BevelSide::raised },
    { "cut", BevelSide::cut },
    { "dished", BevelSide::dished },
} };

inline constexpr NameTable<BevelProfile, 2> bevelProfileNames { {
    { "roundOver", BevelProfile::roundOver },
    { "chamfer", BevelProfile::chamfer },
} };

inline constexpr NameTable<TickShape, 3> tickShapeNames { {
    { "bar", TickShape::bar },
    { "dot", TickShape::dot },
    { "wedge", TickShape::wedge },
} };

inline constexpr NameTable<CurveShape, 5> curveShapeNames { {
    { "sine", CurveShape::sine },
    { "triangle", CurveShape::triangle },
    { "saw", CurveShape::saw },
    { "square", CurveShape::square },
    { "ramp", CurveShape::ramp },
} };

inline constexpr NameTable<ColourKind, 10> colourKindNames { {
    { "fixed", ColourKind::fixed },
    { "accent", ColourKind::accent },
    { "panel", ColourKind::panel },
    { "face", ColourKind::face },
    { "pointer", ColourKind::pointer },
    { "layer", ColourKind::layer },
    { "white", ColourKind::white },
    { "black", ColourKind::black },
    { "sky", ColourKind::sky },
    { "ground", ColourKind::ground },
} };

inline constexpr NameTable<VariantOpKind, 3> variantOpKindNames { {
    { "Disable", VariantOpKind::disable },
    { "Enable", VariantOpKind::enable },
    { "Add", VariantOpKind::add },
} };

/** The word of the first pair holding the value; the table's first word when none does. */
template <typename Enum, std::size_t numPairs>
juce::String nameOf (const NameTable<Enum, numPairs>& table, Enum value)
{
    for (const auto& pair : table)
        if (pair.value == value)
            return pair.text;

    return table.front().text;
}

/** The value of the first pair whose word equals the text exactly (case-sensitive, not
    trimmed); the fallback when none does.
*/
template <typename Enum, std::size_t numPairs>
Enum valueOf (const NameTable<Enum, numPairs>& table, const juce::String& text, Enum fallback)
{
    for (const auto& pair : table)
        if (text == pair.text)
            return pair.value;

    return fallback;
}

/** A float as written in a design: four decimals at most, no trailing zeros or point,
    and never "-0" (a small negative number reads back as 0 either way).
*/
juce::String formatNumber (float x);

/** The text's decimal value (String::getDoubleValue: unreadable text is 0) as a float, or
    nothing when it is not finite or lies beyond the float range (such as "1e39").
*/
std::optional<float> parseFiniteFloat (const juce::String& text);

//==============================================================================
/** The light that shines on all knobs and lit panels. */
struct Lamp
{
    /** Direction toward the light, degrees counter-clockwise from 3 o'clock (90 is above). */
    float degrees = 120.0f;
    /** Rise of the light per unit of horizontal distance. */
    float height = 0.72f;
    /** Apparent size of the light in degrees; widens the gloss. */
    float sizeDegrees = 17.5f;

    /** The lamp a style falls back to when it reads its own, older lamp attributes. */
    static Lamp styleFallback() noexcept { return { 135.0f, 0.6f, 8.5f }; }
};

//==============================================================================
/** A colour given relative to the colours around it, written as
    kind[:aarrggbb][*multiplier][@alpha], for example "layer*2.2@0.55".
*/
struct ColourSource
{
    ColourKind kind = ColourKind::fixed;
    /** The colour itself (0xAARRGGBB, not premultiplied); used only when kind is fixed. */
    juce::uint32 argb = 0xff808080;
    /** Brightness multiplier applied to the base colour. */
    float multiplier = 1.0f;
    /** Multiplier of the base colour's alpha. */
    float alpha = 1.0f;

    /** Reads the text form; never fails. A number that is not finite keeps its default. */
    static ColourSource fromText (const juce::String& text);

    /** The text form; the hexadecimal word only for fixed, factors only when not 1. */
    juce::String toText() const;
};

//==============================================================================
/** One drawing layer. One record serves all seven types; each type reads only its own fields. */
struct Layer
{
    LayerType type = LayerType::circle;
    juce::String name { "circle" };
    bool enabled = true;
    float outer = 1.0f;
    float inner = 0.0f;
    ColourSource colour { ColourKind::fixed, 0xff6d6d6d };

    // Circle
    bool lobed = false;
    int lobes = 24;
    float lobeDepth = 0.05f;
    float lobeTip = 0.0f;
    float lobeGap = 0.0f;
    float lobeCorner = 1.0f;
    bool lobesRotate = true;
    FillKind fill = FillKind::solid;
    ColourSource edge { ColourKind::layer, 0xff808080, 0.5f };
    float gradOffset = 0.45f;
    float gradRadius = 1.1f;
    bool gradFollowsLight = true;
    float gradAngle = 90.0f;
    float coneWidth = 0.12f;
    float coneRise = 1.0f;
    bool coneOut = true;
    float coneSoftness = 0.1f;
    float texture = 0.0f;
    float grain = 1.5f;
    int seed = 1;
    bool textureRotates = true;
    bool bevel = false;
    BevelSide side = BevelSide::raised;
    BevelProfile profile = BevelProfile::roundOver;
    float bevelWidth = 0.1f;
    float softness = 0.6f;
    float sheen = 1.0f;
    float rise = 1.0f;
    ColourSource highlight { ColourKind::layer, 0xff808080, 2.5f, 0.3f };
    ColourSource shadow { ColourKind::layer, 0xff808080, 0.2f, 0.8f };
    float gloss = 0.0f;
    float glossTightness = 24.0f;
    ColourSource glossColour { ColourKind::white };
    float roomLight = 0.0f;
    float rim = 0.0f;
    float rimTightness = 4.0f;

    // Shadow
    float height = 0.12f;
    float shadowSoftness = 1.0f;

    // Gauge, Ticks
    ColourSource value { ColourKind::accent, 0xff808080, 1.0f, 0.8f };
    // Gauge
    ColourSource outline { ColourKind::black, 0xff808080, 1.0f, 0.6f };
    float taper = 0.0f;
    // Gauge outline, Pointer, Ticks, Curve
    float width = 0.05f;
    // Pointer
    bool rounded = true;

    // Ticks, Labels
    juce::String positions;
    // Ticks
    int count = 11;
    /** Most ticks a layer draws, whatever count says; the XML reader keeps count within it too. */
    static constexpr int maxCount = 1000;
    TickShape tickShape = TickShape::bar;
    float widthTaper = 0.0f;
    float lengthTaper = 0.0f;
    float anchor = 0.0f;
    bool lit = false;

    // Labels
    juce::String text { "L, C, R" };
    float size = 0.28f;
    juce::String font;
    float padX = 0.0f;
    float offsetY = 0.0f;

    // Curve
    CurveShape curveShape = CurveShape::sine;
    float amplitude = 0.08f;
    float ampSlope = 0.0f;
    float frequency = 6.0f;
    float offset = 0.0f;
    float exponent = 1.0f;
};

struct VariantOp;

//==============================================================================
/** A style without its name, ready to draw. */
struct ResolvedStyle
{
    /** Distance of a point light along the lamp's direction, in knob radii; 0 or less is distant. */
    float lightDistance = 0.0f;
    float lightIntensity = 1.0f;
    ColourSource sky { ColourKind::fixed, 0xff8494a4 };
    ColourSource ground { ColourKind::panel };
    float ambient = 0.0f;
    float brightness = 1.0f;
    float contrast = 1.0f;
    /** Drawn in order; the first lies at the back. */
    std::vector<Layer> layers;

    /** Index of the first layer with exactly this name, or -1. */
    int findLayerIndex (const juce::String& layerName) const noexcept;

    /** Applies one variant operation in place; a Disable or Enable of a missing layer does nothing. */
    void applyVariantOp (const VariantOp& op);

    /** The largest reach of any layer from the centre, in knob radii, and at least 1. */
    float getMaxLayerExtent (const Lamp& lamp, const juce::StringArray* labels, float startAngle, float endAngle) const;

    /** How many leading layers a knob's canvas draws: up to the last one reaching past the
        knob, measured with the default travel and no labels; 0 when none does. */
    int getShadowLayerCount (const Lamp& lamp) const;

    /** The largest reach of the layers other than shadows, under the layout lamp; at least 1. */
    float getMaxBodyExtent (const juce::StringArray* labels, float startAngle, float endAngle) const;

    /** What the enabled layers other than shadows cover, in knob radii around the centre. */
    juce::Rectangle<float> getLayoutBounds (const juce::StringArray* labels, float startAngle, float endAngle) const;
};

/** A named base style. */
struct KnobStyle
{
    juce::String name;
    ResolvedStyle look;
};

/** One change a variant makes to its base style. */
struct VariantOp
{
    VariantOpKind kind = VariantOpKind::disable;
    /** Disable, Enable: the layer to switch. Add: the layer in front of which the new one goes
        (empty, or a name no layer has, puts it at the end).
    */
    juce::String layerName;
    /** The layer that Add inserts; unused by the other kinds. */
    Layer layer;
};

/** A base style changed by a short list of operations. */
struct Variant
{
    juce::String name;
    /** The base style's name; empty means the first base style. */
    juce::String base;
    std::vector<VariantOp> ops;
    /** Words for the Labels layers of knobs that use the variant. */
    juce::StringArray labels;
};

/** A lamp, the base styles and the variants, in the order read. With no base style the
    design counts as empty.
*/
struct KnobDesign
{
    Lamp lamp;
    std::vector<KnobStyle> styles;
    std::vector<Variant> variants;

    /** The first base style with exactly this name, or null. */
    const KnobStyle* findStyle (const juce::String& name) const noexcept;
    /** The first variant with exactly this name, or null. */
    const Variant* findVariant (const juce::String& name) const noexcept;
    /** All base-style names in order, then all variant names, duplicates kept. */
    juce::StringArray getStyleNames() const;
    /** The labels of the first variant with this name when it has any, else null. */
    const juce::StringArray* getVariantLabels (const juce::String& name) const noexcept;
    /** The style a knob asking for this name draws: a variant applied to its base, a base
        style, or the first base style; the module's own style when there is no base style.
    */
    ResolvedStyle resolveStyle (const juce::String& name) const;
};

//==============================================================================
// Exact, member-by-member equality (floats compared with ==), as the caches key on it.
bool operator== (const Lamp&, const Lamp&) noexcept;
bool operator== (const ColourSource&, const ColourSource&) noexcept;
bool operator== (const Layer&, const Layer&) noexcept;
bool operator== (const ResolvedStyle&, const ResolvedStyle&) noexcept;
bool operator== (const KnobStyle&, const KnobStyle&) noexcept;
bool operator== (const VariantOp&, const VariantOp&) noexcept;
bool operator== (const Variant&, const Variant&) noexcept;
bool operator== (const KnobDesign&, const KnobDesign&) noexcept;

inline bool operator!= (const Lamp& a, const Lamp& b) noexcept { return ! (a == b); }
inline bool operator!= (const ColourSource& a, const ColourSource& b) noexcept { return ! (a == b); }
inline bool operator!= (const Layer& a, const Layer& b) noexcept { return ! (a == b); }
inline bool operator!= (const ResolvedStyle& a, const ResolvedStyle& b) noexcept { return ! (a == b); }
inline bool operator!= (const KnobStyle& a, const KnobStyle& b) noexcept { return ! (a == b); }
inline bool operator!= (const VariantOp& a, const VariantOp& b) noexcept { return ! (a == b); }
inline bool operator!= (const Variant& a, const Variant& b) noexcept { return ! (a == b); }
inline bool operator!= (const KnobDesign& a, const KnobDesign& b) noexcept { return ! (a == b); }

} // namespace kvshading
