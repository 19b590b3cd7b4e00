/*
 * Follows samples through ScrollingAudioGraph to pixels: blocks enter by pushToSource or the
 * shared audioFifo, are reduced to one column per history pixel, and are painted directly or
 * through a ring image. Making the graph visible starts an updater thread that does the reducing;
 * tests that keep it hidden call processSourceFifos themselves. Without rectify, a column pairs
 * the y of its smallest sample with the y of its largest. The mapper puts a value v at height / 2
 * * (1 - v), so in a 100-pixel graph 0.5 is y 25, silence y 50 and -0.5 y 75.
 */
#include "GraphTestSupport.h"
#include "RenderSupport.h"
#include "MessageLoopSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <tuple>

using vesk::ScrollingAudioGraph;
using vesk_test::constantBlock;
using vesk_test::paintOnly;
using vesk_test::LinearMapper;

namespace
{
const auto red = juce::Colour (0xffff0000);
const auto green = juce::Colour (0xff00ff00);
const auto blue = juce::Colour (0xff0000ff);

using Column = std::pair<float, float>;

/** Every display reports this scale while it lives (JUCE's global scale factor). */
struct ScopedDisplayScale
{
    // The scale is shared by the whole process, so the destructor puts 1.0 back even when a
    // failing ASSERT leaves the test early.
    explicit ScopedDisplayScale (float scale) { juce::Desktop::getInstance().setGlobalScaleFactor (scale); }
    ~ScopedDisplayScale() { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }
};

/** Ten columns of 4 samples each (a 40-sample window in a ring of 64), 100 pixels high. */
struct SmallGraph
{
    // Sources are added before setSize because one added to a sized graph keeps a 1 x 1 history
    // until the next resize. Then 10 samples per second over 4 seconds make 40 samples, 4 for each
    // of the 10 pixels.
    explicit SmallGraph (int flags = 0, int numSources = 1)
    {
        for (int i = 0; i < numSources; ++i)
            graph.addSource (new LinearMapper(), i == 0 ? red : blue, flags, 1.0f);

        graph.setSize (10, 100);
        graph.setTimeSpan (10.0, 4.0);
    }

    void push (std::initializer_list<float> values, int numSamples, int source = 0)
    {
        // An ASSERT in a helper returns from the helper alone, so a refused push marks the test as
        // failed but lets it run on. processSourceFifos brings the columns up to date on the
        // calling thread, so the checks need not wait for the updater.
        ASSERT_TRUE (graph.pushToSource (source, constantBlock (values, numSamples), numSamples));
        graph.processSourceFifos();
    }

    ScrollingAudioGraph graph { 64, false };
};
} // namespace

TEST (ScrollingAudioGraph, RingsAreThePowerOfTwoAtOrAboveTheHistoryLength)
{
    // A length of zero or less still gives a ring of one sample. An exact power such as 1024 stays
    // as it is, while 1025 goes up to 2048.
    const std::pair<int, int> cases[] = { { 1000, 1024 }, { 1024, 1024 }, { 1, 1 }, { 0, 1 }, { -7, 1 }, { 1025, 2048 } };

    for (const auto& [length, capacity] : cases)
    {
        SCOPED_TRACE (length);
        ScrollingAudioGraph graph (length, false);
        graph.addSource (new LinearMapper(), red, 0, 1.0f);
        EXPECT_EQ (graph.getTimeBase (0).capacity, capacity);

        ScrollingAudioGraph replaced (4096, false);
        replaced.addSource (new LinearMapper(), red, 0, 1.0f);
        replaced.setSize (40, 20);
        replaced.setTimeSpan (48000.0, 1.0);
        // Comes after the size and the time span, so the checks can tell what carries over: the
        // column count follows the bounds, but the time span has to be set again.
        replaced.setHistoryLength (length);
        const auto timeBase = replaced.getTimeBase (0);
        EXPECT_EQ (timeBase.capacity, capacity);
        EXPECT_EQ (timeBase.windowSamples, 0) << "a new history starts without a time base";
        EXPECT_EQ (replaced.getColumns (0).size(), 40u) << "sized at once for the current bounds";
    }

    // Replaced while the graph has no size: the default 1 x 1 history, not an empty one.
    ScrollingAudioGraph unsized (64, false);
    unsized.addSource (new LinearMapper(), red, 0, 1.0f);
    unsized.setHistoryLength (128);
    unsized.setTimeSpan (48000.0, 1.0);
    EXPECT_EQ (unsized.getHistoryWidth(), 1);
    // The 48000 samples asked for are cut to the ring's 128, and the single pixel holds them all.
    EXPECT_DOUBLE_EQ (unsized.getTimeBase (0).samplesPerPixel, 128.0);
    unsized.useRingImage = true;
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    // Nothing is asserted about the picture; the paint just has to get through in ring-image mode
    // for a graph without bounds.
    unsized.paint (g);
}

