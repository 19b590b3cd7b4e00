/*
 * Checks how the graph turns pushed samples into columns, eases its view along them and paints the
 * result. Samples enter through audioFifo; a refresh, or setting a time span, reads them into
 * columns, and the cases then look at positions and counts or at single pixels of a painted image.
 * Cases that need the refresh to take effect go through ShowingGraph, because a graph that is not
 * showing ignores the step. Several use 300 columns over 300 samples, so that sample and column
 * numbers agree.
 */
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

using vesk::SmoothScrollingAudioGraph;
using vesk_test::constantBlock;
using vesk_test::paintOnly;
using vesk_test::LinearMapper;

namespace
{
const auto red = juce::Colour (0xffff0000);
const auto blue = juce::Colour (0xff0000ff);
const auto grey = juce::Colour (0xff202020);

/** A graph in a window of its own, so that it is showing and its refresh step runs. The
    cases call the step themselves and never run the message loop in between, so the display
    refresh adds no steps of its own.
*/
struct ShowingGraph
{
    // The transform scales the graph inside the window, so the window gets the scaled width,
    // rounded up: 300 at scale 2 needs 600. With numSources 0 the loop adds nothing, which leaves
    // a test free to add a source with its own flags.
    explicit ShowingGraph (int width = 300, int numSources = 1, float transformScale = 1.0f)
    {
        for (int i = 0; i < numSources; ++i)
            graph.addSource (new LinearMapper(), i == 0 ? red : blue, 0, 2.0f);

        graph.setBounds (0, 0, width, 100);
        graph.setTransform (juce::AffineTransform::scale (transformScale));
        window.setBounds (0, 0, (int) std::ceil ((float) width * transformScale), 200);
        window.addAndMakeVisible (graph);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    ~ShowingGraph() { window.removeFromDesktop(); }

    // Takes one value per channel and holds it for numSamples. ASSERT_TRUE needs a function
    // returning void, and on failure it leaves only this function: the calling test carries on.
    void push (std::initializer_list<float> values, int numSamples)
    {
        ASSERT_TRUE (graph.audioFifo.push (constantBlock (values, numSamples), numSamples));
    }

    // Declared before the graph so that it is destroyed after it: the child goes while its parent
    // still exists.
    juce::Component window;
    SmoothScrollingAudioGraph graph { 4096 };
};
} // namespace

TEST (SmoothScrollingAudioGraph, ColumnsAndTheirSpanFollowWidthAndTimeSpan)
{
    struct Case
    {
        int width;
        double sampleRate, seconds;
        // The columns that fit the width. The graph keeps twice as many, which is what
        // getNumColumns is checked against.
        int columnsPx;
        double samplesPerColumn;
    };

    // Samples per column are rate times seconds over columns: 48000 * 4 / 600 = 320. A rate of 0
    // or 1 gives 0, which stands for no time span.
    const Case cases[] = {
        { 600, 48000.0, 4.0, 600, 320.0 },
        { 600, 0.0, 4.0, 600, 0.0 },     // not set
        { 600, 1.0, 4.0, 600, 0.0 },     // 1 means not set either
        { 1, 48000.0, 1.0, 1, 48000.0 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << tc.width << " " << tc.sampleRate);
        SmoothScrollingAudioGraph graph (4096);
        graph.addSource (new LinearMapper(), red, 0, 1.0f);
        graph.setSize (tc.width, 50);
        graph.setTimeSpan (tc.sampleRate, tc.seconds);
        EXPECT_EQ (graph.getColumnsPx(), tc.columnsPx);
        EXPECT_EQ (graph.getNumColumns(), 2 * tc.columnsPx);
        EXPECT_DOUBLE_EQ (graph.getSamplesPerColumn(), tc.samplesPerColumn);
    }
}

TEST (SmoothScrollingAudioGraph, WithoutATimeSpanTheLineStaysOnTheZeroLine)
{
    SmoothScrollingAudioGraph graph (4096);
    graph.addSource (new LinearMapper(), red, 0, 2.0f);
    graph.setSize (50, 40);
    // With the linear mapping 0.8 would lie at y 4 (20 - 0.8 * 20), well away from the zero line
    // at y 20, so a line drawn from these samples could not pass for an idle one.
    ASSERT_TRUE (graph.audioFifo.push (constantBlock ({ 0.8f }, 512), 512));
    graph.refresh(); // not showing: nothing happens
    const auto image = paintOnly (graph);

    for (int x = 2; x < 48; ++x)
    {
        SCOPED_TRACE (x);
        EXPECT_EQ (image.getPixelAt (x, 19), red);
        EXPECT_EQ (image.getPixelAt (x, 20), red);
        EXPECT_EQ (image.getPixelAt (x, 16).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (x, 23).getAlpha(), 0);
    }
}

TEST (SmoothScrollingAudioGraph, ANarrowGraphPaintsOnlyItsBackground)
{
    for (int mode : { 0, 1, 2 })
    {
        SCOPED_TRACE (mode);
        SmoothScrollingAudioGraph graph (4096);
        graph.backgroundMode = mode;
        graph.setBackgroundColour (grey);
        // Both ends have the same grey, so modes 1 and 2 can share one expected colour.
        graph.setBackgroundGradient (grey, grey);
        // The line would be 4 thick, so if it were painted at this width, red would show in the
        // middle rows.
        graph.addSource (new LinearMapper(), red, 0, 4.0f);
        graph.setSize (1, 40);
        EXPECT_EQ (graph.getColumnsPx(), 1);
        EXPECT_EQ (graph.isOpaque(), mode != 0);
        const auto image = paintOnly (graph);

        for (int y = 0; y < 40; ++y)
            ASSERT_EQ (image.getPixelAt (0, y), mode == 0 ? juce::Colour() : grey) << y;
    }
}

TEST (SmoothScrollingAudioGraphOnDesktop, ColumnsAreInPhysicalPixels)
{
    ShowingGraph showing (300, 1, 2.0f);
    showing.graph.refresh();
    EXPECT_FLOAT_EQ (showing.graph.getScale(), 2.0f);
    EXPECT_EQ (showing.graph.getColumnsPx(), 600);
    EXPECT_EQ (showing.graph.getNumColumns(), 1200);

    // The span is spread over physical columns: 48000 * 4 / 600 = 320, where 300 logical pixels
    // would give 640.
    showing.graph.setTimeSpan (48000.0, 4.0);
    EXPECT_DOUBLE_EQ (showing.graph.getSamplesPerColumn(), 320.0);
}

TEST (SmoothScrollingAudioGraphOnDesktop, TheViewEasesTowardsTheNewestColumn)
{
    struct Case
    {
        int distance;
        // Where the view stands after a single refresh from 0. The share of the distance covered
        // grows with it: 0.15 for 1 and 5 columns, 0.2 for 10 and 0.7 for 100.
        float moved;
    };

    // One sample per column: each sample pushed is one column of distance.
    const Case cases[] = { { 5, 0.75f }, { 10, 2.0f }, { 100, 70.0f }, { 1, 0.15f } };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.distance);
        ShowingGraph showing;
        showing.graph.setTimeSpan (300.0, 1.0);
        ASSERT_EQ (showing.graph.getWriteColumn(), 0);
        ASSERT_EQ (showing.graph.getDisplayPosition(), 0.0f);

