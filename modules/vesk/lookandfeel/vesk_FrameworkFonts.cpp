/*
 * Finds a replacement typeface when a font asks for the interface family and the system lacks it.
 * Both functions rest on one cached look at the system's font list and on one lazily created set
 * of embedded faces.
 */
namespace vesk
{

namespace
{
    const char* const interfaceFamily = "Segoe UI";

    bool interfaceFamilyInstalled()
    {
        // The system's font list does not change while a plug-in runs.
        static const bool installed = juce::Font::findAllTypefaceNames().contains (interfaceFamily);
        return installed;
    }

    // Deleted by JUCE at shutdown rather than by static destruction. Creation is not locked, so
    // getInstance() belongs on one thread.
    class StandInFaces : public juce::DeletedAtShutdown
    {
    public:
        StandInFaces() : faces (createRubikTypefaces()) {}
        ~StandInFaces() override { clearSingletonInstance(); }

        juce::Typeface::Ptr forStyle (const juce::String& style) const
        {
            // Matches part of the name, so "Bold Italic" gives the bold face.
            if (style.containsIgnoreCase ("Bold"))
                return faces.bold;

            if (style.containsIgnoreCase ("Medium"))
                return faces.medium;

            return faces.regular;
        }

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (StandInFaces)

    private:
        RubikTypefaces faces;
    };

    JUCE_IMPLEMENT_SINGLETON (StandInFaces)
}

juce::Typeface::Ptr findStandInTypeface (const juce::Font& font)
{
    if (font.getTypefaceName() != interfaceFamily || interfaceFamilyInstalled())
        return nullptr;

    return StandInFaces::getInstance()->forStyle (font.getTypefaceStyle());
}

juce::Font withStandInTypeface (const juce::Font& font)
{
    auto face = findStandInTypeface (font);

    if (face == nullptr)
        return font;

    // A font built from a typeface does not know the original's settings, so they are carried over
    // one by one.
    auto standIn = juce::Font (face).withHeight (font.getHeight())
                                    .withHorizontalScale (font.getHorizontalScale())
                                    .withExtraKerningFactor (font.getExtraKerningFactor());
    standIn.setUnderline (font.isUnderlined());
    return standIn;
}

} // namespace vesk
