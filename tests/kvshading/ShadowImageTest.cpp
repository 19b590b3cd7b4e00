/*
 * Checks the image renderShadowImage makes of a cast shadow: how wide its edges are, how large and
 * dense it is, and what it holds when there is nothing to show. The fixture's disc and capsule
 * share their top edge, so column 30 crosses a contact edge near row 20 and the shadow's far edge
 * near row 60. Counting the partly transparent pixels at each crossing measures the softness
 * there. The returned image carries its own position and scale, which its draw method uses to put
 * it back at logical size.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kvshading;
using namespace kvshading::testing;

namespace
{
// A disc of radius 10 at (30, 30) casting a shadow 20 units straight down: the outline is the
// capsule from y 20 to y 60; its top edge is the footprint's own.
struct ShadowFixture : ::testing::Test
{
    ShadowShape shape;
    juce::Rectangle<float> area { 0, 0, 60, 80 };

    ShadowFixture()
    {
        // The ellipse's top is at y 20, and so is the capsule's, whose corner radius of 10 is half
        // its width. Moving one without the other would spoil the shared edge.
        shape.footprint.addEllipse (20, 20, 20, 20);
        shape.outline.addRoundedRectangle (20, 20, 20, 40, 10);
        // The capsule's height of 40 less the disc's 20; it must agree with the two paths above.
        shape.length = 20.0f;
    }

    /** Pixels of column x, between rows from and to, that are neither clear nor full. */
    static int partialPixels (const juce::Image& image, int x, int from, int to)
    {
        // The row at to is not included, so 10 to 30 covers rows 10 to 29. The count stands for
        // the width of the edge crossed, provided the range holds just one.
        int count = 0;

        for (int y = from; y < to; ++y)
        {
            const auto a = rawPixel (image, x, y).getAlpha();
            count += (a > 0 && a < 255) ? 1 : 0;
        }

        return count;
    }
};
} // namespace

TEST_F (ShadowFixture, EdgeIsCrispAtTheFootprintAndSoftFarFromIt)
{
    const auto shadow = renderShadowImage (shape, area, 1.0f, 8.0f, juce::Colours::black);
    ASSERT_TRUE (shadow.image.isValid());
    EXPECT_EQ (shadow.image.getWidth(), 60);
    EXPECT_EQ (shadow.image.getHeight(), 80);

    // Two pixels allow for the antialiasing of an edge that is otherwise sharp.
    EXPECT_LE (partialPixels (shadow.image, 30, 10, 30), 2);
    EXPECT_EQ (rawPixel (shadow.image, 30, 22).getAlpha(), 255);
    // Rows 17 and 22 lie three pixels outside and two inside the edge at 20, so together they pin
    // its place as well as its width.
    EXPECT_EQ (rawPixel (shadow.image, 30, 17).getAlpha(), 0);
    EXPECT_GE (partialPixels (shadow.image, 30, 50, 70), 6);
    EXPECT_EQ (rawPixel (shadow.image, 30, 40).getAlpha(), 255);
    // Premultiplied black: colour bytes stay 0 however strong the alpha.
    EXPECT_EQ (rawPixel (shadow.image, 30, 58).getRed(), 0);
}

TEST_F (ShadowFixture, SoftnessAndLengthDecideWhereTheEdgeWidens)
{
    const struct
    {
        const char* name;
        float softness, length;
        bool softTop, softBottom;
    } cases[] = {
        { "no softness: one pixel everywhere", 0.0f, 20.0f, false, false },
        { "no length: no footprint, soft everywhere", 8.0f, 0.0f, true, true },
        { "softness and length", 8.0f, 20.0f, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Only the length changes while the outline stays the same, so a difference between the
        // cases is due to the softening and not to the shape.
        shape.length = c.length;
        const auto shadow = renderShadowImage (shape, area, 1.0f, c.softness, juce::Colours::black);
        ASSERT_TRUE (shadow.image.isValid());
        EXPECT_EQ (partialPixels (shadow.image, 30, 10, 30) >= 6, c.softTop);
        EXPECT_EQ (partialPixels (shadow.image, 30, 50, 70) >= 6, c.softBottom);
        // The upper bound catches a blur that spreads too far, which the minimum of 6 alone would
        // let pass.
        EXPECT_LE (partialPixels (shadow.image, 30, 10, 30), c.softTop ? 12 : 2);
    }
}

TEST_F (ShadowFixture, ImageAtTheDisplayDensityDrawnBackAtLogicalSize)
{
    const auto colour = juce::Colour (0x80102030);
    const auto shadow = renderShadowImage (shape, area, 2.0f, 4.0f, colour);
    ASSERT_TRUE (shadow.image.isValid());
    EXPECT_EQ (shadow.image.getWidth(), 120);
    EXPECT_EQ (shadow.image.getHeight(), 160);
    EXPECT_EQ (shadow.x, 0.0f);
    EXPECT_EQ (shadow.scale, 2.0f);

    // At scale 2 this pixel is the point (30, 40), in the middle of the shadow and clear of both
    // soft edges, so it shows the colour at full strength.
    const auto centre = rawPixel (shadow.image, 60, 80);
    EXPECT_EQ (centre.getAlpha(), 128);
    // The premultiplied blue: 48 * 128 / 255 is 24.09, stored as 24.
    EXPECT_EQ (centre.getBlue(), juce::roundToInt (0x30 / 255.0f * (128 / 255.0f) * 255.0f));

    juce::Image canvas (juce::Image::ARGB, 60, 80, true);
    {
        juce::Graphics g (canvas);
        shadow.draw (g);
    }
    const auto drawn = opaqueBounds (canvas);
    // The outline spans x 20 to 40 and y 20 to 60. The box allows 3 pixels beyond it at the top
    // and sides and 5 at the bottom, where the edge is softest.
    EXPECT_TRUE (juce::Rectangle<int> (17, 17, 26, 48).contains (drawn)) << drawn.toString();
    // Below the full 128, to leave room for resampling from the denser image.
    EXPECT_GT (rawPixel (canvas, 30, 40).getAlpha(), 100);
}

TEST_F (ShadowFixture, ClearColourGivesATransparentImageAndNoCoverageNoImage)
{
    const auto clear = renderShadowImage (shape, area, 1.0f, 8.0f, juce::Colours::transparentBlack);
    ASSERT_TRUE (clear.image.isValid());
    EXPECT_TRUE (opaqueBounds (clear.image).isEmpty());

    // Without an outline nothing is covered, which unlike a clear colour leaves no image at all.
    shape.outline = {};
    // Moved away from the origin and given an odd scale, so that the position and scale checked
    // below cannot be mere defaults.
    const auto none = renderShadowImage (shape, area.translated (5.0f, 7.0f), 1.5f, 8.0f, juce::Colours::black);
    EXPECT_TRUE (none.image.isNull());
    EXPECT_EQ (none.x, 5.0f);
    EXPECT_EQ (none.y, 7.0f);
    EXPECT_EQ (none.scale, 1.5f);

    juce::Image canvas (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (canvas);
        // Drawing has to cope with the null image, so callers need no check of their own.
        none.draw (g);
    }
    EXPECT_TRUE (opaqueBounds (canvas).isEmpty());
}
