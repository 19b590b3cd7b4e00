/*
 * Draws a scripted data source into small transparent images, then inspects pixels, cached line
 * values and the fetches the source recorded. A draw asks the source for columns of minimum,
 * maximum and colour, limited to the part of the area inside the clip, and paints them either as
 * an envelope or as lines. The tests depend on simple scales, mostly a tenth of a second per pixel
 * and 40 pixels for -1 to 1, so that expected columns and rows can be worked out by hand.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{
// Fully opaque colours, so a covered pixel can be compared exactly.
const auto red = juce::Colour (0xffff0000);
const auto blue = juce::Colour (0xff0000ff);

/** Columns from a function of the column's start time; records every fetch. */
struct Source : vesk::DataChannelSource
{
    struct Fetch
    {
        double start, secondsPerPixel;
        int numColumns;
    };

    void getColumns (std::vector<vesk::DataChannelColumn>& out, double startTime, double secondsPerPixel,
                     int numColumns) override
    {
        fetches.push_back ({ startTime, secondsPerPixel, numColumns });

        // Appends no more than deliverAtMost columns, which lets a test play a source that returns
        // fewer than it was asked for.
        for (int i = 0; i < std::min (numColumns, deliverAtMost); ++i)
            out.push_back (column (startTime + i * secondsPerPixel));
    }

    bool drawsAsLines (double) override { return lines; }
    int getVersion() override { return version; }
    juce::String getName() override { return "test"; }
    double getMaximum() override { return maximum; }
    double getMinimum() override { return minimum; }

    std::function<vesk::DataChannelColumn (double)> column = [] (double) {
        return vesk::DataChannelColumn { -0.5f, 0.5f, red };
    };
    bool lines = false;
    // Stays at 0 unless a test changes it. With -1 the renderer may reuse its cached columns while
    // the visible range stays the same.
    int version = 0;
    int deliverAtMost = std::numeric_limits<int>::max();
    double minimum = -1.0, maximum = 1.0;
    std::vector<Fetch> fetches;
};

// The image starts out cleared, so an alpha of 0 means that nothing was painted there.
juce::Image blank (int w, int h) { return juce::Image (juce::Image::ARGB, w, h, true); }

// An empty clip means the whole image; any other stands for a partial repaint. The graphics
// context is new on each call, so a clip does not carry over to the next draw.
void render (vesk::DataChannelRenderer& renderer, juce::Image& image, juce::Rectangle<int> area,
             juce::Range<double> visible, juce::Rectangle<int> clip = {})
{
    juce::Graphics g (image);

    if (! clip.isEmpty())
        g.reduceClipRegion (clip);

    renderer.draw (g, area, visible);
}

bool columnIsEmpty (const juce::Image& image, int x)
{
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt (x, y).getAlpha() != 0)
            return false;

    return true;
}
} // namespace

TEST (DataChannelRenderer, MapsValuesToHeightThroughTheSourceScaleAndZoom)
{
    struct Case
    {
        double minimum, maximum;
        float zoom, value, expected;
    };

    // The maximum lies at y 0 and the minimum at the full height. In the fourth row 0.25 is zoomed
    // to 0.5, a quarter of the way down from 1 to -1, hence 25. In the fifth, 2.5 of 0..10 is a
    // quarter of the way up, hence 75.
    const Case cases[] = {
        { -1.0, 1.0, 1.0f, 1.0f, 0.0f },
        { -1.0, 1.0, 1.0f, -1.0f, 100.0f },
        { -1.0, 1.0, 1.0f, 0.0f, 50.0f },
        { -1.0, 1.0, 2.0f, 0.25f, 25.0f },
        { 0.0, 10.0, 1.0f, 2.5f, 75.0f },
        { 3.0, 3.0, 1.0f, 3.0f, 50.0f }, // no extent: the middle, not infinity
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << tc.minimum << ".." << tc.maximum << " zoom " << tc.zoom << " value " << tc.value);
        Source source;
        source.minimum = tc.minimum;
        source.maximum = tc.maximum;
        vesk::DataChannelRenderer renderer (&source, 2);
        renderer.setVerticalZoom (tc.zoom);
        EXPECT_FLOAT_EQ (renderer.valueToY (tc.value, 100.0f), tc.expected);
        EXPECT_EQ (renderer.getChannelIndex(), 2);
    }
}

