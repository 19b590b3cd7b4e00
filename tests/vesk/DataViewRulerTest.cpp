/*
 * Drives a ruler with hand-made ticks and synthetic mouse events, and checks what it asks for,
 * draws and does to the controller's visible range. The controller holds the range, the tick
 * source answers each request from a fixed list, and a recording subclass notes the drawing calls
 * made during a render. Drags go back the other way, from the ruler into the controller and, where
 * there is one, the undo manager. Tests that change the source's list must cause a new request
 * before rendering, because the source itself notifies nobody.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>
#include "MouseEventSupport.h"
#include "RenderSupport.h"

namespace
{
using Range = juce::Range<double>;
using Tick = vesk::DataViewRuler::Tick;

// Text is found by its high green and low blue, so these two colours must stay far apart: the
// background's green is only 0x20.
const auto textColour = juce::Colour (0xffffff00);
const auto backgroundColour = juce::Colour (0xff102030);

/** Ticks from a fixed list; records what it was asked for. */
struct FixedTicks : vesk::DataViewRuler::TickSource
{
    juce::Array<Tick> makeTicks (int widthInPixels, double visibleStart, double visibleLength) override
    {
        // The request is noted but does not filter the answer, so a test may hand out any ticks,
        // whatever range is visible.
        requests.push_back ({ widthInPixels, visibleStart, visibleLength });
        return ticks;
    }

    struct Request
    {
        int width;
        double start, length;
    };

    juce::Array<Tick> ticks;
    std::vector<Request> requests;
};

/** Records the ruler's calls to its drawing hooks. */
struct RecordingRuler : vesk::DataViewRuler
{
    using vesk::DataViewRuler::DataViewRuler;

    struct Drawn
    {
        float x;
        double time;
        float toNextMajor, toNextTick;
    };

    void drawTick (juce::Graphics& g, float x, const Tick& tick, float toNextMajor, float toNextTick) override
    {
        drawn.push_back ({ x, tick.time, toNextMajor, toNextTick });
        // Forwarding to the base class keeps the real drawing code running under the recorder.
        vesk::DataViewRuler::drawTick (g, x, tick, toNextMajor, toNextTick);
    }

    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area) override
    {
        labels.push_back ({ text, area });
        vesk::DataViewRuler::drawLabel (g, text, area);
    }

    std::vector<Drawn> drawn;
    std::vector<std::pair<juce::String, juce::Rectangle<float>>> labels;
};

/** Shows data at twice its time, to see that ticks are placed through the
 * mapping. */
struct StretchingController : vesk::DataViewController
{
    using vesk::DataViewController::DataViewController;
    // With 0 to 40 visible over 400 px, a tick at 5 is shown at view time 10 and so at pixel 100,
    // where the unmapped time would give 50.
    double dataToViewTime (double time) override { return time * 2.0; }
};

juce::Array<Tick> ticksOf (std::initializer_list<Tick> list)
{
    return juce::Array<Tick> (list.begin(), (int) list.size());
}

using vesk_test::mouseAt;

/** A press at down, a drag by (dx, dy) in screen direction (positive dy is
 * down), a release. */
void drag (juce::Component& c, float dx, float dy, juce::Point<float> down = { 500.0f, 15.0f })
{
    // The whole movement is one drag event, and the press position goes with each event so that
    // the distance is measured from there.
    const auto to = down + juce::Point<float> (dx, dy);
    c.mouseDown (mouseAt (c, down, down));
    c.mouseDrag (mouseAt (c, to, down));
    c.mouseUp (mouseAt (c, to, down));
}

// Compares with a tolerance because the ends come out of pixel and zoom arithmetic. Each message
// adds the other end, so one failure shows the full range.
void expectRange (Range actual, Range expected)
{
    EXPECT_NEAR (actual.getStart(), expected.getStart(), 1e-9) << "end " << actual.getEnd();
    EXPECT_NEAR (actual.getEnd(), expected.getEnd(), 1e-9) << "start " << actual.getStart();
}

/** A 1000 x 30 ruler over data (0, 100) showing (10, 20), with an undo manager.
 */
struct DataViewRulerTest : ::testing::Test
{
    // The data end comes first, so that the visible range is set against the final data. The
    // resulting scale of 100 px per second underlies the expected values in the fixture's tests.
    DataViewRulerTest()
    {
        controller.setDataEnd (100.0);
        controller.setVisibleRange (10.0, 20.0);
        ruler.setSize (1000, 30);
    }