        showing.push ({ 0.5f }, tc.distance);
        showing.graph.refresh();
        EXPECT_EQ (showing.graph.getWriteColumn(), tc.distance);
        EXPECT_NEAR (showing.graph.getDisplayPosition(), tc.moved, 1.0e-4f);
    }
}

TEST (SmoothScrollingAudioGraphOnDesktop, AViewMoreThanAWidthBehindJumpsToTheNewestWidth)
{
    struct Case
    {
        int samples;
        double nextSample;
        // Counts the columns computed, not the samples passed. After 1000 samples only 700 to 999
        // are read, so it ends at 300 while the next sample is 1000.
        int writeColumn;
    };

    // 300 columns of one sample each.
    const Case cases[] = {
        { 100, 100.0, 100 },   // within a width: read from 0
        { 300, 300.0, 300 },
        { 1000, 1000.0, 300 }, // jumps to sample 700 first
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.samples);

        // The same outcome is expected on both routes. With the span set first, the refresh
        // computes the columns; with the span set last, the refresh has nothing to compute and
        // setTimeSpan builds them from the samples already pushed.
        for (bool throughTimeSpan : { false, true })
        {
            SCOPED_TRACE (throughTimeSpan ? "rebuilt by the time span" : "in the refresh step");
            ShowingGraph showing;

            if (! throughTimeSpan)
                showing.graph.setTimeSpan (300.0, 1.0);

            showing.push ({ 0.5f }, tc.samples);
            showing.graph.refresh();

            if (throughTimeSpan)
            {
                EXPECT_EQ (showing.graph.getWriteColumn(), 0) << "nothing computed before the time span";
                showing.graph.setTimeSpan (300.0, 1.0);
                EXPECT_EQ (showing.graph.getDisplayPosition(), (float) tc.writeColumn) << "no easing after a rebuild";
            }

            EXPECT_DOUBLE_EQ (showing.graph.getNextSamplePosition(), tc.nextSample);
            EXPECT_EQ (showing.graph.getWriteColumn(), tc.writeColumn);
        }
    }
}

