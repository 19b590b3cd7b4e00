/*
 * Checks a design by dry run and collects a sentence for each problem instead of stopping at the
 * first. Names come first, gathered in one list across styles and variants; then each variant is
 * replayed on a copy of its base with the same applyVariantOp that resolveStyle uses, so the
 * findings follow what a knob would really draw.
 */
namespace kvshading
{

static juce::String quotedName (const juce::String& name)
{
    return name.quoted ('"');
}

static juce::String verbOf (VariantOpKind kind)
{
    switch (kind)
    {
        case VariantOpKind::disable: return "switches off a layer called";
        case VariantOpKind::enable:  return "switches on a layer called";
        case VariantOpKind::add:     return "adds a layer in front of one called";
        default:                     return {};
    }
}

static bool hasEnabledLabels (const ResolvedStyle& style)
{
    return std::any_of (style.layers.begin(), style.layers.end(),
                        [] (const Layer& layer) { return layer.type == LayerType::labels && layer.enabled; });
}

// Base styles and variants share one name space: a variant shadows a base style of its name.
static void checkName (const juce::String& name, const char* label, juce::StringArray& seen, juce::StringArray& problems)
{
    // An empty name is not remembered, so two unnamed styles give two "has no name" messages and
    // no duplicate. A name used three times is reported twice. The comparison is case-sensitive,
    // like the lookups in KnobDesign.
    if (name.isEmpty())
        problems.add (juce::String (label) + " has no name.");
    else if (seen.contains (name))
        problems.add ("Two things are called " + quotedName (name) + ".");
    else
        seen.add (name);
}

static void checkVariant (const KnobDesign& design, const Variant& variant, juce::StringArray& problems)
{
    // Only base styles are searched, so a variant built on another variant is reported. An empty
    // base means the first style and is no problem in itself.
    const auto* base = variant.base.isNotEmpty() ? design.findStyle (variant.base)
                                                 : (design.styles.empty() ? nullptr : &design.styles.front());

    if (base == nullptr)
    {
        problems.add ("Variant " + quotedName (variant.name) + " is built on " + quotedName (variant.base)
                      + ", which is not a base here.");
        // Without a base there are no layers to test the operations against.
        return;
    }

    // Applied as it goes, so that an operation may address a layer an earlier Add brought in.
    auto look = base->look;

    for (const auto& op : variant.ops)
    {
        // An Add with an empty layer name is the regular way to append, so it is not reported. An
        // Add naming a missing layer also appends, but is.
        const auto addsAtEnd = op.kind == VariantOpKind::add && op.layerName.isEmpty();

        if (! addsAtEnd && look.findLayerIndex (op.layerName) < 0)
            problems.add ("Variant " + quotedName (variant.name) + " " + verbOf (op.kind) + " "
                          + quotedName (op.layerName) + ", which " + quotedName (base->name) + " does not have.");

        // Must follow the check: an Add that brings in "dot" lets a later Disable of "dot" pass,
        // while the reverse order is reported.
        look.applyVariantOp (op);
    }

    // Tested after all operations, since one of them may add, enable or disable the labels layer.
    if (! variant.labels.isEmpty() && ! hasEnabledLabels (look))
        problems.add ("Variant " + quotedName (variant.name) + " gives words to a labels layer, but nothing in it draws any.");
}

juce::StringArray validateDesign (const KnobDesign& design)
{
    juce::StringArray problems;

    if (design.styles.empty())
        problems.add ("There is no base style, so every knob falls back to the module's own design.");

    // Shared by both loops, so a variant named like a base style is reported as a duplicate.
    juce::StringArray seen;

    for (const auto& style : design.styles)
        checkName (style.name, "A base", seen, problems);

    for (const auto& variant : design.variants)
        checkName (variant.name, "A variant", seen, problems);

    for (const auto& variant : design.variants)
        checkVariant (design, variant, problems);

    return problems;
}

} // namespace kvshading