    // Order matters here: the ruler is built from the controller and the source, and the
    // controller from the undo manager. Members are destroyed in reverse, so each one goes before
    // those it refers to.
    juce::UndoManager undo;
    vesk::DataViewController controller{ &undo };
    FixedTicks source;
    RecordingRuler ruler{ controller, &source };
};
} // namespace

//==============================================================================
TEST (DataViewRulerTimeLabeller, FormatsTimesRoundedToWholeMilliseconds)
{
    struct Case
    {
        double seconds;
        bool withMilliseconds;
        const char* expected;
    };

    // Rounding to milliseconds comes before the split into fields, so 59.9996 becomes 60000 ms and
    // carries into "1m00s" instead of showing 60 seconds. The minus sign stays even when the shown
    // fields are all zero, as for -0.25. NaN and infinity are formatted as zero.
    const Case cases[] = {
        { 65.5, true, "1m05.500s" },
        { 3725.0, false, "1h2m05s" },
        { -0.25, false, "-0m00s" },
        { 0.0004, true, "0m00.000s" },
        { 59.9996, false, "1m00s" },
        { 59.9996, true, "1m00.000s" },
        { 0.0, false, "0m00s" },
        { -3725.5, true, "-1h2m05.500s" },
        { 36000.007, true, "10h0m00.007s" },
        { std::numeric_limits<double>::quiet_NaN(), true, "0m00.000s" },
        { std::numeric_limits<double>::infinity(), false, "0m00s" },
    };

    // One labeller serves all cases, so later lookups run against caches already filled by earlier
    // ones, such as 59.9996 without and then with milliseconds.
    vesk::DataViewRuler::TimeLabeller labeller;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.seconds, 4) + (c.withMilliseconds ? " with ms" : " without ms"));
        EXPECT_EQ (vesk::DataViewRuler::TimeLabeller::formatTime (c.seconds, c.withMilliseconds), c.expected);
        // Asked twice: once formatted, once from the cache.
        EXPECT_EQ (labeller.getLabel (c.seconds, c.withMilliseconds), c.expected);
        EXPECT_EQ (labeller.getLabel (c.seconds, c.withMilliseconds), c.expected);
    }

    // One millisecond key, two caches: the flag is not mixed up between them.
    EXPECT_EQ (labeller.getLabel (1.0, true), "0m01.000s");
    EXPECT_EQ (labeller.getLabel (1.0, false), "0m01s");
    // Emptying the caches may cost a new formatting but must not change the label.
    labeller.clearLabelCaches();
    EXPECT_EQ (labeller.getLabel (1.0, false), "0m01s");
}

TEST (DataViewRulerTimeLabeller, ChoosesTheSmallestStepThatFitsAndItsDecimals)
{
    struct Case
    {
        double length;
        int maxTicks;
        double step;
        int decimals;
    };

    // A step fits when length / step is at most maxTicks, and equality counts: 10 s in 10 ticks
    // gives 1 s. For 0.51 s in 5 ticks, a step of 0.1 would need 5.1, so the choice moves up to 1
    // s. 250 s in 10 ticks needs at least 25 s each and gets 30. The decimals follow the step:
    // none from 1 s up, one for 0.1, three for 0.01 and 0.001.
    const Case cases[] = {
        { 10.0, 10, 1.0, 0 },       { 0.05, 10, 0.01, 3 },      { 100000.0, 10, 60000.0, 0 }, { 0.005, 10, 0.001, 3 },
        { 0.5, 10, 0.1, 1 },        { 0.51, 5, 1.0, 0 },        { 600.0, 10, 60.0, 0 },       { 250.0, 10, 30.0, 0 },
        { 60000.0, 10, 6000.0, 0 }, { 6.0e6, 10, 600000.0, 0 },
    };

    vesk::DataViewRuler::TimeLabeller labeller;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.length) + " s in " + juce::String (c.maxTicks) + " ticks");
        EXPECT_DOUBLE_EQ (labeller.chooseStep (c.length, c.maxTicks), c.step);
        // The decimals describe the step chosen last, so they are read after chooseStep.
        EXPECT_EQ (labeller.getLabelDecimals(), c.decimals);
    }
}

