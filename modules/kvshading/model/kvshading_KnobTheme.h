namespace kvshading
{

//==============================================================================
/** The process-wide knob design, every style resolved by name and the render caches all
    knobs share. Broadcasts a change when the design is replaced. Message thread only, except
    the getter.
*/
class KnobTheme : public juce::ChangeBroadcaster
{
public:
    /** Starts with the module's own design, already resolved. */
    KnobTheme();

    /** The live theme, or a new one. Any thread. */
    static std::shared_ptr<KnobTheme> getSharedInstance();

    /** Takes a design with at least one base style, resolves it and broadcasts the change
        asynchronously; a design without base styles is ignored.
    */
    void setDesign (KnobDesign newDesign);

    /** The style of that name, or the fallback; names not held are recorded once in
        missingStyleNames. Valid until the next setDesign.
    */
    const ResolvedStyle& getStyle (const juce::String& name);

    /** Rebuilds styles and fallbackStyle from design. */
    void resolveStyles();

    KnobDesign design;
    std::map<juce::String, ResolvedStyle> styles;
    ResolvedStyle fallbackStyle;
    /** Names asked for but not held since the design was last set, in order of first request. */
    juce::StringArray missingStyleNames;
    RenderCaches renderCaches;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobTheme)
};

} // namespace kvshading