TEST (ScrollingAudioGraph, TimeSpanSetsTheWindowWithinTheRing)
{
    struct Case
    {
        int historyLength;
        double sampleRate, seconds;
        juce::int64 window;
        double samplesPerPixel;
    };

    // The window is rate times seconds, cut to the ring, then spread over 400 pixels: 48000 * 4 =
    // 192000 gives 480 samples per pixel, and a cut 65536 gives 163.84. With an unset rate the
    // window is 0 and the graph falls back to one sample per pixel.
    const Case cases[] = {
        { 262144, 48000.0, 4.0, 192000, 480.0 },
        { 65536, 48000.0, 4.0, 65536, 163.84 },   // cut to the ring
        { 262144, 1.0, 4.0, 0, 1.0 },             // 1.0 means not set
        { 262144, 100.0, 1.0, 100, 0.25 },        // fewer samples than pixels
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << tc.historyLength << " " << tc.sampleRate << " " << tc.seconds);
        ScrollingAudioGraph graph (tc.historyLength, false);
        graph.addSource (new LinearMapper(), red, 0, 1.0f);
        graph.setSize (400, 50);
        graph.setTimeSpan (tc.sampleRate, tc.seconds);
        EXPECT_EQ (graph.getTimeBase (0).windowSamples, tc.window);
        EXPECT_DOUBLE_EQ (graph.getTimeBase (0).samplesPerPixel, tc.samplesPerPixel);
    }
}

TEST (ScrollingAudioGraph, ASourceAddedAfterSizingWaitsForTheNextResize)
{
    ScrollingAudioGraph graph (64, false);
    EXPECT_EQ (graph.getHistoryWidth(), 0);
    EXPECT_EQ (graph.getHistoryHeight(), 0);
    EXPECT_EQ (graph.getHistoryScale(), 1.0);

    graph.setSize (30, 20);
    graph.addSource (new LinearMapper(), red, 0, 1.0f);
    EXPECT_EQ (graph.getHistoryWidth(), 1);
    EXPECT_EQ (graph.getHistoryHeight(), 1);
    EXPECT_TRUE (graph.getColumns (0).empty());

    // One pixel wider on purpose: JUCE calls resized only when the size changes, so setting 30 x
    // 20 again would leave the new source at 1 x 1.
    graph.setSize (31, 20);
    EXPECT_EQ (graph.getHistoryWidth(), 31);
    EXPECT_EQ (graph.getHistoryHeight(), 20);
    EXPECT_EQ (graph.getColumns (0).size(), 31u);

    graph.setSize (0, 20);
    EXPECT_EQ (graph.getHistoryWidth(), 31) << "an empty size keeps the history";
}