TEST (DataViewRulerTimeLabeller, StepSearchEndsForLengthsThatNoStepFits)
{
    vesk::DataViewRuler::TimeLabeller labeller;
    // This leaves the decimals at 3, so the 0 expected below proves that a search without a
    // fitting step resets them.
    labeller.chooseStep (0.05, 10);

    // Infinity exceeds every finite limit and NaN fails every comparison, so a search that only
    // waits for a fit would not end.
    for (const auto length : { std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() })
    {
        EXPECT_TRUE (std::isfinite (labeller.chooseStep (length, 10)));
        EXPECT_EQ (labeller.getLabelDecimals(), 0);
    }

    // No positive step can bring the tick count down to zero or below, so these limits too must
    // end the search by another way.
    EXPECT_TRUE (std::isfinite (labeller.chooseStep (10.0, 0)));
    EXPECT_TRUE (std::isfinite (labeller.chooseStep (10.0, -3)));
}

//==============================================================================
TEST_F (DataViewRulerTest, AsksItsSourceForTheVisibleRangeAtItsWidth)
{
    // Setting the size in the fixture was enough for a first request; no test code has called
    // updateTicks yet.
    ASSERT_FALSE (source.requests.empty());
    EXPECT_EQ (source.requests.back().width, 1000);

    source.ticks = ticksOf ({ { 12.0, true, "a" } });
    // Changing the range makes the ruler ask again by itself, with start 30 and length 45 - 30 =
    // 15.
    controller.setVisibleRange (30.0, 45.0);
    ASSERT_EQ (ruler.getTicks().size(), 1);
    EXPECT_EQ (source.requests.back().width, 1000);
    EXPECT_DOUBLE_EQ (source.requests.back().start, 30.0);
    EXPECT_DOUBLE_EQ (source.requests.back().length, 15.0);

    // Without width the old ticks stay; without a source there are none.
    const auto asked = source.requests.size();
    ruler.setSize (0, 30);
    // With the source's list now empty, the one tick still reported must be the ruler's own
    // earlier copy.
    source.ticks.clear();
    ruler.updateTicks();
    EXPECT_EQ (source.requests.size(), asked);
    EXPECT_EQ (ruler.getTicks().size(), 1);

    ruler.setSize (1000, 30);
    ruler.setTickSource (nullptr);
    EXPECT_TRUE (ruler.getTicks().isEmpty());
}

