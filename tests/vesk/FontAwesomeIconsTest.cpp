/*
 * Checks that the icon font loads as one shared typeface and that its glyphs come out right as a
 * component, a rotated drawing, a drawable and a mouse cursor. A filled square serves as the test
 * glyph, so a single pixel at the centre tells whether it was painted.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{
constexpr int squareGlyph = 0xf0c8; // a filled square in FontAwesome 4

juce::Image paintComponent (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paint (g);
    return image;
}
} // namespace

TEST (FontAwesomeIcons, OneTypefaceForTheProcess)
{
    const auto first = vesk::FontAwesomeIcons::getTypeface();
    ASSERT_NE (first, nullptr);
    // Compares pointers: both calls have to return the same object, not an equal copy.
    EXPECT_EQ (first, vesk::FontAwesomeIcons::getTypeface());
    EXPECT_EQ (first->getName(), juce::String ("FontAwesome"));
}

TEST (FontAwesomeIcons, IconComponentPaintsInItsColourAsItIsNow)
{
    juce::Colour colour (0xff2080ff);
    // The icon follows later changes to this variable, so the variable has to outlive it.
    vesk::FontAwesomeIcons::IconComponent icon (squareGlyph, colour);
    icon.setBounds (0, 0, 40, 40);

    EXPECT_EQ (paintComponent (icon).getPixelAt (20, 20), colour);

    colour = juce::Colour (0xffff4020);
    EXPECT_EQ (paintComponent (icon).getPixelAt (20, 20), juce::Colour (0xffff4020));
    EXPECT_EQ (paintComponent (icon).getPixelAt (1, 1).getAlpha(), 0) << "glyph inside the area";
}

TEST (FontAwesomeIcons, RotatedIconStaysCentred)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        // The inner scope ends the drawing before the image is read.
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        // Half a turn about the centre leaves the middle covered; about the origin it would move
        // the glyph out of the image.
        vesk::FontAwesomeIcons::drawRotatedIcon (g, squareGlyph, { 0.0f, 0.0f, 40.0f, 40.0f }, juce::MathConstants<float>::pi);
    }
    EXPECT_EQ (image.getPixelAt (20, 20), juce::Colours::white);
}

TEST (FontAwesomeIcons, DrawableCarriesGlyphFontAndBox)
{
    const auto drawable = vesk::FontAwesomeIcons::createDrawable (squareGlyph, 16.0f, juce::Colours::green);

    EXPECT_EQ (drawable->getText(), juce::String::charToString ((juce::juce_wchar) squareGlyph));
    EXPECT_EQ (drawable->getColour(), juce::Colours::green);
    EXPECT_FLOAT_EQ (drawable->getFont().getHeight(), 16.0f);
    EXPECT_EQ (drawable->getFont().getTypefacePtr(), vesk::FontAwesomeIcons::getTypeface());
    EXPECT_EQ (drawable->getBoundingBox().getBottomRight(), juce::Point<float> (20.0f, 20.0f));
}

TEST (FontAwesomeIcons, CursorsOfAnySize)
{
    // Size 0 leaves no room for a picture, yet it still has to give a cursor other than the
    // default one.
    for (const int size : { 0, 4, 32 })
    {
        const auto cursor = vesk::FontAwesomeIcons::createCursor (squareGlyph, size, { 1, 1 });
        EXPECT_NE (cursor, juce::MouseCursor()) << size;
    }
}
