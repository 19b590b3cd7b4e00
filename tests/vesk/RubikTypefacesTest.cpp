#include <vesk/vesk.h>

#include <gtest/gtest.h>

TEST (RubikTypefaces, ThreeEmbeddedFaces)
{
    const auto faces = vesk::createRubikTypefaces();

    struct Case { juce::Typeface::Ptr face; const char* style; };
    const Case cases[] = { { faces.medium, "Medium" }, { faces.regular, "Regular" }, { faces.bold, "Bold" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        ASSERT_NE (c.face, nullptr);
       #if JUCE_WINDOWS && ! JUCE_MSVC
        // mingw builds have no DirectWrite: JUCE's GDI typeface from memory takes the font's
        // full name and leaves the style empty.
        EXPECT_EQ (c.face->getName(), "Rubik " + juce::String (c.style));
        EXPECT_EQ (c.face->getStyle(), juce::String());
       #else
        EXPECT_EQ (c.face->getName(), juce::String ("Rubik"));
        EXPECT_EQ (c.face->getStyle(), juce::String (c.style));
       #endif

        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        c.face->getGlyphPositions ("R", glyphs, offsets);
        ASSERT_EQ (glyphs.size(), 1);

        juce::Path outline;
        EXPECT_TRUE (c.face->getOutlineForGlyph (glyphs[0], outline));
        EXPECT_FALSE (outline.isEmpty());
    }

    // Made afresh by every call.
    EXPECT_NE (vesk::createRubikTypefaces().regular, faces.regular);
}