TEST (DataChannelRenderer, AStripRefetchesAndDrawsOnlyItsColumns)
{
    Source source;
    source.lines = true;
    float level = 0.1f;
    // Captures level by reference, so changing it between draws marks which columns were fetched
    // anew.
    source.column = [&level] (double) { return vesk::DataChannelColumn { level, level, red }; };
    vesk::DataChannelRenderer renderer (&source, 0);
    auto image = blank (100, 40);
    const juce::Rectangle<int> area (0, 0, 100, 40);

    render (renderer, image, area, { 0.0, 10.0 });
    ASSERT_EQ (source.fetches.size(), 1u);
    EXPECT_EQ (source.fetches[0].start, 0.0);
    EXPECT_DOUBLE_EQ (source.fetches[0].secondsPerPixel, 0.1);
    EXPECT_EQ (source.fetches[0].numColumns, 100);
    ASSERT_EQ (renderer.getLineValues().size(), 100u);

    level = 0.5f;
    // Ten seconds over 100 pixels make 0.1 s a column, so a clip at x 30 starts at 3.0 s and needs
    // ten columns.
    render (renderer, image, area, { 0.0, 10.0 }, { 30, 0, 10, 40 });
    ASSERT_EQ (source.fetches.size(), 2u);
    EXPECT_DOUBLE_EQ (source.fetches[1].start, 3.0);
    EXPECT_EQ (source.fetches[1].numColumns, 10);

    // The cache is patched in place: columns 30 to 39 take the new level and the others keep the
    // old one.
    for (size_t i = 0; i < 100; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_FLOAT_EQ ((float) renderer.getLineValues()[i], i >= 30 && i < 40 ? 0.5f : 0.1f);
    }

    render (renderer, image, area, { 0.0, 10.0 });
    ASSERT_EQ (source.fetches.size(), 3u);
    EXPECT_EQ (source.fetches[2].numColumns, 100) << "a whole repaint refetches every column";
    EXPECT_FLOAT_EQ ((float) renderer.getLineValues()[0], 0.5f);

    // The range doubles to 0.2 s a column, so the strip at x 30 now starts at 6.0 s.
    render (renderer, image, area, { 0.0, 20.0 }, { 30, 0, 10, 40 });
    ASSERT_EQ (source.fetches.size(), 4u);
    EXPECT_DOUBLE_EQ (source.fetches[3].start, 6.0) << "a new zoom with a full cache fetches the strip";
    EXPECT_DOUBLE_EQ (source.fetches[3].secondsPerPixel, 0.2);
    EXPECT_EQ (source.fetches[3].numColumns, 10);

    // Shorter than asked: only what arrived replaces the cache.
    source.deliverAtMost = 3;
    level = 0.9f;
    render (renderer, image, area, { 0.0, 20.0 }, { 50, 0, 10, 40 });
    // Three columns arrive for the strip at x 50, so 50 to 52 change and 53 keeps the level of the
    // earlier draws.
    EXPECT_FLOAT_EQ ((float) renderer.getLineValues()[52], 0.9f);
    EXPECT_FLOAT_EQ ((float) renderer.getLineValues()[53], 0.5f);
}

TEST (DataChannelRenderer, ASourceAtVersionMinusOneIsServedFromTheCache)
{
    Source source;
    source.version = -1;
    vesk::DataChannelRenderer renderer (&source, 0);
    auto image = blank (20, 40);

    render (renderer, image, image.getBounds(), { 0.0, 1.0 });
    render (renderer, image, image.getBounds(), { 0.0, 1.0 });
    EXPECT_EQ (source.fetches.size(), 1u);
    EXPECT_EQ (image.getPixelAt (5, 20), red) << "still drawn";

    // Same length, moved by half a second: the zoom is unchanged, but the cached columns belong to
    // other times.
    render (renderer, image, image.getBounds(), { 0.5, 1.5 });
    EXPECT_EQ (source.fetches.size(), 2u) << "a scroll invalidates it";
}

TEST (DataChannelRenderer, NothingIsFetchedOrDrawnOutsideTheArea)
{
    for (bool lines : { false, true })
    {
        SCOPED_TRACE (lines);
        Source source;
        source.lines = lines;
        vesk::DataChannelRenderer renderer (&source, 0);
        auto image = blank (60, 40);

        // First an area of no width, for which no time per pixel can be calculated, then a clip
        // entirely to the right of the area.
        render (renderer, image, { 0, 0, 0, 40 }, { 0.0, 1.0 });
        render (renderer, image, { 0, 0, 40, 40 }, { 0.0, 1.0 }, { 50, 0, 10, 40 });
        EXPECT_TRUE (source.fetches.empty());

        for (int x = 0; x < 60; ++x)
            ASSERT_TRUE (columnIsEmpty (image, x)) << x;
    }
}