TEST (ScrollingAudioGraph, NewColumnsScrollInFromTheRight)
{
    // The first window ends three samples before the newest (the read position starts at 1),
    // so its first column still holds three cleared samples.
    SmallGraph fixture;
    fixture.push ({ 0.5f }, 40);
    const auto columns = fixture.graph.getColumns (0);
    ASSERT_EQ (columns.size(), 10u);
    // Columns are complete after 1, 5, 9 and so on up to 37 samples, so the last three of these 40
    // wait. Column 0 covers three cleared samples and one 0.5: minimum 0 is y 50, maximum 0.5 is y
    // 25.
    EXPECT_EQ (columns[0], Column (50.0f, 25.0f));

    for (size_t i = 1; i < 10; ++i)
        EXPECT_EQ (columns[i], Column (25.0f, 25.0f)) << i;

    // The 41st sample completes a column made of samples 38 to 41, and the earlier columns each
    // move one place left.
    fixture.push ({ -0.5f }, 1);
    const auto scrolled = fixture.graph.getColumns (0);

    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ (scrolled[i], columns[i + 1]) << i;

    EXPECT_EQ (scrolled[9], Column (75.0f, 25.0f)) << "three earlier samples and the new one";

    fixture.push ({ -0.5f }, 3);
    EXPECT_EQ (fixture.graph.getColumns (0), scrolled) << "not a whole column yet";

    // The 45th sample completes the next column, samples 42 to 45, which holds -0.5 alone.
    fixture.push ({ -0.5f }, 1);
    EXPECT_EQ (fixture.graph.getColumns (0)[9], Column (75.0f, 75.0f));
    EXPECT_EQ (fixture.graph.getColumns (0)[8], scrolled[9]);
}

TEST (ScrollingAudioGraph, ColumnsHoldMinimumAndMaximumOrThePeakMagnitude)
{
    // With rectify the pair is the zero line and the peak: the magnitude 0.8 maps to 50 * (1 -
    // 0.8) = 10. Without it, -0.8 is y 90 and 0.3 is y 35. The further bits in the last case have
    // to leave the columns unchanged.
    struct Case
    {
        int flags;
        Column expected;
    };

    // Samples -0.8 and 0.3 alternate; 0 maps to 50, 1 to 0.
    const Case cases[] = {
        { 0, { 90.0f, 35.0f } },
        { ScrollingAudioGraph::rectify, { 50.0f, 10.0f } },
        { ScrollingAudioGraph::rectify | ScrollingAudioGraph::drawBars | 2 | 8, { 50.0f, 10.0f } },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.flags);
        SmallGraph fixture (tc.flags);
        juce::AudioBuffer<float> block (1, 40);

        for (int i = 0; i < 40; ++i)
            block.setSample (0, i, i % 2 == 0 ? -0.8f : 0.3f);

        ASSERT_TRUE (fixture.graph.pushToSource (0, block, 40));
        fixture.graph.processSourceFifos();
        const auto columns = fixture.graph.getColumns (0);
        // A column from the middle, away from the cleared samples in column 0; its four samples
        // hold each value twice.
        EXPECT_FLOAT_EQ (columns[5].first, tc.expected.first);
        EXPECT_FLOAT_EQ (columns[5].second, tc.expected.second);
    }
}

TEST (ScrollingAudioGraph, RectifiedBarsRunFromTheZeroLineToThePeak)
{
    SmallGraph fixture (ScrollingAudioGraph::rectify | ScrollingAudioGraph::drawBars);
    fixture.push ({ -0.8f }, 40);
    const auto image = paintOnly (fixture.graph);

    for (int x = 1; x < 10; ++x)
    {
        SCOPED_TRACE (x);
        // Both ends of the bar are included: the peak lights row 10 and the zero line row 50,
        // while the rows just outside stay clear.
        EXPECT_EQ (image.getPixelAt (x, 9).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (x, 10), red);
        EXPECT_EQ (image.getPixelAt (x, 50), red);
        EXPECT_EQ (image.getPixelAt (x, 51).getAlpha(), 0);
    }
}

