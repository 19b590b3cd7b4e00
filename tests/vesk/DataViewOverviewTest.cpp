/*
 * Renders the overview strip into an image to check where its frame falls, then checks how pixels
 * become times and how the mouse moves the window. The tests share a subclass with a plain black
 * content paint, so a pixel in the frame's colour can only come from the frame.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>
#include "MouseEventSupport.h"
#include "RenderSupport.h"

namespace
{
const auto frameColour = juce::Colour (0xffff8000);

using vesk_test::mouseAt;

/** Counts the content paints and fills the strip, to see the frame drawn over
 * it. */
struct Overview : vesk::DataViewOverview
{
    using vesk::DataViewOverview::DataViewOverview;

    void paintContent (juce::Graphics& g) override
    {
        ++contentPaints;
        g.fillAll (juce::Colours::black);
    }

    int contentPaints = 0;
};

/** The columns of row y in the frame's colour. */
std::vector<int> framedColumns (const juce::Image& image, int y)
{
    std::vector<int> columns;

    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt (x, y) == frameColour)
            columns.push_back (x);

    return columns;
}
} // namespace

TEST (DataViewOverview, FramesTheVisibleRangeWithinDataAndWindow)
{
    struct Case
    {
        const char* name;
        double dataEnd, marginBefore, visibleStart, visibleEnd;
        std::vector<int> columns; // of a row away from the top and bottom edges
    };

    // At 200 px for 100 s, times 25 and 50 fall at pixels 50 and 100, and the two-pixel edges lie
    // inside them. In the second case 15 s fill 200 px, so time 4 is 9 / 15 * 200 = 120.
    const Case cases[] = {
        { "inside the data", 100.0, 0.0, 25.0, 50.0, { 50, 51, 98, 99 } },
        // The span reaches from the window's start (-5) to the data end (10).
        { "before the data start", 10.0, 1.0, -5.0, 4.0, { 0, 1, 118, 119 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        vesk::DataViewController controller;
        controller.setMarginBefore (c.marginBefore);
        controller.setDataEnd (c.dataEnd);
        controller.setVisibleRange (c.visibleStart, c.visibleEnd);
        // The expected columns hold only if the controller took the range unchanged, so an
        // adjusted range ends the test here.
        ASSERT_EQ (controller.getVisibleRange(), juce::Range<double> (c.visibleStart, c.visibleEnd));

        Overview overview (controller);
        overview.setColour (vesk::DataViewColourIds::rulerTextColourId, frameColour);
        overview.setSize (200, 20);
        const auto image = vesk_test::render (overview);

        EXPECT_EQ (overview.contentPaints, 1);
        EXPECT_EQ (framedColumns (image, 10), c.columns);
        // Just right of the left edge, row 0 belongs to the top edge and row 2 already shows the
        // content.
        EXPECT_EQ (image.getPixelAt (c.columns[1] + 2, 0), frameColour);
        EXPECT_EQ (image.getPixelAt (c.columns[1] + 2, 2), juce::Colours::black);
    }
}

TEST (DataViewOverview, MapsPixelsToTimesOverItsSpan)
{
    struct Case
    {
        int width;
        double x, expected;
    };

    // A width of 0 must give time 0 instead of dividing by zero.
    const Case cases[] = { { 200, 0.0, 0.0 }, { 200, 100.0, 50.0 }, { 200, 200.0, 100.0 }, { 0, 100.0, 0.0 } };

    vesk::DataViewController controller;
    controller.setDataEnd (100.0);
    controller.setVisibleRange (0.0, 10.0);
    Overview overview (controller);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        overview.setSize (c.width, 20);
        EXPECT_DOUBLE_EQ (overview.xToTime (c.x), c.expected);
    }
}

TEST (DataViewOverview, PressAndDragRecentreTheWindow)
{
    vesk::DataViewController controller;
    controller.setDataEnd (100.0);
    controller.setVisibleRange (0.0, 10.0);
    Overview overview (controller);
    overview.setSize (200, 20);

    const juce::Point<float> down (100.0f, 10.0f);
    // The press alone moves the window: pixel 100 is time 50, and the 10 s length is kept, giving
    // 45 to 55.
    overview.mouseDown (mouseAt (overview, down, down));
    EXPECT_EQ (controller.getVisibleRange(), juce::Range<double> (45.0, 55.0));

    overview.mouseDrag (mouseAt (overview, { 150.0f, 10.0f }, down));
    EXPECT_EQ (controller.getVisibleRange(), juce::Range<double> (70.0, 80.0));
}
