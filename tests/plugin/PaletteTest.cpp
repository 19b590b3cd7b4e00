#include "gui/Palette.h"

#include <gtest/gtest.h>

TEST (Palette, CopiesAreBuiltAfterTheirSources)
{
    // Two colours copy others during static construction: built too early they would be transparent.
    EXPECT_EQ (accentColour.getARGB(), 0xffec468eu);
    EXPECT_EQ (knobAccentColour, accentColour);
    EXPECT_EQ (backgroundColour.getARGB(), 0xff000000u);
    EXPECT_TRUE (backgroundColour.isOpaque());
    EXPECT_EQ (panelTopColour, juce::Colour::greyLevel (0.21f));
    EXPECT_EQ (panelBottomColour, juce::Colour::greyLevel (0.08f));
}