TEST (ScrollingAudioGraph, ALineFollowsTheColumnMaxima)
{
    // Ring-image and direct paints both draw a flat 0.5 (y 25) across the width, the ring
    // image's second paint continuing the line from where the first one ended, across the
    // ring's seam. Column x's point ends the segment that lights pixel x - 1, so the newest
    // pixel waits for the next column.
    for (bool ringImage : { false, true })
    {
        SCOPED_TRACE (ringImage);
        SmallGraph fixture;
        fixture.graph.useRingImage = ringImage;
        fixture.graph.setVisible (true);
        fixture.push ({ 0.5f }, 40);
        paintOnly (fixture.graph);
        // Two more columns. They move the window past the cleared samples, so column 0 is at y 25
        // as well, and they make the ring image add a short piece to a line it already holds.
        fixture.push ({ 0.5f }, 8);
        const auto image = paintOnly (fixture.graph);
        fixture.graph.setVisible (false);

        for (int x = 0; x < 9; ++x)
        {
            SCOPED_TRACE (x);
            // A one-pixel stroke on y 25 covers half of rows 24 and 25.
            EXPECT_EQ (image.getPixelAt (x, 23).getAlpha(), 0);
            for (int y : { 24, 25 })
            {
                // getPixelAt returns the colour with the alpha divided out again, so half coverage
                // reads as full red with an alpha near 128.
                const auto pixel = image.getPixelAt (x, y);
                EXPECT_EQ (pixel.getRed(), 255) << y;
                EXPECT_NEAR (pixel.getAlpha(), 128, 4) << y;
            }

            EXPECT_EQ (image.getPixelAt (x, 26).getAlpha(), 0);
        }
    }
}

TEST (ScrollingAudioGraph, PushToSourceRefusesAMissingSource)
{
    SmallGraph fixture (0, 2);
    const auto block = constantBlock ({ 0.1f }, 8);

    for (const auto& [index, accepted] : { std::pair (-1, false), std::pair (0, true), std::pair (1, true), std::pair (2, false) })
        EXPECT_EQ (fixture.graph.pushToSource (index, block, 8), accepted) << index;
}

TEST (ScrollingAudioGraph, ColumnsWaitForOneSamplePerPixel)
{
    ScrollingAudioGraph graph (262144, false);
    graph.addSource (new LinearMapper(), red, 0, 1.0f);
    graph.setSize (400, 50);
    // 100 samples over 400 pixels are 0.25 per pixel, below the one that a column needs. Even 1000
    // samples therefore leave the columns at their initial (0, 0); computed ones would show 0.5 as
    // y 12.5.
    graph.setTimeSpan (100.0, 1.0);
    ASSERT_TRUE (graph.pushToSource (0, constantBlock ({ 0.5f }, 1000), 1000));
    graph.processSourceFifos();

    for (const auto& column : graph.getColumns (0))
        ASSERT_EQ (column, Column (0.0f, 0.0f));
}

TEST (ScrollingAudioGraph, UnsetTimeBaseShowsTheNewestSampleInEveryPixel)
{
    // setTimeSpan is left out, so one sample goes to each pixel. The block is a ramp, so a shift
    // by even one sample would change the expected y.
    ScrollingAudioGraph graph (64, false);
    graph.addSource (new LinearMapper(), red, 0, 1.0f);
    graph.setSize (10, 100);
    juce::AudioBuffer<float> block (1, 30);

    for (int i = 0; i < 30; ++i)
        block.setSample (0, i, (float) i / 100.0f);

    ASSERT_TRUE (graph.pushToSource (0, block, 30));
    graph.processSourceFifos();
    const auto columns = graph.getColumns (0);

    // The newest ten samples, 0.20 to 0.29, one per column.
    for (size_t i = 0; i < 10; ++i)
    {
        const auto y = 50.0f * (1.0f - (float) (20 + i) / 100.0f);
        EXPECT_FLOAT_EQ (columns[i].first, y) << i;
        EXPECT_FLOAT_EQ (columns[i].second, y) << i;
    }
}

