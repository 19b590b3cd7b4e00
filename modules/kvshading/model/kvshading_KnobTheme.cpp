/*
 * Keeps a map of resolved styles in step with one design. setDesign swaps the design, rebuilds the
 * map and then notifies; getStyle answers from that map without resolving again.
 */
namespace kvshading
{

KnobTheme::KnobTheme()
    : design (createDefaultDesign())
{
    resolveStyles();
}

std::shared_ptr<KnobTheme> KnobTheme::getSharedInstance()
{
    static SharedInstanceCache<KnobTheme> cache;
    return cache.get();
}

void KnobTheme::setDesign (KnobDesign newDesign)
{
    if (newDesign.styles.empty())
        return;

    design = std::move (newDesign);
    // Names missing from the old design may exist in the new one, so recording starts afresh.
    missingStyleNames.clear();
    resolveStyles();
    sendChangeMessage();
}

const ResolvedStyle& KnobTheme::getStyle (const juce::String& name)
{
    if (const auto found = styles.find (name); found != styles.end())
        return found->second;

    if (name.isNotEmpty() && ! missingStyleNames.contains (name))
        missingStyleNames.add (name);

    return fallbackStyle;
}

void KnobTheme::resolveStyles()
{
    styles.clear();

    for (const auto& name : design.getStyleNames())
        styles[name] = design.resolveStyle (name);

    fallbackStyle = design.resolveStyle ({});
}

} // namespace kvshading