TEST (DataChannelRenderer, EnvelopeChangesColourInAHardStepAtTheColumn)
{
    // Ten columns, -0.5..0.5 of -1..1 in 40 pixels: the envelope spans y 10..30.
    struct Case
    {
        const char* name;
        juce::Rectangle<int> area;
        int changeAt;
    };

    // In the first case the change would come at column 10, past the ten columns drawn, so
    // everything stays red.
    const Case cases[] = {
        { "one colour is a flat fill", { 0, 0, 10, 40 }, 10 },
        { "second colour from column 5", { 0, 0, 10, 40 }, 5 },
        { "area away from the origin", { 20, 10, 10, 40 }, 5 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Source source;
        const auto changeTime = tc.changeAt * 0.1;
        // Column times are sums and products of 0.1 and may fall a hair short of the change time.
        // The small tolerance makes column 5 count as changed even then.
        source.column = [changeTime] (double t) {
            return vesk::DataChannelColumn { -0.5f, 0.5f, t < changeTime - 1e-9 ? red : blue };
        };
        vesk::DataChannelRenderer renderer (&source, 0);
        auto image = blank (40, 60);
        render (renderer, image, tc.area, { 0.0, 1.0 });

        const auto x0 = tc.area.getX(), y0 = tc.area.getY();

        for (int i = 0; i < 9; ++i)
        {
            SCOPED_TRACE (i);
            // Row 20 is the middle of the envelope. Rows 11 and 28, just inside its edges, must
            // have equal colours, so the step between the colours is vertical.
            EXPECT_EQ (image.getPixelAt (x0 + i, y0 + 20), i < tc.changeAt ? red : blue);
            EXPECT_EQ (image.getPixelAt (x0 + i, y0 + 11), image.getPixelAt (x0 + i, y0 + 28));
            EXPECT_EQ (image.getPixelAt (x0 + i, y0 + 8).getAlpha(), 0) << "above the maximum";
            EXPECT_EQ (image.getPixelAt (x0 + i, y0 + 31).getAlpha(), 0) << "below the minimum";
        }

        // The columns on either side of the area must stay clear, also where the area does not
        // start at the image's origin.
        EXPECT_TRUE (columnIsEmpty (image, x0 - 1));
        EXPECT_TRUE (columnIsEmpty (image, x0 + 10));
    }
}

TEST (DataChannelRenderer, LinesOfAConstantSignalMakeATwoPixelBandInColourRuns)
{
    Source source;
    source.lines = true;
    // Columns start 0.1 s apart, so the limit of 0.45 makes columns 0 to 4 red and those from 5 on
    // blue.
    source.column = [] (double t) { return vesk::DataChannelColumn { 0.0f, 0.0f, t < 0.45 ? red : blue }; };
    vesk::DataChannelRenderer renderer (&source, 0);
    auto image = blank (12, 40);
    render (renderer, image, { 0, 0, 10, 40 }, { 0.0, 1.0 });

    for (int x = 1; x < 10; ++x)
    {
        SCOPED_TRACE (x);
        // The value 0 lies at y 20, so a line two pixels thick fills rows 19 and 20. Column 5 is
        // where the runs meet and its colour is left open: it is compared with its own row 19,
        // which only requires both rows to agree.
        const auto expected = x < 5 ? red : (x == 5 ? image.getPixelAt (x, 19) : blue);
        EXPECT_EQ (image.getPixelAt (x, 19), expected);
        EXPECT_EQ (image.getPixelAt (x, 20), expected);
        EXPECT_EQ (image.getPixelAt (x, 18).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (x, 21).getAlpha(), 0);
    }

    EXPECT_NE (image.getPixelAt (5, 19).getAlpha(), 0) << "the runs join";
    EXPECT_TRUE (columnIsEmpty (image, 11)) << "the last segment ends half a pixel past the area";
}

TEST (DataChannelRenderer, MissingAndNonFiniteColumnsStayUndrawn)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    for (bool lines : { false, true })
    {
        for (auto badValue : { nan, inf })
        {
            SCOPED_TRACE (testing::Message() << (lines ? "lines " : "envelope ") << badValue);
            Source source;
            source.lines = lines;
            source.deliverAtMost = 8;
            // Two seconds over 20 pixels make columns 3, 4 and 5 the bad ones. Only columns 0 to 7
            // are delivered.
            source.column = [badValue] (double t) {
                return t > 0.25 && t < 0.55 ? vesk::DataChannelColumn { badValue, badValue, red }
                                            : vesk::DataChannelColumn { -0.5f, 0.5f, red };
            };
            vesk::DataChannelRenderer renderer (&source, 0);
            auto image = blank (20, 40);
            render (renderer, image, image.getBounds(), { 0.0, 2.0 });

            EXPECT_FALSE (columnIsEmpty (image, 1));
            EXPECT_FALSE (columnIsEmpty (image, 6));

            if (lines)
            {
                // Both neighbours of column 4 are bad too, so no line segment from a good column
                // can reach it. Columns 3 and 5 border on good ones and are not checked.
                EXPECT_TRUE (columnIsEmpty (image, 4)) << "columns without a finite value";
            }

            // Starts at 9, one column past the first undelivered one, leaving column 8 unchecked
            // at the edge of the drawing.
            for (int x = 9; x < 20; ++x)
                EXPECT_TRUE (columnIsEmpty (image, x)) << x << " was not delivered";
        }
    }
}
