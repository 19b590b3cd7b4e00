/*
 * Checks which typefaces the look and feel ends up with, whether or not the system has Segoe UI
 * installed. systemHasInterfaceFace() decides which expectation applies: the installed face
 * itself, or the embedded Rubik face of matching weight. Faces from other families have to come
 * through unchanged.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{
bool systemHasInterfaceFace()
{
    return juce::Font::findAllTypefaceNames().contains ("Segoe UI");
}

// The embedded face of that weight, as the platform names it.
juce::Typeface::Ptr rubik (const juce::String& weight)
{
    // Created on first use and kept, so later calls share one set of faces; a weight other than
    // Bold or Medium gives the regular one.
    static const auto faces = vesk::createRubikTypefaces();
    return weight == "Bold" ? faces.bold : weight == "Medium" ? faces.medium : faces.regular;
}

// Compares name and style rather than pointers, since rubik() holds a set of its own and the same
// face may exist as another object.
bool sameFace (const juce::Font& font, const juce::Typeface::Ptr& face)
{
    return font.getTypefaceName() == face->getName() && font.getTypefaceStyle() == face->getStyle();
}

juce::Font interfaceFont (const char* style, float height)
{
    juce::Font font;
    font.setTypefaceName ("Segoe UI");
    font.setTypefaceStyle (style);
    font.setHeight (height);
    return font;
}
} // namespace

TEST (FrameworkFonts, DefaultFontIsBoldTwelveWithRealMetrics)
{
    const auto laf = vesk::LookAndFeelVK::getSharedInstance();
    const auto font = laf->getDefaultFont();

    EXPECT_FLOAT_EQ (font.getHeight(), 12.0f);

    if (systemHasInterfaceFace())
    {
        EXPECT_EQ (font.getTypefaceName(), juce::String ("Segoe UI"));
        EXPECT_EQ (font.getTypefaceStyle(), juce::String ("Bold"));
    }
    else
    {
        EXPECT_TRUE (sameFace (font, rubik ("Bold"))) << font.getTypefaceName() << " / " << font.getTypefaceStyle();
    }

    // A face that has no outlines gives no width; a real one does, and grows with the text.
    EXPECT_GT (font.getStringWidthFloat ("ON"), 8.0f);
    // Twelve characters against two: the factor of 3 leaves room for narrow letters but still
    // fails if the width does not follow the text.
    EXPECT_GT (font.getStringWidthFloat ("Master Level"), font.getStringWidthFloat ("ON") * 3.0f);

    for (auto extra : { 1.0f, 1.5f })
    {
        const auto higher = vesk::LookAndFeelVK::getDefaultFontWithExtraHeight (extra);
        EXPECT_FLOAT_EQ (higher.getHeight(), 12.0f + extra);
        EXPECT_EQ (higher.getTypefaceName(), font.getTypefaceName());
        EXPECT_EQ (higher.getTypefaceStyle(), font.getTypefaceStyle());
    }
}

TEST (FrameworkFonts, StandInFollowsTheWeight)
{
    if (systemHasInterfaceFace())
        GTEST_SKIP() << "the system has the interface face itself";

    struct Case { const char* style; const char* standInStyle; };
    for (auto [style, standInStyle] : { Case { "Bold", "Bold" }, Case { "Regular", "Regular" },
                                        Case { "Medium", "Medium" }, Case { "Italic", "Regular" } })
    {
        auto source = interfaceFont (style, 17.0f);
        // The underline and the odd height show that swapping the typeface keeps the font's other
        // attributes.
        source.setUnderline (true);
        const auto standIn = vesk::withStandInTypeface (source);
        EXPECT_TRUE (sameFace (standIn, rubik (standInStyle))) << style << ": " << standIn.getTypefaceName();
        EXPECT_FLOAT_EQ (standIn.getHeight(), 17.0f);
        EXPECT_TRUE (standIn.isUnderlined());
    }

    const juce::Font other ("DejaVu Sans", 12.0f, juce::Font::plain);
    EXPECT_EQ (vesk::findStandInTypeface (other), nullptr) << "other families are left alone";
    EXPECT_EQ (vesk::withStandInTypeface (other), other);
}

TEST (FrameworkFonts, LookAndFeelResolvesIconAndInterfaceFaces)
{
    const auto laf = vesk::LookAndFeelVK::getSharedInstance();

    const juce::Font icons ("FontAwesome", 14.0f, juce::Font::plain);
    // Has to be the shared object itself, not another load of the same font.
    EXPECT_EQ (laf->getTypefaceForFont (icons), laf->sharedResources->fontAwesomeTypeface);

    const auto face = laf->getTypefaceForFont (interfaceFont ("Regular", 12.0f));
    ASSERT_NE (face, nullptr);
    if (! systemHasInterfaceFace())
    {
        EXPECT_EQ (face->getName(), rubik ("Regular")->getName());
    }

    const auto plain = laf->getTypefaceForFont (juce::Font (12.0f));
    ASSERT_NE (plain, nullptr);
    EXPECT_FALSE (plain->getName().startsWith ("Rubik")) << "the system's sans serif is not replaced";
}