TEST (ScrollingAudioGraph, NonFiniteSamplesAndReshapedRingsLeaveFiniteColumns)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    for (auto bad : { nan, inf, -inf })
    {
        SCOPED_TRACE (bad);
        SmallGraph fixture;
        juce::AudioBuffer<float> block (1, 40);

        for (int i = 0; i < 40; ++i)
            block.setSample (0, i, i < 20 ? bad : (i % 2 == 0 ? 0.5f : bad));

        ASSERT_TRUE (fixture.graph.pushToSource (0, block, 40));
        fixture.graph.processSourceFifos();
        const auto columns = fixture.graph.getColumns (0);
        // Counting samples from 0, column 2 covers 5 to 8, which are all bad, and column 8 covers
        // 29 to 32, where 30 and 32 are 0.5 and the odd ones bad.
        EXPECT_EQ (columns[2], Column (50.0f, 50.0f)) << "nothing finite: the zero line";
        EXPECT_EQ (columns[8], Column (25.0f, 25.0f)) << "the finite samples only";
    }

    // A new channel count empties the ring instead of leaving its memory undefined: the new
    // column's three samples from before the change read as silence.
    SmallGraph fixture;
    fixture.push ({ 0.9f }, 64);
    // The column completed here covers samples 61 to 64, counted from 0: three from the
    // one-channel block and the first of the new one. Had the 0.9 survived, the pair would hold y
    // 5 instead of 50 for silence and 45 for 0.1.
    fixture.push ({ 0.1f, 0.1f }, 4);
    EXPECT_EQ (fixture.graph.getColumns (0)[9], Column (50.0f, 45.0f));
}

TEST (ScrollingAudioGraph, RingImageShowsWhatADirectPaintShows)
{
    // Several updates of one column and more, wrapping the ring image's write column. Bars
    // only: a line's joins are drawn in pieces in the ring image and blend differently.
    {
        SmallGraph ring (ScrollingAudioGraph::drawBars), direct (ScrollingAudioGraph::drawBars);
        ring.graph.useRingImage = true;

        for (auto* g : { &ring.graph, &direct.graph })
        {
            g->backgroundMode = 1;
            g->setBackgroundColour (green);
            g->setVisible (true);
        }

        // A paint before any samples gives the ring image its starting content, so the paints in
        // the loop have something to continue from.
        paintOnly (ring.graph);
        // Each step is a whole number of columns: 40 samples fill the window, 4 are one column, 20
        // are five. The total of 92 samples is worth 23 columns, so the 10-pixel image wraps more
        // than once and the 64-sample ring wraps too.
        const int steps[] = { 40, 4, 8, 12, 4, 20, 4 };
        int step = 0;

        for (auto samples : steps)
        {
            SCOPED_TRACE (step);
            // Runs through -0.8, -0.4, 0, 0.4 and 0.8 and starts over, so neighbouring steps
            // differ and a column drawn in the wrong place shows up.
            const auto value = (float) (step++ % 5) * 0.4f - 0.8f;

            for (auto* f : { &ring, &direct })
                f->push ({ value }, samples);

            const auto fromRing = paintOnly (ring.graph);
            const auto fromDirect = paintOnly (direct.graph);

            for (int x = 0; x < 10; ++x)
                for (int y = 0; y < 100; ++y)
                    ASSERT_EQ (fromRing.getPixelAt (x, y), fromDirect.getPixelAt (x, y)) << x << ", " << y;
        }

        ring.graph.setVisible (false);
        direct.graph.setVisible (false);
    }
}

