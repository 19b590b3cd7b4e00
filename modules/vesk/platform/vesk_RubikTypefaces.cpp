/*
 * Hands the bytes and size of each embedded font to JUCE, which makes the typefaces from memory,
 * so none need be installed.
 */
namespace vesk
{

RubikTypefaces createRubikTypefaces()
{
    using namespace VeskBinaryData;

    RubikTypefaces faces;
    faces.medium = juce::Typeface::createSystemTypefaceFor (Rubik_500Medium_ttf, (size_t) Rubik_500Medium_ttfSize);
    faces.regular = juce::Typeface::createSystemTypefaceFor (Rubik_400Regular_ttf, (size_t) Rubik_400Regular_ttfSize);
    faces.bold = juce::Typeface::createSystemTypefaceFor (Rubik_700Bold_ttf, (size_t) Rubik_700Bold_ttfSize);
    return faces;
}

} // namespace vesk