TEST (SmoothScrollingAudioGraphOnDesktop, ASpanTooSmallToMoveTheReadPositionComputesNoColumns)
{
    // 1e-14 s over 300 columns is far below the resolution of a read position near 48000.
    ShowingGraph showing;
    showing.graph.setTimeSpan (48000.0, 1.0);
    // Moves the read position up to 48000 first, since neighbouring doubles lie further apart
    // there than near 0.
    showing.push ({ 0.5f }, 48000);
    showing.graph.refresh();
    ASSERT_DOUBLE_EQ (showing.graph.getNextSamplePosition(), 48000.0);

    // A column now spans 48000 * 1e-14 / 300 = 1.6e-12 samples, while doubles near 48000 are about
    // 7.3e-12 apart. Adding one column rounds back to the same position, so a loop stepping
    // towards the newest sample would never end.
    showing.graph.setTimeSpan (48000.0, 1.0e-14); // computes at once; must return
    EXPECT_GT (showing.graph.getSamplesPerColumn(), 0.0);
    EXPECT_EQ (showing.graph.getWriteColumn(), 0);

    showing.push ({ 0.5f }, 100);
    showing.graph.refresh(); // and so must the refresh step
    EXPECT_EQ (showing.graph.getWriteColumn(), 0);
    // The tolerance leaves room for a position a view's width short of the newest sample, here 300
    // * 1.6e-12 samples.
    EXPECT_NEAR (showing.graph.getNextSamplePosition(), 48100.0, 1.0e-6) << "jumped to the newest sample";
}

TEST (SmoothScrollingAudioGraphOnDesktop, BlockChannelsFeedTheFirstSources)
{
    // One sample per column; after the refresh the view's right edge has eased to column 210,
    // so x 150 shows column 60 (the first block) and x 280 column 190 (the second block).
    ShowingGraph showing (300, 2);
    showing.graph.setTimeSpan (300.0, 1.0);
    showing.push ({ 0.2f, -0.5f, 1.0f }, 150);
    showing.push ({ 0.5f }, 150);
    // One step covers 0.7 of the 300 columns, hence 210. Pixel x then shows column 210 - 300 + x.
    showing.graph.refresh();
    const auto image = paintOnly (showing.graph);

    // Values map to y = 50 - 50 * value: 0.2 gives 40, -0.5 gives 75 and 0.5 gives 25. A source
    // that gets no channel stays at 50.
    EXPECT_EQ (image.getPixelAt (150, 40), red) << "source 0, first block: 0.2";
    EXPECT_EQ (image.getPixelAt (150, 75), blue) << "source 1, first block: -0.5";
    EXPECT_EQ (image.getPixelAt (280, 25), red) << "source 0, second block: 0.5";
    EXPECT_EQ (image.getPixelAt (280, 50), blue) << "the one-channel block passes source 1 by";

    for (int x = 0; x < 300; ++x)
        ASSERT_EQ (image.getPixelAt (x, 1).getAlpha(), 0) << x << ": channel 2 is ignored";
}

TEST (SmoothScrollingAudioGraphOnDesktop, RectifiedBandsRunFromTheZeroLineToThePeak)
{
    ShowingGraph showing (300, 0);
    showing.graph.addSource (new LinearMapper(), red, vesk::ScrollingAudioGraph::drawBars | vesk::ScrollingAudioGraph::rectify, 1.0f);
    showing.graph.setTimeSpan (300.0, 1.0);
    showing.push ({ -0.6f }, 300);
    showing.graph.refresh();
    const auto image = paintOnly (showing.graph);

    // -0.6 has the peak 0.6 at y 20; the zero line is y 50.
    for (int x = 120; x < 290; x += 17)
    {
        SCOPED_TRACE (x);
        EXPECT_EQ (image.getPixelAt (x, 18).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (x, 21), red);
        EXPECT_EQ (image.getPixelAt (x, 49), red);
        // Clear below the zero line, which shows that the negative value was folded upwards and
        // not drawn on both sides.
        EXPECT_EQ (image.getPixelAt (x, 52).getAlpha(), 0);
    }
}