TEST_F (DataViewRulerTest, HandsEachTickItsPlaceAndTheRoomToTheNextOnes)
{
    source.ticks = ticksOf (
        { { 10.0, true, "10" }, { 11.0, false, {} }, { 12.0, false, {} }, { 15.0, true, "15" }, { 19.0, false, {} } });
    // Changing the source's list does not reach the ruler, so it has to be told to ask again.
    ruler.updateTicks();
    vesk_test::render (ruler);

    struct Expected
    {
        float x, toNextMajor, toNextTick;
    };

    // At 100 px per second from time 10, the tick at 11 lies at pixel 100, with 400 px to the
    // major tick at 15 and 100 px to the one at 12. Where no further tick follows, the room ends
    // at the ruler's right edge: the tick at 19 has 1000 - 900 = 100 px for both.
    const Expected expected[] = {
        { 0, 500, 100 }, { 100, 400, 100 }, { 200, 300, 300 }, { 500, 500, 400 }, { 900, 100, 100 }
    };

    // Must stop the test on a mismatch, since the loop below indexes the expected values by the
    // number of drawn ticks.
    ASSERT_EQ (ruler.drawn.size(), std::size (expected));

    for (size_t i = 0; i < ruler.drawn.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_NEAR (ruler.drawn[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR (ruler.drawn[i].toNextMajor, expected[i].toNextMajor, 1e-3);
        EXPECT_NEAR (ruler.drawn[i].toNextTick, expected[i].toNextTick, 1e-3);
    }

    // Only the major ticks are labelled, across the top two thirds up to the next
    // major tick.
    ASSERT_EQ (ruler.labels.size(), 2u);
    EXPECT_EQ (ruler.labels[0].first, "10");
    EXPECT_EQ (ruler.labels[0].second, juce::Rectangle<float> (0.0f, 0.0f, 500.0f, 0.66f * 30.0f));
    EXPECT_EQ (ruler.labels[1].second, juce::Rectangle<float> (500.0f, 0.0f, 500.0f, 0.66f * 30.0f));

    // The recorder only appends, so the labels of the first render have to go before the second.
    ruler.labels.clear();
    ruler.setOverlay (true);
    vesk_test::render (ruler);
    ASSERT_EQ (ruler.labels.size(), 2u);
    // As an overlay the label keeps its height of 19.8 px but starts 9.9 px lower.
    EXPECT_EQ (ruler.labels[0].second, juce::Rectangle<float> (0.0f, 0.33f * 30.0f, 500.0f, 0.66f * 30.0f));
}

TEST (DataViewRuler, PlacesTicksThroughTheControllersTimeMapping)
{
    StretchingController controller;
    controller.setDataEnd (100.0);
    controller.setVisibleRange (0.0, 40.0);
    FixedTicks source;
    source.ticks = ticksOf ({ { 5.0, true, "5" }, { 10.0, false, {} } });
    RecordingRuler ruler (controller, &source);
    ruler.setSize (400, 20);
    vesk_test::render (ruler);

    ASSERT_EQ (ruler.drawn.size(), 2u);
    EXPECT_NEAR (ruler.drawn[0].x, 100.0f, 1e-3);
    EXPECT_NEAR (ruler.drawn[1].x, 200.0f, 1e-3);
    // The room to the next tick is measured between mapped positions: 200 - 100 px.
    EXPECT_NEAR (ruler.drawn[0].toNextTick, 100.0f, 1e-3);
}

TEST (DataViewRuler, DrawsGridLinesAndLabelsOnItsBackgroundOrOverContent)
{
    vesk::DataViewController controller;
    controller.setDataEnd (10.0);
    controller.setVisibleRange (0.0, 10.0);
    FixedTicks source;
    vesk::DataViewRuler::TimeLabeller labeller;
    // 10 s over 400 px put the major lines at pixels 0 and 200 and the minor ones at 100 and 300,
    // which the pixel checks below rely on.
    source.ticks = ticksOf ({ { 0.0, true, labeller.getLabel (0.0, false) },
                              { 2.5, false, {} },
                              { 5.0, true, labeller.getLabel (5.0, false) },
                              { 7.5, false, {} } });
    vesk::DataViewRuler ruler (controller, &source);
    ruler.setColour (vesk::DataViewColourIds::rulerTextColourId, textColour);
    ruler.setColour (vesk::DataViewColourIds::rulerBackgroundColourId, backgroundColour);
    ruler.setColour (vesk::DataViewColourIds::backgroundColourId, juce::Colours::black);
    ruler.setSize (400, 30);
    auto image = vesk_test::render (ruler);

    // The grid colours are expected as blended over the background, not as their plain values.
    const auto onBackground = [&] (juce::Colour c) { return backgroundColour.overlaidWith (c); };
    // A major line runs from the top, a minor one only through the lowest third.
    EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (200, 1), onBackground (vesk::gridLineColour)));
    EXPECT_EQ (image.getPixelAt (100, 1), backgroundColour);
    EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (100, 28), onBackground (vesk::faintGridLineColour)));
    EXPECT_EQ (image.getPixelAt (150, 28), backgroundColour);

    // True if any pixel in the area is close to the yellow text colour. The limits leave room for
    // softened glyph edges, so the check does not depend on exact glyph shapes.
    const auto hasText = [&] (juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getGreen() > 0x80 && image.getPixelAt (x, y).getBlue() < 0x60)
                    return true;
        return false;
    };

    EXPECT_TRUE (hasText ({ 3, 2, 60, 16 }));
    EXPECT_TRUE (hasText ({ 203, 2, 60, 16 }));
    // This area lies between the two labels and includes the minor line at 100, so it also shows
    // that a grid line is not taken for text.
    EXPECT_FALSE (hasText ({ 60, 0, 130, 30 }));

    // Over other content: nothing but the labels on their translucent backdrops,
    // a third lower.
    ruler.setOverlay (true);
    image = vesk_test::render (ruler);
    // Both the minor line's place and the empty background must now be fully transparent, so that
    // the content below shows through.
    EXPECT_EQ (image.getPixelAt (100, 28).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (150, 5).getAlpha(), 0);
    // The backdrop starts at 0.33 * 30 = 9.9 px, so row 12 lies within it and row 5 above it.
    EXPECT_TRUE (vesk_test::sameColour (image.getPixelAt (1, 12), juce::Colours::black.withAlpha (0.7f)));
    EXPECT_EQ (image.getPixelAt (1, 5).getAlpha(), 0);
    EXPECT_TRUE (hasText ({ 3, 12, 60, 16 }));
}