TEST (ScrollingAudioGraph, DirectAndRingPaintsAgreeInPhysicalPixels)
{
    // An older half of silence and a newer half of full-height bars, 40 x 50 logical pixels.
    const auto background = juce::Colour (0xff101010);
    juce::AudioBuffer<float> block (1, 800);

    for (int i = 0; i < 800; ++i)
        block.setSample (0, i, i < 400 ? 0.0f : (i % 2 == 0 ? 0.8f : -0.8f));

    for (float scale : { 1.0f, 1.25f, 2.0f })
    {
        SCOPED_TRACE (scale);
        ScopedDisplayScale displays (scale);
        std::array<juce::Image, 2> images;

        for (bool ring : { false, true })
        {
            ScrollingAudioGraph graph (1024, true);
            graph.useRingImage = ring;
            graph.backgroundMode = 1;
            graph.setBackgroundColour (background);
            graph.addSource (new LinearMapper(), red, ScrollingAudioGraph::drawBars, 1.0f);
            graph.setSize (40, 50);
            // 1000 * 0.8 = 800 samples, the whole block, so the change from silence to bars falls
            // in the middle. The scales give histories 40, 50 and 80 pixels wide with 20, 16 and
            // 10 samples per pixel, enough for a bar pixel to span both 0.8 and -0.8.
            graph.setTimeSpan (1000.0, 0.8);
            ASSERT_EQ (graph.getHistoryWidth(), (int) std::ceil (40.0f * scale));
            ASSERT_TRUE (graph.pushToSource (0, block, 800));
            graph.processSourceFifos();
            images[ring ? 1 : 0] = paintOnly (graph);
            // The result is ignored, so a picture that cannot be written does not fail the test.
            vesk_test::writePng (images[ring ? 1 : 0], juce::File (VESK_TEST_OUTPUT_DIR).getChildFile (
                "ScrollingAudioGraph-" + juce::String (ring ? "ring-" : "direct-") + juce::String (scale) + ".png"));
        }

        // Bright pixels in the older and the newer half: none, then about as many in both modes
        // (a line of history pixels blends differently from a scaled image).
        for (auto [x0, x1, newer] : { std::tuple { 0, 18, false }, std::tuple { 22, 40, true } })
        {
            std::array<int, 2> bright {};

            // Rows clear of the silent half's zero line, which a scale may blur below the threshold.
            for (size_t i = 0; i < 2; ++i)
                for (int y = 0; y < 50; ++y)
                    for (int x = x0; x < x1; ++x)
                        if (y < 22 || y > 28)
                            bright[i] += images[i].getPixelAt (x, y).getRed() > 128 ? 1 : 0;

            SCOPED_TRACE (testing::Message() << "x " << x0 << " to " << x1 << ": " << bright[0] << " direct, " << bright[1] << " ring");
            // Rows 0 to 21 and 29 to 49 are counted, 43 in all; columns 18 to 21, around the
            // change, are left out. For 18 columns that makes 774 pixels. Bars from y 5 to 45
            // cover about 34 of the 43 rows, some 612 pixels, against the 580 asked for, and the
            // two modes may differ by 38.
            const auto pixels = 43 * (x1 - x0);

            if (newer)
            {
                EXPECT_GT (bright[1], pixels * 3 / 4);
                EXPECT_NEAR (bright[0], bright[1], pixels / 20);
            }
            else
            {
                EXPECT_EQ (bright[0], 0);
                EXPECT_EQ (bright[1], 0);
            }
        }
    }
}

TEST (ScrollingAudioGraph, HidingStopsTheUpdaterAndShowingRedrawsEverything)
{
    SmallGraph fixture;
    auto& graph = fixture.graph;
    graph.useRingImage = true;
    graph.backgroundMode = 1;
    graph.setBackgroundColour (red);
    EXPECT_TRUE (graph.isOpaque());
    EXPECT_FALSE (graph.isUpdaterRunning());

    graph.setVisible (true);
    EXPECT_TRUE (graph.isUpdaterRunning());
    EXPECT_TRUE (vesk_test::pixelIs (paintOnly (graph), 5, 80, red));

    // A new colour alone leaves the ring image as it is; hiding and showing the graph is what
    // brings the green in. The pixel checked, in row 80, is clear of the zero line at row 50.
    graph.setBackgroundColour (green);
    EXPECT_TRUE (vesk_test::pixelIs (paintOnly (graph), 5, 80, red)) << "nothing new to draw";

    graph.setVisible (false);
    EXPECT_FALSE (graph.isUpdaterRunning());

    graph.setVisible (true);
    EXPECT_TRUE (graph.isUpdaterRunning());
    EXPECT_TRUE (vesk_test::pixelIs (paintOnly (graph), 5, 80, green));
    graph.setVisible (false);
}

