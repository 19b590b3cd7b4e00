#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{
bool systemHasInterfaceFace()
{
    return juce::Font::findAllTypefaceNames().contains ("Segoe UI");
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
    EXPECT_EQ (font.getTypefaceStyle(), juce::String ("Bold"));

    const juce::String expectedFamily (systemHasInterfaceFace() ? "Segoe UI" : "Rubik");
    EXPECT_EQ (font.getTypefaceName(), expectedFamily);

    // A face that has no outlines gives no width; a real one does, and grows with the text.
    EXPECT_GT (font.getStringWidthFloat ("ON"), 8.0f);
    EXPECT_GT (font.getStringWidthFloat ("Master Level"), font.getStringWidthFloat ("ON") * 3.0f);

    for (auto extra : { 1.0f, 1.5f })
    {
        const auto higher = vesk::LookAndFeelVK::getDefaultFontWithExtraHeight (extra);
        EXPECT_FLOAT_EQ (higher.getHeight(), 12.0f + extra);
        EXPECT_EQ (higher.getTypefaceName(), font.getTypefaceName());
        EXPECT_EQ (higher.getTypefaceStyle(), juce::String ("Bold"));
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
        source.setUnderline (true);
        const auto standIn = vesk::withStandInTypeface (source);
        EXPECT_EQ (standIn.getTypefaceName(), juce::String ("Rubik")) << style;
        EXPECT_EQ (standIn.getTypefaceStyle(), juce::String (standInStyle)) << style;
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
    EXPECT_EQ (laf->getTypefaceForFont (icons), laf->sharedResources->fontAwesomeTypeface);

    const auto face = laf->getTypefaceForFont (interfaceFont ("Regular", 12.0f));
    ASSERT_NE (face, nullptr);
    if (! systemHasInterfaceFace())
    {
        EXPECT_EQ (face->getName(), juce::String ("Rubik"));
    }

    const auto plain = laf->getTypefaceForFont (juce::Font (12.0f));
    ASSERT_NE (plain, nullptr);
    EXPECT_NE (plain->getName(), juce::String ("Rubik")) << "the system's sans serif is not replaced";
}
