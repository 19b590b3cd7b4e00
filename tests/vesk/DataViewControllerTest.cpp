/*
 * Exercises vesk::DataViewController: its visible window, allowed range, cursor following,
 * snapping and selection. The range and cursor tables build a fresh controller per row and attach
 * a Recorder just before the operation, so only that operation's notifications are counted.
 * Recorder logs one letter per callback in order of arrival, which lets a test check both how
 * often and in what order listeners were told. The data range has to be widened before a window is
 * placed, because the window is bounded by the data at the moment it is set.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{
using Range = juce::Range<double>;

/** Lets a test follow a cursor without a cursor set. */
struct Controller : vesk::DataViewController
{
    // Assigns the id directly, so nothing is notified and the window does not jump, unlike with
    // setFollowedCursor.
    void follow (int cursorId) { followedCursor = cursorId; }
};

// Registers itself for exactly its own lifetime, so it has to be declared after the controller and
// be destroyed before it. Each callback appends one letter to events: r for the range, s for the
// selection, f for the followed cursor.
struct Recorder : vesk::DataViewController::Listener
{
    explicit Recorder (vesk::DataViewController& c) : controller (c) { controller.addListener (this); }
    ~Recorder() override { controller.removeListener (this); }

    void visibleRangeChanged() override
    {
        // Read inside the callback, so a notification sent before the new range was stored would
        // leave a stale last entry here.
        ranges.push_back (controller.getVisibleRange());
        events += "r";
    }
    void selectionChanged() override { events += "s"; }
    void followedCursorChanged() override
    {
        events += "f";
        followedSeen = controller.getFollowedCursor();
    }

    int count (char c) const { return (int) std::count (events.begin(), events.end(), c); }

    vesk::DataViewController& controller;
    std::vector<Range> ranges;
    std::string events;
    int followedSeen = 0;
};

// Answers with the queried time plus a fixed offset, so the offset is also the distance that
// snap() weighs.
struct Candidate : vesk::DataViewSnapLocationProvider
{
    Candidate (double offsetToUse, bool foundToUse = true) : offset (offsetToUse), found (foundToUse) {}

    Location getSnapLocation (double time, int flags) override
    {
        ++calls;
        lastFlags = flags;
        return { found, time + offset };
    }

    double offset;
    bool found;
    int calls = 0;
    int lastFlags = -1;
};

// Compares with a tolerance because the edges come from floating-point arithmetic. Each message
// prints the other edge, so one failure shows the whole range.
void expectRange (Range actual, Range expected)
{
    EXPECT_NEAR (actual.getStart(), expected.getStart(), 1e-9) << "end " << actual.getEnd();
    EXPECT_NEAR (actual.getEnd(), expected.getEnd(), 1e-9) << "start " << actual.getStart();
}

/** Data (0, 100), window (10, 20). */
void hundredSeconds (vesk::DataViewController& c)
{
    // The data end goes first: with the default data (0, 1) a window at (10, 20) would be pushed
    // back. A listener already attached hears two range changes, one from each call.
    c.setDataEnd (100.0);
    c.setVisibleRange (10.0, 20.0);
}
} // namespace

TEST (DataViewController, StartsWithUnitRangesAndNothingSelectedOrFollowed)
{
    vesk::DataViewController c;
    expectRange (c.getVisibleRange(), { 0.0, 1.0 });
    EXPECT_EQ (c.getDataStart(), 0.0);
    EXPECT_EQ (c.getDataEnd(), 1.0);
    EXPECT_EQ (c.getZoomProportion(), 1.0);
    // Following nothing is the smallest int, which leaves 0 and small negative numbers free as
    // cursor ids.
    EXPECT_EQ (c.getFollowedCursor(), std::numeric_limits<int>::min());
    EXPECT_FALSE (c.getSelection().hasSelection());
    EXPECT_EQ (c.getUndoManager(), nullptr);
    EXPECT_TRUE (c.isSnappingActive());

    juce::UndoManager undo;
    vesk::DataViewController withUndo (&undo);
    EXPECT_EQ (withUndo.getUndoManager(), &undo);
}