TEST (ScrollingAudioGraph, SharedFifoFeedsSourceKFromChannelKOnTheUpdaterThread)
{
    SmallGraph fixture (0, 2);
    auto& graph = fixture.graph;
    ASSERT_TRUE (graph.audioFifo.push (constantBlock ({ 0.5f, -0.5f, 1.0f }, 40), 40));
    ASSERT_TRUE (graph.audioFifo.push (constantBlock ({ 0.25f }, 4), 4));

    graph.setVisible (true);
    // The column awaited covers samples 38 to 41 of source 0: three at 0.5, y 25, and one at 0.25,
    // y 37.5. It can appear only after both blocks were taken from the fifo.
    const auto drained = vesk_test::pumpUntil ([&] { return graph.getColumns (0)[9] == Column (37.5f, 25.0f); });
    // Hidden before the ASSERT, so the updater stops whether or not the wait succeeded, and source
    // 1 is read afterwards.
    graph.setVisible (false);
    ASSERT_TRUE (drained);

    const auto second = graph.getColumns (1);

    // Source 1 got 40 samples, so its columns stop at sample 37 and column 0 still mixes cleared
    // samples with -0.5; the check starts at 1.
    for (size_t i = 1; i < 10; ++i)
        EXPECT_EQ (second[i], Column (75.0f, 75.0f)) << i << ": channel 2 and the one-channel block pass it by";
}

TEST (ScrollingAudioGraph, PeakEnvelopeIsTheLargestMagnitudeAcrossChannels)
{
    const float a[] = { 0.2f, -0.9f, 0.0f }, b[] = { -0.7f, 0.3f, -0.0f };
    const float* channels[] = { a, b };

    // In the first case the first output is the larger of 0.2 and 0.7, the magnitudes of the two
    // channels at that sample.
    struct Case
    {
        int numChannels, numSamples;
        std::array<float, 3> expected;
    };

    const Case cases[] = {
        { 2, 3, { 0.7f, 0.9f, 0.0f } },
        { 1, 3, { 0.2f, 0.9f, 0.0f } },
        { 0, 3, { 0.0f, 0.0f, 0.0f } },
        { 2, 0, { -1.0f, -1.0f, -1.0f } },   // untouched
        { 2, -4, { -1.0f, -1.0f, -1.0f } },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << tc.numChannels << " x " << tc.numSamples);
        // No magnitude is negative, so -1 tells an untouched output from a zeroed one: without
        // channels zeros are written, while a sample count of zero or less writes nothing.
        std::array<float, 3> out { -1.0f, -1.0f, -1.0f };
        ScrollingAudioGraph::computePeakEnvelope (tc.numChannels, channels, out.data(), tc.numSamples);
        EXPECT_EQ (out, tc.expected);

        std::array<float, 3> smooth { -1.0f, -1.0f, -1.0f };
        vesk::SmoothScrollingAudioGraph::computePeakEnvelope (tc.numChannels, channels, smooth.data(), tc.numSamples);
        EXPECT_EQ (smooth, tc.expected);
    }
}

