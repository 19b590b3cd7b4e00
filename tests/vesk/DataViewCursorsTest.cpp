/*
 * Exercises vesk::DataViewCursors: creation of cursors on demand, the notices sent when one moves,
 * and where a cursor falls in the view. A set works against a controller, and a cursor's setTime
 * first lets that controller drag its window along and then tells the listeners. Recorder captures
 * the window start during the callback, which is how the tests see that order. A reference
 * returned by getCursor can go stale when another cursor is added, so it is fetched again after
 * that.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{
using Cursor = vesk::DataViewCursors::Cursor;

struct Controller : vesk::DataViewController
{
    void follow (int cursorId) { followedCursor = cursorId; }
    /** Places data time t at view time t + offset. */
    double dataToViewTime (double t) override { return t + offset; }
    double offset = 0.0;
};

struct Recorder : vesk::DataViewCursors::Listener
{
    Recorder (vesk::DataViewCursors& s, Controller& c) : set (s), controller (c) { set.addListener (this); }
    ~Recorder() override { set.removeListener (this); }

    void cursorMoved (Cursor& cursor, int sourceTag) override
    {
        // The fields are copied, as the cursor reference is not relied on beyond the callback.
        moves.push_back ({ cursor.id, cursor.time, sourceTag, controller.getVisibleStart() });
    }
    void cursorsChanged() override { ++changes; }

    struct Move
    {
        int id;
        double time;
        int tag;
        double visibleStartSeen;
    };

    vesk::DataViewCursors& set;
    Controller& controller;
    std::vector<Move> moves;
    int changes = 0;
};
} // namespace

TEST (DataViewCursors, MissingCursorsAreAppendedOnceWithDefaults)
{
    Controller c;
    vesk::DataViewCursors set (c);
    Recorder recorder (set, c);

    EXPECT_FALSE (set.hasCursor (3));
    auto& cursor = set.getCursor (3);
    EXPECT_TRUE (set.hasCursor (3));
    EXPECT_EQ (recorder.changes, 1);
    EXPECT_EQ (cursor.id, 3);
    EXPECT_EQ (cursor.time, 0.0);
    EXPECT_EQ (cursor.colour, juce::Colours::white);
    EXPECT_TRUE (cursor.visible);
    EXPECT_EQ (cursor.owner, &set);

    set.getCursor (3);
    EXPECT_EQ (recorder.changes, 1) << "an existing cursor is returned as it is";
    set.getCursor (-1);
    EXPECT_EQ (recorder.changes, 2);
    ASSERT_EQ (set.getCursors().size(), 2u);
    EXPECT_EQ (set.getCursors()[1].id, -1);
}

TEST (DataViewCursors, MovesAreFollowedBeforeListenersHearOfThem)
{
    Controller c;
    c.setDataEnd (100.0);
    c.setVisibleRange (0.0, 10.0);
    vesk::DataViewCursors set (c);
    set.getCursor (1);
    set.getCursor (2); // may move cursor 1, so it is fetched afresh below
    c.follow (1);
    Recorder recorder (set, c);

    set.getCursor (1).setTime (0.0, 5);
    EXPECT_TRUE (recorder.moves.empty()) << "the same time is no move";

    // The window places a followed cursor at 90 percent of its 10 s, so 12 - 9 gives the start of
    // 3 seen by the recorder.
    set.getCursor (1).setTime (12.0, 5);
    ASSERT_EQ (recorder.moves.size(), 1u);
    EXPECT_EQ (recorder.moves[0].id, 1);
    EXPECT_EQ (recorder.moves[0].time, 12.0);
    EXPECT_EQ (recorder.moves[0].tag, 5);
    EXPECT_DOUBLE_EQ (recorder.moves[0].visibleStartSeen, 3.0) << "the window moved first";

    // Listeners hear of this cursor too, although it leaves the window alone.
    set.getCursor (2).setTime (50.0, 0);
    EXPECT_EQ (recorder.moves.size(), 2u);
    EXPECT_DOUBLE_EQ (c.getVisibleStart(), 3.0) << "a cursor that is not followed moves nothing";
}

TEST (DataViewCursors, ListenersAfterOneThatAddsCursorsStillGetALiveCursor)
{
    Controller c;
    c.setDataEnd (100.0);
    vesk::DataViewCursors set (c);
    set.getCursor (0);

    // Listeners run last-added first, so the recorder hears of the move after the grower.
    Recorder recorder (set, c);
    // Adds 63 cursors in the middle of a notification, which can move the stored ones in memory. A
    // set that passed the same reference on to the next listener would then hand it a dangling
    // one.
    struct Grower : vesk::DataViewCursors::Listener
    {
        void cursorMoved (Cursor&, int) override
        {
            for (int i = 1; i < 64; ++i)
                set->getCursor (i);
        }
        void cursorsChanged() override {}
        vesk::DataViewCursors* set = nullptr;
    } grower;
    grower.set = &set;
    set.addListener (&grower);

    set.getCursor (0).setTime (4.0, 0);
    set.removeListener (&grower);

    ASSERT_EQ (recorder.moves.size(), 1u);
    EXPECT_EQ (recorder.moves[0].id, 0);
    EXPECT_EQ (recorder.moves[0].time, 4.0);
    EXPECT_EQ (set.getCursors().size(), 64u);
}

TEST (DataViewCursors, PixelAndInViewFollowTheVisibleRange)
{
    struct Case
    {
        const char* name;
        double time;
        bool visible;
        double offset;
        int x;
        bool inView;
    };

    // 100 px show 10 s from 10 on, so time 15 is at (15 - 10) * 10 = 50, and with offset 2.5 at
    // (17.5 - 10) * 10 = 75. The range is half-open: 10 is in view, 20 is not. A hidden cursor
    // keeps its x but is not in view.
    const Case cases[] = {
        { "middle", 15.0, true, 0.0, 50, true },
        { "visible start", 10.0, true, 0.0, 0, true },
        { "visible end is outside", 20.0, true, 0.0, 100, false },
        { "before the window", 5.0, true, 0.0, -50, false },
        { "hidden", 15.0, false, 0.0, 50, false },
        { "x uses the view mapping", 15.0, true, 2.5, 75, true },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Controller c;
        c.setDataEnd (100.0);
        c.setVisibleRange (10.0, 20.0);
        c.offset = tc.offset;
        vesk::DataViewCursors set (c);
        // Stays valid here because no second cursor is added.
        auto& cursor = set.getCursor (0);
        cursor.setTime (tc.time, 0);
        cursor.visible = tc.visible;
        EXPECT_EQ (cursor.getX (100), tc.x);
        EXPECT_EQ (cursor.isInView(), tc.inView);
    }
}