TEST (DataViewController, RangeOperationsConstrainAndNotifyOnlyOnChange)
{
    using Setup = std::function<void (vesk::DataViewController&)>;
    const Setup none = [] (vesk::DataViewController&) {};

    struct Case
    {
        const char* name;
        Setup setup;
        Setup operation;
        // Zooming in from (0, 10) takes 15 percent of 10 off each side, giving (1.5, 8.5). From
        // (0, 1.2) that would leave 0.84, so the window gets the minimum length 1 around its
        // centre 0.6, giving (0.1, 1.1). Zooming out from (10, 20) adds 3 a side, giving (7, 23).
        Range expected;
        // A pan changes both edges and sends two, widening changes one edge and sends one, and a
        // new data end sends one even if the window stays put.
        int notifications;
    };

    // A window that would leave the allowed range is shifted back with its length kept: centring
    // (10, 20) on 2 asks for (-3, 7) and gives (0, 10). Time 20 at pixel 50 of 100, with 10 s
    // shown, puts the start 5 s earlier, at 15. A margin of 20 px in a 200 px view leaves 180 px
    // for 10 s, so it is worth 20 * 10 / 180 = 10 / 9 s.
    const Case cases[] = {
        { "window beyond data is pushed back", none, [] (auto& c) { c.setVisibleRange (2.0, 3.0); }, { 0.0, 1.0 }, 0 },
        { "window in data", hundredSeconds, [] (auto& c) { c.setVisibleRange (Range (30.0, 35.0)); }, { 30.0, 35.0 }, 1 },
        { "reversed window gets the minimum length", hundredSeconds, [] (auto& c) { c.setVisibleRange (50.0, 40.0); }, { 50.0, 51.0 }, 1 },
        { "too long a window becomes the data", hundredSeconds, [] (auto& c) { c.setVisibleRange (-10.0, 300.0); }, { 0.0, 100.0 }, 1 },
        { "zoom in by 15 percent a side",
          [] (auto& c) { c.setDataEnd (100.0); c.setVisibleRange (0.0, 10.0); },
          [] (auto& c) { c.zoomIn(); }, { 1.5, 8.5 }, 1 },
        { "zoom in stops at the minimum",
          [] (auto& c) { c.setDataEnd (100.0); c.setVisibleRange (0.0, 1.2); },
          [] (auto& c) { c.zoomIn(); }, { 0.1, 1.1 }, 1 },
        { "zoom in at the minimum does nothing",
          [] (auto& c) { c.setDataEnd (100.0); c.setVisibleRange (5.0, 6.0); },
          [] (auto& c) { c.zoomIn(); }, { 5.0, 6.0 }, 0 },
        { "zoom out by 30 percent a side", hundredSeconds, [] (auto& c) { c.zoomOut(); }, { 7.0, 23.0 }, 1 },
        { "zoom out past the data", [] (auto& c) { c.setDataEnd (100.0); c.zoomToFit(); },
          [] (auto& c) { c.zoomOut(); }, { 0.0, 100.0 }, 0 },
        { "zoom to fit with a margin after",
          [] (auto& c) { hundredSeconds (c); c.setMarginAfter (0.5); },
          [] (auto& c) { c.zoomToFit(); }, { 0.0, 150.0 }, 1 },
        { "zoom proportion keeps the start", hundredSeconds, [] (auto& c) { c.setZoomProportion (0.5); }, { 10.0, 60.0 }, 1 },
        { "tiny zoom proportion gives the minimum length", hundredSeconds,
          [] (auto& c) { c.setZoomProportion (1e-9); }, { 10.0, 11.0 }, 1 },
        { "time at pixel", [] (auto& c) { c.setDataEnd (100.0); c.setVisibleRange (0.0, 10.0); },
          [] (auto& c) { c.setTimeAtPixel (100, 50.0, 20.0); }, { 15.0, 25.0 }, 1 },
        { "time at pixel of a view without width", hundredSeconds,
          [] (auto& c) { c.setTimeAtPixel (0, 50.0, 20.0); }, { 10.0, 20.0 }, 0 },
        { "centre", hundredSeconds, [] (auto& c) { c.centreOn (50.0); }, { 45.0, 55.0 }, 1 },
        { "centre near the start", hundredSeconds, [] (auto& c) { c.centreOn (2.0); }, { 0.0, 10.0 }, 1 },
        { "centre and length", hundredSeconds, [] (auto& c) { c.setVisibleCentreAndLength (50.0, 4.0); }, { 48.0, 52.0 }, 1 },
        { "from data start with pixel margin",
          [] (auto& c) { c.setDataEnd (100.0); c.setMarginPixels (20); c.setViewWidthPixels (200); },
          [] (auto& c) { c.showFromDataStartTo (10.0); }, { -10.0 / 9.0, 10.0 }, 1 },
        { "from data start with margin before",
          [] (auto& c) { c.setDataEnd (100.0); c.setMarginBefore (0.1); },
          [] (auto& c) { c.showFromDataStartTo (10.0); }, { -10.0, 10.0 }, 1 },
        { "pixel margin bounds the window",
          [] (auto& c) { c.setDataEnd (100.0); c.setMarginPixels (10); c.setViewWidthPixels (100); },
          [] (auto& c) { c.setVisibleRange (-20.0, 30.0); }, { -5.0, 45.0 }, 1 },
        { "visible start limited to the data", hundredSeconds, [] (auto& c) { c.setVisibleStart (-5.0); }, { 0.0, 20.0 }, 1 },
        { "visible start keeps the minimum length", hundredSeconds, [] (auto& c) { c.setVisibleStart (19.5); }, { 19.0, 20.0 }, 1 },
        { "visible end limited to the data", hundredSeconds, [] (auto& c) { c.setVisibleEnd (200.0); }, { 10.0, 100.0 }, 1 },
        { "pan towards start", hundredSeconds, [] (auto& c) { c.nudgeVisibleRange (true, 0.1, false); }, { 9.0, 19.0 }, 2 },
        { "widen towards start", hundredSeconds, [] (auto& c) { c.nudgeVisibleRange (true, 0.1, true); }, { 9.0, 20.0 }, 1 },
        { "pan towards end", hundredSeconds, [] (auto& c) { c.nudgeVisibleRange (false, 0.1, false); }, { 11.0, 21.0 }, 2 },
        { "pan at the data end", [] (auto& c) { c.setDataEnd (100.0); c.setVisibleRange (90.0, 100.0); },
          [] (auto& c) { c.nudgeVisibleRange (false, 0.1, false); }, { 90.0, 100.0 }, 0 },
        { "maximum length", hundredSeconds, [] (auto& c) { c.setMaximumVisibleLength (5.0); }, { 10.0, 15.0 }, 1 },
        { "minimum length only stored", hundredSeconds, [] (auto& c) { c.setMinimumVisibleLength (50.0); }, { 10.0, 20.0 }, 0 },
        { "shorter data shrinks the window", hundredSeconds, [] (auto& c) { c.setDataEnd (5.0); }, { 0.0, 5.0 }, 1 },
        { "data change alone notifies", hundredSeconds, [] (auto& c) { c.setDataEnd (50.0); }, { 10.0, 20.0 }, 1 },
        { "reversed data still bounds the window", hundredSeconds, [] (auto& c) { c.setDataStart (200.0); }, { 200.0, 210.0 }, 1 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Controller c;
        tc.setup (c);
        Recorder recorder (c);
        tc.operation (c);
        expectRange (c.getVisibleRange(), tc.expected);
        EXPECT_EQ (recorder.count ('r'), tc.notifications);

        // Rows that expect no notification leave the list empty, and back() on an empty vector is
        // undefined.
        if (! recorder.ranges.empty())
            expectRange (recorder.ranges.back(), c.getVisibleRange()); // listeners see the new state
    }
}

TEST (DataViewController, ZoomProportionAndAllowedRange)
{
    vesk::DataViewController c;
    hundredSeconds (c);
    EXPECT_DOUBLE_EQ (c.getZoomProportion(), 0.1);

    c.setDataEnd (0.0); // zero length: the proportion cannot divide by it
    EXPECT_EQ (c.getZoomProportion(), 1.0);

    vesk::DataViewController margins;
    margins.setDataEnd (100.0);
    // Margins are fractions of the data length: 0.2 of 100 allows 20 s before the start, 0.1
    // allows 10 s after the end.
    margins.setMarginBefore (0.2);
    margins.setMarginAfter (0.1);
    expectRange (margins.getAllowedRange(), { -20.0, 110.0 });
    margins.setMarginPixels (10);
    {
        SCOPED_TRACE ("a pixel margin needs a view width");
        expectRange (margins.getAllowedRange(), { -20.0, 110.0 });
    }
    // With a width known, the pixel margin takes over from both fractions. Its length in seconds
    // depends on the shown range: 10 of 100 px with 50 s shown is 5 s on each side.
    margins.setViewWidthPixels (100);
    margins.setVisibleRange (0.0, 50.0);
    expectRange (margins.getAllowedRange(), { -5.0, 105.0 });
}

TEST (DataViewController, ListenersAreAddedOnceAndRemoved)
{
    vesk::DataViewController c;
    Recorder recorder (c);
    // A second registration of the same listener has to be ignored. Were it kept, the two changes
    // in hundredSeconds would be counted four times in all.
    c.addListener (&recorder);
    c.addListener (nullptr);
    hundredSeconds (c);
    EXPECT_EQ (recorder.count ('r'), 2);

    c.removeListener (&recorder);
    c.setVisibleRange (30.0, 40.0);
    EXPECT_EQ (recorder.count ('r'), 2);
    c.addListener (&recorder); // the recorder's destructor removes it again
}

TEST (DataViewController, FollowedCursorDragsTheWindowAlong)
{
    struct Case
    {
        const char* name;
        Range window;
        int cursor;
        double time;
        Range expected;
        int notifications;
    };

    // A followed cursor that leaves the window pulls it along and lands at 90 percent of its
    // length: 12 - 9 = 3 gives (3, 13), and going backwards 20 gives (11, 21). The end is
    // exclusive, so 10.0 in (0, 10) already counts as outside. Near the data start 3 - 9 = -6 is
    // pushed back to 0.
    const Case cases[] = {
        { "past the end", { 0.0, 10.0 }, 7, 12.0, { 3.0, 13.0 }, 2 },
        { "exactly at the end", { 0.0, 10.0 }, 7, 10.0, { 1.0, 11.0 }, 2 },
        { "before the start", { 50.0, 60.0 }, 7, 20.0, { 11.0, 21.0 }, 2 },
        { "near the data start", { 50.0, 60.0 }, 7, 3.0, { 0.0, 10.0 }, 2 },
        { "inside the window", { 0.0, 10.0 }, 7, 5.0, { 0.0, 10.0 }, 0 },
        { "another cursor", { 0.0, 10.0 }, 8, 12.0, { 0.0, 10.0 }, 0 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Controller c;
        c.setDataEnd (100.0);
        c.setVisibleRange (tc.window);
        c.follow (7);
        Recorder recorder (c);
        c.followPosition (tc.cursor, tc.time);
        expectRange (c.getVisibleRange(), tc.expected);
        EXPECT_EQ (recorder.count ('r'), tc.notifications);
    }

    // The id passed equals the stored value for no cursor, so a bare comparison of ids would match
    // and move the window to (41, 51).
    Controller none;
    none.setDataEnd (100.0);
    none.setVisibleRange (0.0, 10.0);
    none.followPosition (vesk::DataViewController::noFollowedCursor, 50.0);
    SCOPED_TRACE ("no cursor is followed");
    expectRange (none.getVisibleRange(), { 0.0, 10.0 });
}

TEST (DataViewController, SetFollowedCursorJumpsToTheCursorOnce)
{
    struct Case
    {
        const char* name;
        int cursor;
        // A negative time means that the cursor is not created beforehand, so setFollowedCursor
        // meets an id the set lacks.
        double cursorTime;
        Range expected;
        int rangeNotifications;
    };

    // Moving notifies from followPosition twice and once more for the whole call.
    const Case cases[] = {
        { "outside the window", 5, 12.0, { 3.0, 13.0 }, 3 },
        { "inside the window", 5, 4.0, { 0.0, 10.0 }, 0 },
        { "a cursor the set lacks starts at 0", 9, -1.0, { 0.0, 10.0 }, 0 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        vesk::DataViewController c;
        c.setDataEnd (100.0);
        c.setVisibleRange (0.0, 10.0);
        vesk::DataViewCursors cursors (c);

        if (tc.cursorTime >= 0.0)
            cursors.getCursor (tc.cursor).setTime (tc.cursorTime, 0);

        Recorder recorder (c);
        c.setFollowedCursor (cursors, tc.cursor);
        EXPECT_EQ (c.getFollowedCursor(), tc.cursor);
        EXPECT_EQ (recorder.followedSeen, tc.cursor);
        EXPECT_EQ (recorder.count ('f'), 1);
        EXPECT_TRUE (cursors.hasCursor (tc.cursor));
        expectRange (c.getVisibleRange(), tc.expected);
        EXPECT_EQ (recorder.count ('r'), tc.rangeNotifications);

        c.setFollowedCursor (cursors, tc.cursor);
        EXPECT_EQ (recorder.count ('f'), 1) << "following the same cursor again does nothing";

        // The cursor is now followed live: 50 lies outside the window in each row, and 50 - 9 = 41
        // becomes its start.
        cursors.getCursor (tc.cursor).setTime (50.0, 0);
        expectRange (c.getVisibleRange(), { 41.0, 51.0 });
    }
}

// Operations marked as stopping end the following, or the next cursor move outside the window
// would pull it away again.
TEST (DataViewController, NavigationStopsFollowingBeforeTheRangeChanges)
{
    using Op = std::function<void (vesk::DataViewController&)>;

    struct Case
    {
        const char* name;
        Op operation;
        bool stops;
    };

    const Case cases[] = {
        { "centreOn", [] (auto& c) { c.centreOn (50.0); }, true },
        { "setVisibleCentreAndLength", [] (auto& c) { c.setVisibleCentreAndLength (50.0, 5.0); }, true },
        { "setTimeAtPixel", [] (auto& c) { c.setTimeAtPixel (100, 0.0, 30.0); }, true },
        { "zoomIn", [] (auto& c) { c.zoomIn(); }, true },
        { "zoomToSelection",
          [] (auto& c)
          {
              Range r (30.0, 40.0);
              c.getSelection().setRange (r, true);
              EXPECT_TRUE (c.zoomToSelection());
          },
          true },
        { "zoomOut", [] (auto& c) { c.zoomOut(); }, false },
        { "setVisibleRange", [] (auto& c) { c.setVisibleRange (30.0, 40.0); }, false },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Controller c;
        hundredSeconds (c);
        c.follow (3);
        Recorder recorder (c);
        tc.operation (c);

        if (tc.stops)
        {
            EXPECT_EQ (c.getFollowedCursor(), vesk::DataViewController::noFollowedCursor);
            EXPECT_EQ (recorder.followedSeen, vesk::DataViewController::noFollowedCursor);
            // The first letter other than s must be f. For zoomToSelection the log starts with s
            // from setRange, then f, then the range changes, so both searches give 1.
            EXPECT_EQ (recorder.events.find ('f'), recorder.events.find_first_not_of ('s'));
            EXPECT_EQ (recorder.count ('f'), 1);
        }
        else
        {
            EXPECT_EQ (c.getFollowedCursor(), 3);
            EXPECT_EQ (recorder.count ('f'), 0);
        }
    }

    Controller idle;
    hundredSeconds (idle);
    Recorder recorder (idle);
    idle.centreOn (50.0);
    EXPECT_EQ (recorder.count ('f'), 0) << "nothing was followed";
}

TEST (DataViewController, SnapPicksTheNearestEnabledCandidateWithinTolerance)
{
    struct Case
    {
        const char* name;
        std::vector<double> offsets;
        std::vector<bool> enabled;
        double expected;
    };

    // Queries ask for 2.0 with a tolerance of 0.5, and a distance of exactly 0.5 still counts. On
    // a tie the first provider added wins, so swapping the offsets 0.5 and -0.5 turns 2.5 into
    // 1.5.
    const Case cases[] = {
        { "equally near: the first wins", { 0.5, -0.5 }, { true, true }, 2.5 },
        { "equally near, other order", { -0.5, 0.5 }, { true, true }, 1.5 },
        { "the nearer wins", { 0.3, -0.1 }, { true, true }, 1.9 },
        { "beyond the tolerance", { 0.6 }, { true }, 2.0 },
        { "disabled provider skipped", { 0.1, 0.3 }, { false, true }, 2.3 },
        { "no provider", {}, {}, 2.0 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        vesk::DataViewController c;
        c.setDataEnd (100.0);
        c.setVisibleRange (0.0, 10.0);
        ASSERT_DOUBLE_EQ (c.getSnapTolerance(), 0.5);

        std::vector<std::unique_ptr<Candidate>> providers;

        for (size_t i = 0; i < tc.offsets.size(); ++i)
        {
            providers.push_back (std::make_unique<Candidate> (tc.offsets[i]));
            providers.back()->enabled = tc.enabled[i];
            c.addSnapLocationProvider (providers.back().get());
        }

        EXPECT_DOUBLE_EQ (c.snap (2.0, 0), tc.expected);
    }
}

TEST (DataViewController, SnapSkipsDeadRemovedAndDuplicateProvidersAndObeysTheToggle)
{
    struct ZeroTolerance : vesk::DataViewController
    {
        // Zero switches the distance limit off instead of demanding an exact hit.
        double getSnapTolerance() override { return 0.0; }
    };

    ZeroTolerance c;
    c.setDataEnd (100.0);
    c.setVisibleRange (0.0, 10.0);

    // The provider named missing is nearer (0.1 against 7.0) but reports no location, so a result
    // of 2.1 would mean that the found flag was ignored.
    Candidate far (7.0), missing (0.1, false);
    c.addSnapLocationProvider (&missing);
    c.addSnapLocationProvider (&far);
    c.addSnapLocationProvider (&far);
    EXPECT_DOUBLE_EQ (c.snap (2.0, 4), 9.0) << "no tolerance accepts any distance";
    EXPECT_EQ (far.calls, 1) << "added once";
    EXPECT_EQ (far.lastFlags, 4);

    {
        // Destroyed at the end of this block without being removed. While it lives it is nearer
        // than far, so it wins.
        Candidate dying (0.5);
        c.addSnapLocationProvider (&dying);
        EXPECT_DOUBLE_EQ (c.snap (2.0, 0), 2.5);
    }
    EXPECT_DOUBLE_EQ (c.snap (2.0, 0), 9.0) << "a dead provider is skipped";

    c.setSnapWhenModifierUp (false);
    EXPECT_FALSE (c.isSnappingActive()) << "the toggle key is not held";
    EXPECT_DOUBLE_EQ (c.snap (2.0, 0), 2.0);
    // Snapping goes back on, so that the last check shows the removal and not the toggle.
    c.setSnapWhenModifierUp (true);

    c.removeSnapLocationProvider (&far);
    EXPECT_DOUBLE_EQ (c.snap (2.0, 0), 2.0);
}

namespace
{
/** Data 0..100 shown 0..10, snapping to a quarter grid. The recorder hears the setup too,
    but only selection changes are 's'. */
struct DataViewSelection : ::testing::Test
{
    DataViewSelection()
    {
        c.setDataEnd (100.0);
        c.setVisibleRange (0.0, 10.0);
        c.addSnapLocationProvider (&grid);
    }

    vesk::DataViewController c;
    // Adds 0.25 to the asked time, which is within the tolerance, so an edge set to 4.0 is stored
    // as 4.25.
    Candidate grid { 0.25 };
    Recorder recorder { c };
    vesk::DataViewSelection& selection = c.getSelection();
};
} // namespace

TEST_F (DataViewSelection, EdgesSnapAndStartANewSelectionAtOnePoint)
{
    // With no selection yet, setting one edge places both at the snapped time.
    selection.setEnd (4.0);
    EXPECT_TRUE (selection.hasSelection());
    EXPECT_DOUBLE_EQ (selection.getStart(), 4.25);
    EXPECT_DOUBLE_EQ (selection.getEnd(), 4.25);

    // The start may pass the end. getStart and getEnd keep the edges as they were set, and
    // getOrderedRange sorts them.
    selection.setStart (6.0);
    EXPECT_DOUBLE_EQ (selection.getStart(), 6.25);
    EXPECT_DOUBLE_EQ (selection.getEnd(), 4.25);
    expectRange (selection.getOrderedRange(), { 4.25, 6.25 });
    EXPECT_EQ (recorder.count ('s'), 2);

    // Snapping would turn 6.25 into 6.5, so the unchanged count shows that the stored value is
    // compared before snapping.
    selection.setStart (6.25); // the stored value again
    EXPECT_EQ (recorder.count ('s'), 2);

    expectRange (c.getVisibleRange(), { 0.0, 10.0 });
    EXPECT_TRUE (c.zoomToSelection());
    expectRange (c.getVisibleRange(), { 3.75, 6.75 }); // padded by 5 % of the old length
}

TEST_F (DataViewSelection, RangesAreMappedOrderedAndNotifyOnChange)
{
    EXPECT_FALSE (c.zoomToSelection());

    selection.constrainTime = [] (double t) { return std::round (t); };

    Range r (2.4, 1.0); // juce::Range keeps end >= start: (2.4, 2.4)
    selection.setRange (r, true);
    // Only the end is written back. Setting a juce::Range end below its start pulls the start down
    // too, so 2.4 becomes 2.0 at both ends, whereas wider below keeps its start of 3.6.
    EXPECT_EQ (r, Range (2.0, 2.0)) << "end written back";
    EXPECT_EQ (selection.getStart(), 2.0) << "mapped, not snapped";
    EXPECT_EQ (selection.getEnd(), 2.0);
    EXPECT_EQ (recorder.count ('s'), 1);

    Range wider (3.6, 7.2);
    selection.setRange (wider, true);
    expectRange (selection.getOrderedRange(), { 4.0, 7.0 });
    EXPECT_EQ (wider, Range (3.6, 7.0));
    EXPECT_EQ (recorder.count ('s'), 2);

    Range same (4.2, 6.9);
    selection.setRange (same, true);
    EXPECT_EQ (recorder.count ('s'), 2) << "maps to the stored range";

    selection.setRange (same, false);
    EXPECT_FALSE (selection.hasSelection());
    EXPECT_EQ (recorder.count ('s'), 3);

    // A reversed pair reads ordered, each edge mapped.
    selection.constrainTime = nullptr;
    selection.setStart (9.0);
    selection.setEnd (5.0);
    EXPECT_DOUBLE_EQ (selection.getStart(), 9.25);
    EXPECT_DOUBLE_EQ (selection.getEnd(), 5.25);
    // Installed after the edges were stored, so the mapping has to happen when getOrderedRange
    // reads them: 9.25 and 5.25 give 9 and 5, then sorted.
    selection.constrainTime = [] (double t) { return std::floor (t); };
    expectRange (selection.getOrderedRange(), { 5.0, 9.0 });
}