TEST (DataViewRuler, PaintsOnlyItsBackgroundWithoutAVisibleLength)
{
    vesk::DataViewController controller;
    // A reversed data range skips the length limits, so the window can close up.
    controller.setDataStart (5.0);
    controller.setDataEnd (2.0);
    controller.setVisibleRange (5.0, 5.0);
    ASSERT_EQ (controller.getVisibleLength(), 0.0);

    FixedTicks source;
    // The source offers a tick right at the window's start, so an empty record means that the
    // ruler declined to draw it. Placing it would need a division by the zero length.
    source.ticks = ticksOf ({ { 5.0, true, "x" } });
    RecordingRuler ruler (controller, &source);
    ruler.setSize (100, 20);
    vesk_test::render (ruler);
    EXPECT_TRUE (ruler.drawn.empty());
}

//==============================================================================
TEST_F (DataViewRulerTest, DragPansByPixelsAndZoomsBeyondTheDeadZone)
{
    struct Case
    {
        const char* name;
        float dx, dy;
        double proportion; // expected zoom proportion; 0 when unchanged
        Range expected;
    };

    // The first 40 px of vertical movement do nothing, so 50 px count as 10 steps of a factor
    // 1.04. Up gives about 1.48 * 0.1 = 0.148, where 0.1 is the starting 10 s of 100 s. The power
    // is taken in float on purpose of the tight 1e-12 comparison: 1.04f and 1.04 differ by more
    // than that.
    const auto up50 = (double) std::pow (1.04f, 10.0f) * 0.1;
    const auto down50 = (double) std::pow (1.04f, -10.0f) * 0.1;

    // The window is 100 * proportion seconds long. Zooming about pixel 500 leaves half of it on
    // each side of time 15, so up50 gives about 7.6 to 22.4. With a further 100 px to the right,
    // time 15 has to lie at pixel 600, which leaves 60% before it and 40% after it, about 6.12 to
    // 20.92.
    const Case cases[] = {
        { "right 100 px shows 1 s earlier", 100.0f, 0.0f, 0.0, { 9.0, 19.0 } },
        { "left 250 px", -250.0f, 0.0f, 0.0, { 12.5, 22.5 } },
        { "up 39 px does not zoom", 0.0f, -39.0f, 0.0, { 10.0, 20.0 } },
        { "down 39 px does not zoom", 0.0f, 39.0f, 0.0, { 10.0, 20.0 } },
        // The grabbed time (15, at pixel 500) stays under the mouse.
        { "up 50 px zooms out", 0.0f, -50.0f, up50, { 15.0 - 50.0 * up50, 15.0 + 50.0 * up50 } },
        { "down 50 px zooms in", 0.0f, 50.0f, down50, { 15.0 - 50.0 * down50, 15.0 + 50.0 * down50 } },
        { "up 50 px and right 100 px", 100.0f, -50.0f, up50, { 15.0 - 60.0 * up50, 15.0 + 40.0 * up50 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from the same window; without this the drags would add up.
        controller.setVisibleRange (10.0, 20.0);
        drag (ruler, c.dx, c.dy);

        if (c.proportion > 0.0)
        {
            EXPECT_NEAR (controller.getZoomProportion(), c.proportion, 1e-12);
        }

        expectRange (controller.getVisibleRange(), c.expected);
    }
}

TEST_F (DataViewRulerTest, ZoomingOutStopsAtElevenTenthsOfTheData)
{
    // The margin lets the window reach beyond the data end at 100, which an end of 110 needs.
    controller.setMarginAfter (1.0);
    controller.setVisibleRange (0.0, 100.0);
    // 200 px up are 160 steps, far more than the limit allows. The press at pixel 0 grabs time 0,
    // which stays at the left edge, so all the growth appears at the end.
    drag (ruler, 0.0f, -200.0f, { 0.0f, 15.0f });
    expectRange (controller.getVisibleRange(), { 0.0, 110.0 });
    // A huge number of steps inwards is expected to underflow to zero, not to turn into NaN.
    EXPECT_DOUBLE_EQ (ruler.zoomForSteps (-100000), 0.0);
}

TEST_F (DataViewRulerTest, EachDragIsOneUndoableStep)
{
    drag (ruler, 100.0f, 0.0f);
    expectRange (controller.getVisibleRange(), { 9.0, 19.0 });
    drag (ruler, 0.0f, -50.0f);
    // Kept to compare with the range after both steps have been undone and redone.
    const auto zoomed = controller.getVisibleRange();

    // The count is 1, not 2, because the second drag opened its own transaction instead of joining
    // the first.
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 1);
    EXPECT_EQ (undo.getUndoDescription(), "Mouse move or zoom");

    ASSERT_TRUE (undo.undo());
    expectRange (controller.getVisibleRange(), { 9.0, 19.0 });
    ASSERT_TRUE (undo.undo());
    expectRange (controller.getVisibleRange(), { 10.0, 20.0 });
    // Two undos empty the history, so the range set in the fixture was not recorded as a step.
    EXPECT_FALSE (undo.canUndo());

    ASSERT_TRUE (undo.redo());
    ASSERT_TRUE (undo.redo());
    expectRange (controller.getVisibleRange(), zoomed);
}

TEST_F (DataViewRulerTest, ADragBackToItsStartRecordsNothing)
{
    const juce::Point<float> down (500.0f, 15.0f);
    ruler.mouseDown (mouseAt (ruler, down, down));
    // This moves 200 px to the right and 75 px up, past the dead zone, so both the pan and the
    // zoom have to be taken back by the return.
    ruler.mouseDrag (mouseAt (ruler, { 700.0f, -60.0f }, down));
    EXPECT_NE (controller.getVisibleRange(), Range (10.0, 20.0));
    ruler.mouseDrag (mouseAt (ruler, down, down));
    ruler.mouseUp (mouseAt (ruler, down, down));

    expectRange (controller.getVisibleRange(), { 10.0, 20.0 });
    EXPECT_FALSE (undo.canUndo());

    // A press and release without a drag records nothing either.
    ruler.mouseDown (mouseAt (ruler, down, down));
    ruler.mouseUp (mouseAt (ruler, down, down));
    EXPECT_FALSE (undo.canUndo());
}

TEST (DataViewRuler, DragsWithoutUndoManagerOrWidth)
{
    vesk::DataViewController controller;
    controller.setDataEnd (100.0);
    controller.setVisibleRange (10.0, 20.0);
    // Neither a tick source nor an undo manager is given here, and dragging must still work
    // without them.
    vesk::DataViewRuler ruler (controller);
    ruler.setSize (1000, 30);

    drag (ruler, 100.0f, 0.0f);
    expectRange (controller.getVisibleRange(), { 9.0, 19.0 });

    // Without width the drag zooms about the window's start and stays finite.
    ruler.setSize (0, 30);
    // The 50 px down pass the dead zone, so the zoom code runs while there is no width to turn
    // pixels into time.
    drag (ruler, 100.0f, 50.0f, { 0.0f, 15.0f });
    EXPECT_TRUE (std::isfinite (controller.getVisibleStart()));
    EXPECT_DOUBLE_EQ (controller.getVisibleStart(), 9.0);
}

TEST (DataViewRuler, UndoAfterTheControllerIsGoneFailsHarmlessly)
{
    // Declared outside the block so that it outlives the controller and still holds the step
    // recorded by the drag.
    juce::UndoManager undo;
    {
        vesk::DataViewController controller (&undo);
        controller.setDataEnd (100.0);
        controller.setVisibleRange (10.0, 20.0);
        vesk::DataViewRuler ruler (controller);
        ruler.setSize (1000, 30);
        drag (ruler, 100.0f, 0.0f);
        // Without a recorded step the final checks would pass for the wrong reason.
        ASSERT_TRUE (undo.canUndo());
    }

    // The step fails, so the undo manager drops its history.
    undo.undo();
    EXPECT_FALSE (undo.canUndo());
    EXPECT_FALSE (undo.canRedo());
}

TEST (DataViewRuler, LeavesTheControllerWhenDestroyed)
{
    vesk::DataViewController controller;
    // Outlives the ruler, so its request count can still be read after the ruler is gone.
    FixedTicks source;
    {
        vesk::DataViewRuler ruler (controller, &source);
        // The controller now holds a pointer to the ruler, which would dangle after the block if
        // the ruler did not withdraw it.
        controller.setRuler (&ruler);
        ruler.setSize (100, 20);
    }

    EXPECT_EQ (controller.getRuler(), nullptr);
    const auto asked = source.requests.size();
    // A data change would normally reach an attached ruler and lead to a new request; an unchanged
    // count shows that nothing is still listening.
    controller.setDataEnd (50.0);
    EXPECT_EQ (source.requests.size(), asked);
}