//==============================================================================
// The audio producer, the updater thread and the message thread's paints and resizes all at
// once, as the graph runs in an editor; ThreadSanitizer watches the hand-overs.
TEST (ScrollingAudioGraphThreaded, AProducerFeedsTheUpdaterWhilePaintsRun)
{
    for (bool ring : { false, true })
    {
        SCOPED_TRACE (ring ? "ring image" : "direct");
        ScrollingAudioGraph graph (4096, false);
        graph.useRingImage = ring;
        graph.backgroundMode = 1;
        graph.setBackgroundColour (green);
        graph.addSource (new LinearMapper(), red, ScrollingAudioGraph::drawBars, 1.0f);
        graph.addSource (new LinearMapper(), blue, 0, 1.0f);
        graph.setSize (64, 40);
        graph.setTimeSpan (1000.0, 2.0); // 2000 samples across, 31.25 per column
        graph.setVisible (true);

        std::atomic<bool> produced { false }, stalled { false };
        std::thread producer ([&]
        {
            // Each step waits for the updater to show its value, so that the two threads and
            // the paints meet throughout; then more than a window of the final values.
            const auto deadline = juce::Time::getMillisecondCounter() + 20000;

            for (int step = 0; step < 24 && ! stalled; ++step)
            {
                // Runs through -0.5, -0.25, 0, 0.25 and 0.5 and starts over. Consecutive steps
                // differ, so the previous step's column cannot satisfy the wait below. In this
                // 40-pixel height, y goes from 30 to 10.
                const auto v = (float) (step % 5) * 0.25f - 0.5f;
                const auto block = constantBlock ({ v, -v }, 64);
                const auto y = 20.0f * (1.0f - v);

                // Two blocks make 128 samples, more than four columns of 31.25, so the newest
                // complete column holds v alone. A refused push is tried again until the updater
                // has made room in the fifo.
                for (int i = 0; i < 2; ++i)
                    while (! graph.audioFifo.push (block, 64))
                        std::this_thread::yield();

                while (graph.getColumns (0).back() != Column (y, y))
                {
                    // The deadline turns an endless wait into a reported failure: stalled ends the
                    // outer loop as well, and it is checked after the join.
                    if (juce::Time::getMillisecondCounter() > deadline)
                    {
                        stalled = true;
                        break;
                    }

                    std::this_thread::yield();
                }
            }

            const auto last = constantBlock ({ 0.5f, -0.5f }, 64);

            // 40 * 64 = 2560 samples, more than the 2000 across, so the final values reach the
            // oldest column too.
            for (int i = 0; i < 40; ++i)
                while (! graph.audioFifo.push (last, 64))
                    std::this_thread::yield();

            produced = true;
        });

        int paints = 0;
        const auto settled = vesk_test::pumpUntil ([&]
        {
            paintOnly (graph);

            // resized takes only the histories' locks; back to 64 at once, so that the newest
            // column is always one the updater computed.
            if (++paints % 25 == 0)
            {
                graph.setSize (65, 40);
                graph.setSize (64, 40);
            }

            // An earlier step with v = 0.5 could match the final values by chance, so the columns
            // are not compared until the last block has been pushed.
            if (! produced)
                return false;

            // Source 0 ends at 0.5, y 10, and source 1 at -0.5, y 30. Checking both the oldest and
            // the newest bar shows that the final values span the window.
            const auto bars = graph.getColumns (0), line = graph.getColumns (1);
            return ! bars.empty() && bars.front() == Column (10.0f, 10.0f) && bars.back() == Column (10.0f, 10.0f)
                   && line.back() == Column (30.0f, 30.0f);
        });
        // The producer refers to graph and the two flags, so it has to end before they go out of
        // scope. No ASSERT stands between its start and this join, so the join is reached even
        // when the wait fails.
        producer.join();

        EXPECT_FALSE (stalled) << "a step never reached the columns";
        EXPECT_TRUE (settled) << "the newest window holds the final values";
        const auto image = paintOnly (graph);
        // A bar without rectify runs from the column's minimum to its maximum. Both are 0.5 here,
        // so row 10 is lit while row 20, the zero line, keeps the background.
        EXPECT_TRUE (vesk_test::pixelIs (image, image.getWidth() - 1, 10, red));
        EXPECT_TRUE (vesk_test::pixelIs (image, image.getWidth() - 1, 20, green));
        graph.setVisible (false);
    }
}
