/*
 * Drives a track view with synthetic mouse events and checks the selection, the visible window,
 * the cursors, the undo history and the painted pixels that result. TrackFixture sets up 0.1 s per
 * pixel, and its gesture functions turn a list of x positions into drags and a release. The
 * selection lives in the controller, so drags on the track, drags on its two edges and undo steps
 * all meet there, and the tests read it back from there. Further tests record repaint areas and
 * delete the controller or the cursors while something still refers to them.
 */
#include "DataViewTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Range = juce::Range<double>;
using vesk::DataTrackView;
using vesk_test::mouseAt;

// A neutral colour: red and green are equal, so a coloured cursor line shows up as a difference
// between the two. It is also opaque, which the test of the edges' stacking order relies on.
const auto grey = juce::Colour (0xff808080);

/** Data (0, 100) shown as (0, 10) on a 100 x 60 track: one pixel is 0.1 s. Cursor 0 exists.
    The undo manager is the fixture's own unless one that outlives it is given. */
struct TrackFixture
{
    // Without undo the controller gets a null manager, even if an outliving one is passed. The
    // addresses of members are handed on here, so the order in which they are declared matters.
    explicit TrackFixture (bool withUndo = true, bool withCursors = true, juce::UndoManager* outliving = nullptr)
        : controller (withUndo ? (outliving != nullptr ? outliving : &undo) : nullptr),
          cursors (controller),
          track (controller, withCursors ? &cursors : nullptr)
    {
        controller.setDataEnd (100.0);
        controller.setVisibleRange (0.0, 10.0);
        // Asking for a cursor that does not exist creates it. The track is already built at this
        // point and has to pick up the addition.
        cursors.getCursor (0);
        track.setSize (100, 60);
        // JUCE drops repaint requests of invisible components, and the repaint test needs to see
        // them.
        track.setVisible (true);
    }

    // The returned pointer is for inspection: the track owns the view, and deleteAllChannels()
    // invalidates it.
    vesk::DataChannelView* addChannel (int index)
    {
        auto* view = new vesk::DataChannelView (controller, index, &source);
        view->setGradientBackground (false);
        view->setColour (vesk::DataViewColourIds::backgroundColourId, grey);
        track.addChannel (view);
        return view;
    }

    // The start may lie after the end. The selection keeps the two as given, with the start as the
    // anchor, while selected() returns them sorted.
    void select (double start, double end)
    {
        controller.getSelection().setStart (start);
        controller.getSelection().setEnd (end);
    }

    /** A press at the first x, a drag event at each further x and the release at the last. */
    void gesture (std::vector<float> xs)
    {
        // The track gets no mouseDown: the press exists just as the down position carried by the
        // later events. The list must not be empty.
        const juce::Point<float> down (xs.front(), 30.0f);

        // For { 20, 40, 60 } this sends drags at 40 and 60, and the release follows at 60 again.
        for (size_t i = 1; i < xs.size(); ++i)
            track.mouseDrag (mouseAt (track, { xs[i], 30.0f }, down));

        track.mouseUp (mouseAt (track, { xs.back(), 30.0f }, down));
    }

    /** The same on an edge, xs in track pixels of the edge's centre. */
    void edgeGesture (bool startEdge, std::vector<float> xs)
    {
        auto& edge = startEdge ? track.getStartEdge() : track.getEndEdge();
        const juce::Point<float> down (xs.front(), 30.0f);
        // Positions are given in track pixels and converted to the edge's own. The edge moves
        // while it is dragged, so the conversion is done anew for each event.
        edge.mouseDown (mouseAt (track, down, down).getEventRelativeTo (&edge));

        for (size_t i = 1; i < xs.size(); ++i)
            edge.mouseDrag (mouseAt (track, { xs[i], 30.0f }, down).getEventRelativeTo (&edge));

        edge.mouseUp (mouseAt (track, { xs.back(), 30.0f }, down).getEventRelativeTo (&edge));
    }

    // Reads the fixture's own manager, so the list stays empty when the controller was given none
    // or an outliving one.
    std::vector<std::string> transactions() const
    {
        std::vector<std::string> names;

        for (const auto& name : undo.getUndoDescriptions())
            names.push_back (name.toStdString());

        return names;
    }

    Range selected() { return controller.getSelection().getOrderedRange(); }

    // Declared before the controller so that it exists when its address is passed on, and is
    // destroyed after it. The track comes last in this list because it refers to the controller
    // and the cursors and has to go first.
    juce::UndoManager undo;
    vesk::DataViewController controller;
    vesk::DataViewCursors cursors;
    vesk_test::ScaleSource source { -1.0, 1.0 };
    DataTrackView track;
};

// The tolerance absorbs rounding from pixel arithmetic. Each message adds the other end, so a
// single failure shows the whole range.
void expectRange (Range actual, Range expected)
{
    EXPECT_NEAR (actual.getStart(), expected.getStart(), 1e-9) << "end " << actual.getEnd();
    EXPECT_NEAR (actual.getEnd(), expected.getEnd(), 1e-9) << "start " << actual.getStart();
}

/** Records the areas a component asks to repaint. */
struct RepaintRecorder : juce::CachedComponentImage
{
    // Draws nothing: while the recorder is installed JUCE paints the component through it, so it
    // must be removed before pixels are checked.
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        // A request for the whole component is stored as an empty rectangle, which cannot be
        // mistaken for a partial area.
        areas->push_back ({});
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas->push_back (area);
        // Returning false stops the request here, so JUCE does not pass it on to a parent or a
        // window.
        return false;
    }
    void releaseResources() override {}

    // Borrowed, not owned: the vector has to outlive the recorder.
    std::vector<juce::Rectangle<int>>* areas = nullptr;
};

// Starts recording on the component and returns the live list, which grows as requests arrive. The
// list is static and shared, so a second call clears it and only one component can be recorded at
// a time.
std::vector<juce::Rectangle<int>>& recordRepaints (juce::Component& c)
{
    static std::vector<juce::Rectangle<int>> areas;
    areas.clear();
    auto* recorder = new RepaintRecorder();
    recorder->areas = &areas;
    // The component takes ownership of the recorder and deletes it when another image or a null
    // pointer is set.
    c.setCachedComponentImage (recorder);
    areas.clear(); // installing it repaints everything
    return areas;
}
} // namespace

//==============================================================================
TEST (DataTrackView, StacksChannelsInEqualStripsWithTheRemainderAtTheBottom)
{
    struct Case
    {
        int channels, height;
        std::vector<int> heights;
    };

    // The height is divided as integers and the last strip takes what is left: 100 / 3 gives 33,
    // 33 and 34, and 10 / 4 gives 2, 2, 2 and 4. With more channels than pixels the first strip
    // gets no height at all.
    const Case cases[] = {
        { 3, 100, { 33, 33, 34 } },
        { 1, 100, { 100 } },
        { 4, 10, { 2, 2, 2, 4 } },
        { 2, 1, { 0, 1 } },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (testing::Message() << tc.channels << " in " << tc.height);
        TrackFixture f;
        // Zoom and size are set before there are channels, so a channel added later has to be
        // given both on arrival.
        f.track.setChannelVerticalZoom (2.0f);
        f.track.setSize (100, tc.height);

        for (int i = 0; i < tc.channels; ++i)
            f.addChannel (i);

        auto top = 0;

        for (int i = 0; i < tc.channels; ++i)
        {
            auto* channel = f.track.getChannel (i);
            EXPECT_EQ (channel->getBounds(), juce::Rectangle<int> (0, top, 100, tc.heights[(size_t) i]));
            EXPECT_TRUE (channel->isVisible());
            EXPECT_EQ (channel->getRenderer().getVerticalZoom(), 2.0f);
            top += tc.heights[(size_t) i];
        }
    }
}

TEST (DataTrackView, DeletedChannelsLeaveTheTrackAndTheController)
{
    TrackFixture f;
    f.addChannel (0);
    f.addChannel (1);
    // Two channels and the two selection edges. The cursors are drawn without a child component of
    // their own.
    EXPECT_EQ (f.track.getNumChildComponents(), 4);

    f.track.deleteAllChannels();
    EXPECT_EQ (f.track.getNumChannels(), 0);
    EXPECT_EQ (f.track.getNumChildComponents(), 2) << "only the edges remain";

    // Reaches the deleted views if they were still listening.
    f.controller.setVisibleRange (20.0, 30.0);
    f.select (22.0, 24.0);
    f.track.setSize (100, 80);
}

TEST (DataTrackView, EdgesStayInFrontOfOpaqueChannels)
{
    TrackFixture f;
    f.addChannel (0);
    f.select (2.0, 6.0);
    // This second channel arrives when the edges are already showing, and being opaque it would
    // cover them if it were put in front.
    ASSERT_TRUE (f.addChannel (1)->isOpaque());

    // Row 45 lies in the lower strip, rows 30 to 59, which belongs to the channel added last.
    const auto image = vesk_test::render (f.track);
    const auto inside = image.getPixelAt (30, 45).getBrightness();

    // The selection from 2 to 6 s ends at pixels 20 and 60, and the dark line takes the pixel on
    // each side of such a boundary.
    for (auto x : { 19, 20, 59, 60 })
    {
        SCOPED_TRACE (x);
        EXPECT_LT (image.getPixelAt (x, 45).getBrightness(), inside - 0.15f) << "the edge's dark line";
    }
}

//==============================================================================
TEST (DataTrackView, DragSelectsARangeAsOneUndoableStep)
{
    struct Case
    {
        const char* name;
        bool selectedBefore;
        Range before;
        std::vector<float> xs;
        Range expected;
        std::vector<std::string> recorded;
    };

    const std::vector<std::string> one { "Change selection" }, none;
    // Direction makes no difference to the sorted result. Going back to the start leaves an empty
    // range at 3 s, which still counts as a selection: coming from none that is a change and is
    // recorded, but if the same empty range was selected before, nothing changed and no
    // transaction may appear.
    const Case cases[] = {
        { "left to right", false, {}, { 20, 40, 60 }, { 2.0, 6.0 }, one },
        { "right to left", false, {}, { 60, 50, 20 }, { 2.0, 6.0 }, one },
        { "back to the start from nothing", false, {}, { 30, 50, 50, 30 }, { 3.0, 3.0 }, one },
        { "back to the start of the same selection", true, { 3.0, 3.0 }, { 30, 50, 50, 30 }, { 3.0, 3.0 }, none },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        TrackFixture f;

        if (tc.selectedBefore)
            f.select (tc.before.getStart(), tc.before.getEnd());

        f.gesture (tc.xs);
        EXPECT_TRUE (f.controller.getSelection().hasSelection());
        expectRange (f.selected(), tc.expected);
        EXPECT_EQ (f.transactions(), tc.recorded);

        if (! tc.recorded.empty())
        {
            ASSERT_TRUE (f.undo.undo());
            // Undo has to restore whether there was a selection as well as its ends.
            EXPECT_EQ (f.controller.getSelection().hasSelection(), tc.selectedBefore);
            ASSERT_TRUE (f.undo.redo());
            EXPECT_TRUE (f.controller.getSelection().hasSelection());
            expectRange (f.selected(), tc.expected);
        }
    }
}

TEST (DataTrackView, DragAnchorsOnlyOnceTheMouseMovedAndStopsFollowing)
{
    TrackFixture f (false);
    f.controller.setFollowedCursor (f.cursors, 0);

    const juce::Point<float> down (20.0f, 30.0f);
    // The position equals the press, so this event must neither create a selection nor end the
    // following of the cursor.
    f.track.mouseDrag (mouseAt (f.track, down, down));
    EXPECT_FALSE (f.controller.getSelection().hasSelection()) << "a press that has not moved";
    EXPECT_EQ (f.controller.getFollowedCursor(), 0);

    f.track.mouseDrag (mouseAt (f.track, { 70.0f, 30.0f }, down));
    {
        SCOPED_TRACE ("the first drag event anchors at the press");
        // Although the mouse is already at x 70, both ends are at the press, 2 s. The event's own
        // position takes effect later, here with the release, which moves the end to 7 s.
        expectRange (f.selected(), { 2.0, 2.0 });
    }
    EXPECT_EQ (f.controller.getFollowedCursor(), vesk::DataViewController::noFollowedCursor);

    f.track.mouseUp (mouseAt (f.track, { 70.0f, 30.0f }, down));
    expectRange (f.selected(), { 2.0, 7.0 });
    EXPECT_TRUE (f.transactions().empty()) << "no undo manager";
}

TEST (DataTrackView, DragNearEitherSideWidensTheWindowByTwoPercentPerEvent)
{
    struct Case
    {
        const char* name;
        float x;
        Range afterOne, afterTwo;
    };

    // A drag within 10 px of a side, the tenth included, adds 2 % of the current length on that
    // side. The length 10 grows by 0.2 to 10.2, and the next event adds 0.204, giving 60.404 on
    // the right or 49.596 on the left.
    const Case cases[] = {
        { "near the right", 95.0f, { 50.0, 60.2 }, { 50.0, 60.404 } },
        { "10 px from the right", 90.0f, { 50.0, 60.2 }, { 50.0, 60.404 } },
        { "11 px from the right", 89.0f, { 50.0, 60.0 }, { 50.0, 60.0 } },
        { "near the left", 5.0f, { 49.8, 60.0 }, { 49.596, 60.0 } },
        { "10 px from the left", 10.0f, { 49.8, 60.0 }, { 49.596, 60.0 } },
        { "11 px from the left", 11.0f, { 50.0, 60.0 }, { 50.0, 60.0 } },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        TrackFixture f;
        // Away from both ends of the data, 0 and 100, so there is room to widen on either side.
        f.controller.setVisibleRange (50.0, 60.0);
        const juce::Point<float> down (50.0f, 30.0f);
        f.track.mouseDrag (mouseAt (f.track, { tc.x, 30.0f }, down));
        {
            SCOPED_TRACE ("the anchoring event only anchors");
            expectRange (f.controller.getVisibleRange(), { 50.0, 60.0 });
        }

        // The mouse stays at the same x: widening goes by events, not by distance moved.
        f.track.mouseDrag (mouseAt (f.track, { tc.x, 30.0f }, down));
        expectRange (f.controller.getVisibleRange(), tc.afterOne);
        f.track.mouseDrag (mouseAt (f.track, { tc.x, 30.0f }, down));
        expectRange (f.controller.getVisibleRange(), tc.afterTwo);
        f.track.mouseUp (mouseAt (f.track, { tc.x, 30.0f }, down));
    }
}

TEST (DataTrackView, PlainClickDeselectsUndoablyAndMovesCursorZero)
{
    struct Case
    {
        const char* name;
        bool withUndo, hadSelection, hasCursorZero;
        int modifiers;
        bool acts;
    };

    // A plain click records its step even if nothing was selected. With a modifier held the
    // selection, the cursor and the history all stay as they were.
    const Case cases[] = {
        { "with a selection", true, true, true, 0, true },
        { "without a selection", true, false, true, 0, true },
        { "without an undo manager", false, true, true, 0, true },
        { "without cursor 0", true, true, false, 0, true },
        { "shift held", true, true, true, juce::ModifierKeys::shiftModifier, false },
        { "ctrl held", true, true, true, juce::ModifierKeys::ctrlModifier, false },
        { "alt held", true, true, true, juce::ModifierKeys::altModifier, false },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        juce::UndoManager undo;
        vesk::DataViewController controller (tc.withUndo ? &undo : nullptr);
        controller.setDataEnd (100.0);
        controller.setVisibleRange (0.0, 10.0);
        vesk::DataViewCursors cursors (controller);

        if (tc.hasCursorZero)
            cursors.getCursor (0);

        DataTrackView track (controller, &cursors);
        track.setSize (100, 60);

        if (tc.hadSelection)
        {
            controller.getSelection().setStart (2.0);
            controller.getSelection().setEnd (6.0);
        }

        {
            // The braces end the modifier state before the checks below run.
            vesk_test::ScopedRealtimeModifiers held ((juce::ModifierKeys (tc.modifiers)));
            const juce::Point<float> at (40.0f, 30.0f);
            // Release and press share one position, which makes this a click and not a drag.
            track.mouseUp (mouseAt (track, at, at));
        }

        EXPECT_EQ (controller.getSelection().hasSelection(), tc.hadSelection && ! tc.acts);
        // Exactly one transaction for a click that acts with an undo manager, none otherwise. The
        // local manager stays empty when the controller was not given it.
        EXPECT_EQ (undo.getUndoDescriptions().size(), tc.withUndo && tc.acts ? 1 : 0);

        if (tc.withUndo && tc.acts)
        {
            EXPECT_EQ (undo.getUndoDescription(), "Deselect all");
        }

        EXPECT_EQ (cursors.hasCursor (0), tc.hasCursorZero) << "a click never makes cursor 0";

        if (tc.hasCursorZero)
        {
            // Pixel 40 is 4 s. If the click is ignored the cursor remains at its initial 0 s.
            EXPECT_DOUBLE_EQ (cursors.getCursor (0).time, tc.acts ? 4.0 : 0.0);
        }

        if (tc.withUndo && tc.acts && tc.hadSelection)
        {
            undo.undo();
            expectRange (controller.getSelection().getOrderedRange(), { 2.0, 6.0 });
        }
    }

    vesk::DataViewController controller;
    // A track without any cursor set has no painter, and the click below must cope with that.
    DataTrackView noCursors (controller, nullptr);
    noCursors.setSize (100, 60);
    const juce::Point<float> at (40.0f, 30.0f);
    // The extra parentheses are needed: without them C++ would read this line as the declaration
    // of a function.
    vesk_test::ScopedRealtimeModifiers held ((juce::ModifierKeys()));
    noCursors.mouseUp (mouseAt (noCursors, at, at));
    EXPECT_EQ (noCursors.getCursorPainter(), nullptr);
}

//==============================================================================
TEST (DataTrackView, EdgesSitOnTheSelectionsEndsWhileTheyAreOnScreen)
{
    TrackFixture f;
    auto& startEdge = f.track.getStartEdge();
    auto& endEdge = f.track.getEndEdge();
    EXPECT_TRUE (startEdge.followsStart());
    EXPECT_FALSE (endEdge.followsStart());

    // Lays out the edges while there is no selection, which must leave both hidden.
    f.track.resized();
    EXPECT_FALSE (startEdge.isVisible()) << "no selection";
    EXPECT_FALSE (endEdge.isVisible());

    f.select (6.0, 2.0);
    EXPECT_TRUE (startEdge.isVisible());
    // An edge is 5 px wide and centred on its time: 6 s is pixel 60, so it starts at 58. The start
    // edge stays with the anchor even though that is the later end.
    EXPECT_EQ (startEdge.getBounds(), juce::Rectangle<int> (58, 0, 5, 60)) << "the anchor, not the lower end";
    EXPECT_EQ (endEdge.getBounds(), juce::Rectangle<int> (18, 0, 5, 60));

    f.select (2.0, 30.0);
    EXPECT_TRUE (startEdge.isVisible());
    EXPECT_FALSE (endEdge.isVisible()) << "off screen";

    f.controller.setVisibleRange (25.0, 35.0);
    EXPECT_FALSE (startEdge.isVisible());
    EXPECT_TRUE (endEdge.isVisible()) << "scrolled into view";
    // 30 s in a window from 25 to 35 s is pixel 50, so the edge starts at 48.
    EXPECT_EQ (endEdge.getBounds(), juce::Rectangle<int> (48, 0, 5, 60));

    // Now 30 s maps to pixel 100, one past the last column, 99, so the window's end counts as
    // outside.
    f.controller.setVisibleRange (20.0, 30.0);
    EXPECT_FALSE (endEdge.isVisible()) << "the visible end itself is off screen";

    // At 0.1 s per pixel this end would be pixel 1e16, which no int can hold, so visibility has to
    // be settled before any conversion to int.
    f.select (2.0, 1.0e15);
    f.controller.setVisibleRange (0.0, 10.0);
    EXPECT_FALSE (endEdge.isVisible()) << "far beyond int range";
}

TEST (DataTrackView, DraggingAnEdgeMovesItsEndAsOneUndoableStep)
{
    struct Case
    {
        const char* name;
        bool startEdge, withUndo;
        std::vector<float> xs; // track pixels of the edge's centre: press, drags
        Range expected, window;
        std::vector<std::string> recorded;
    };

    const std::vector<std::string> one { "Drag selection edge" }, none;
    // Dragging the start to 8 s past the end at 6 s leaves the ends swapped, and the sorted range
    // is 6 to 8. At x 95 the window first widens by 2 % to 10.2 s, and the pixel is then converted
    // with the new scale: 95 * 0.102 is 9.69.
    const Case cases[] = {
        { "end edge outwards", false, true, { 60, 70, 80 }, { 2.0, 8.0 }, { 0.0, 10.0 }, one },
        { "start edge inwards", true, true, { 20, 40 }, { 4.0, 6.0 }, { 0.0, 10.0 }, one },
        { "start edge past the end", true, true, { 20, 80 }, { 6.0, 8.0 }, { 0.0, 10.0 }, one },
        { "there and back", false, true, { 60, 80, 60 }, { 2.0, 6.0 }, { 0.0, 10.0 }, none },
        { "without an undo manager", false, false, { 60, 80 }, { 2.0, 8.0 }, { 0.0, 10.0 }, none },
        { "near the right side", false, true, { 60, 95 }, { 2.0, 9.69 }, { 0.0, 10.2 }, one },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        TrackFixture f (tc.withUndo);
        f.select (2.0, 6.0);
        auto& edge = tc.startEdge ? f.track.getStartEdge() : f.track.getEndEdge();
        f.edgeGesture (tc.startEdge, tc.xs);

        expectRange (f.selected(), tc.expected);
        expectRange (f.controller.getVisibleRange(), tc.window);
        EXPECT_EQ (f.transactions(), tc.recorded);
        // The centre is two pixels right of the edge's left side. In the last case 9.69 / 10.2 of
        // 100 px is 95 again, so the edge stays under the mouse although the scale changed.
        EXPECT_EQ (edge.getX() + 2, f.controller.timeToPixel (tc.startEdge ? f.controller.getSelection().getStart()
                                                                           : f.controller.getSelection().getEnd(),
                                                              100))
            << "put back on its end's pixel";

        if (! tc.recorded.empty())
        {
            ASSERT_TRUE (f.undo.undo());
            expectRange (f.selected(), { 2.0, 6.0 });
            ASSERT_TRUE (f.undo.redo());
            expectRange (f.selected(), tc.expected);
        }
    }
}

TEST (DataTrackView, UndoAndRedoOfItsDragsFailHarmlesslyOnceTheControllerIsGone)
{
    struct Case
    {
        const char* name;
        std::function<void (TrackFixture&)> drag;
    };

    // The track and the two edges record their steps on separate paths, so each is replayed on its
    // own.
    const Case cases[] = {
        { "track drag", [] (TrackFixture& f) { f.gesture ({ 20, 40, 70 }); } },
        { "start edge", [] (TrackFixture& f) { f.edgeGesture (true, { 20, 40 }); } },
        { "end edge", [] (TrackFixture& f) { f.edgeGesture (false, { 60, 80 }); } },
    };

    for (const auto& tc : cases)
    {
        for (bool undoneFirst : { false, true })
        {
            SCOPED_TRACE (testing::Message() << tc.name << (undoneFirst ? ", redone" : ", undone"));
            // Lives outside the inner block, so its recorded steps survive the controller they
            // were made for.
            juce::UndoManager undo;
            {
                TrackFixture f (true, true, &undo);
                // Puts the edges at pixels 20 and 60, where the edge gestures above press.
                f.select (2.0, 6.0);
                tc.drag (f);
                ASSERT_TRUE (undo.canUndo());

                // Undoing while the controller is alive moves the step to the redo side, so that
                // redo can be tried after the controller is gone.
                if (undoneFirst)
                {
                    ASSERT_TRUE (undo.undo());
                }
            }

            // The selection went with its controller; replaying must not reach it.
            if (undoneFirst)
                undo.redo();
            else
                undo.undo();

            EXPECT_FALSE (undo.canUndo()) << "a failed step drops the history";
            EXPECT_FALSE (undo.canRedo());
        }
    }
}

//==============================================================================
TEST (DataTrackView, CursorsAreDrawnOverTheChannelsAndFollowNewCursors)
{
    TrackFixture f;
    f.addChannel (0);
    f.addChannel (1);
    f.cursors.getCursor (0).setTime (4.0, 0);
    f.cursors.getCursor (0).colour = juce::Colours::red;

    // Enough new cursors to move the records; the painters must follow them.
    for (int id = 1; id <= 40; ++id)
        f.cursors.getCursor (id).colour = juce::Colours::transparentBlack;

    ASSERT_EQ (f.track.getCursorPainter()->getPainters().size(), 41);
    // Fetched after the last addition: a reference taken earlier could dangle once the records
    // move.
    auto& late = f.cursors.getCursor (40);
    late.colour = juce::Colour (0xff00ff00);
    late.setTime (7.0, 0);
    // The edges land at pixels 10 and 90, clear of the columns 40, 50 and 70 read below.
    f.select (1.0, 9.0);
    f.controller.setVisibleRange (0.0, 10.0);

    const auto image = vesk_test::render (f.track);
    vesk_test::writePng (image, juce::File (VESK_TEST_OUTPUT_DIR).getChildFile ("DataTrackView.png"));

    // One row in each channel strip, to show that the lines run across both.
    for (auto y : { 10, 50 })
    {
        SCOPED_TRACE (y);
        const auto red = image.getPixelAt (40, y), green = image.getPixelAt (70, y), plain = image.getPixelAt (50, y);
        // Comparing red with green, not with an exact colour, allows for the line being blended
        // with what is behind it.
        EXPECT_GT (red.getRed() - red.getGreen(), 60);
        EXPECT_GT (green.getGreen() - green.getRed(), 60);
        // Between the cursors there is just the brightened grey, whose red and green stay equal.
        EXPECT_EQ (plain.getRed(), plain.getGreen());
    }
}

TEST (DataTrackView, RepaintsOnlyWhatACursorMoveOrAChangedRegionTouches)
{
    TrackFixture f;
    auto& cursor = f.cursors.getCursor (0);
    cursor.setTime (4.0, 0);
    f.track.resized();
    vesk_test::render (f.track); // the line is now painted at x 40

    auto& areas = recordRepaints (f.track);
    cursor.setTime (6.0, 0);
    ASSERT_EQ (areas.size(), 1u);
    // The old line at x 40 and the new one at x 60 are covered by one request. It begins one pixel
    // left of the old position and ends 19 pixels right of the new one.
    EXPECT_EQ (areas[0], juce::Rectangle<int> (39, 0, 40, 60)) << "x 39 to 79";

    areas.clear();
    f.track.regionChanged (5.0, 2.0);
    ASSERT_EQ (areas.size(), 1u);
    // 2 and 5 s are pixels 20 and 50, with a margin of 2 on both sides: 18 to 52, a width of 34.
    // The later time is passed first, so the order of the arguments must not matter.
    EXPECT_EQ (areas[0], juce::Rectangle<int> (18, 0, 34, 60));

    // Removes and deletes the recorder, so the track's destruction is no longer recorded.
    f.track.setCachedComponentImage (nullptr);
}

TEST (DataTrackView, CursorPaintersSurviveAListenerThatUsesTheCursorsWhileTheyMove)
{
    // Heard before the track's painters (a listener list calls the latest first): it acts on
    // the cursors while the painters' records may have just been moved by an addition.
    struct EarlyListener : vesk::DataViewCursors::Listener
    {
        // Registers on construction, so it has to be created after the track to be called before
        // the track's painters.
        explicit EarlyListener (vesk::DataViewCursors& s) : set (s) { set.addListener (this); }
        ~EarlyListener() override { set.removeListener (this); }
        void cursorMoved (vesk::DataViewCursors::Cursor&, int) override {}
        // Calls act without testing it, and an empty std::function throws. A function must be set
        // before a cursor is added.
        void cursorsChanged() override { act(); }

        vesk::DataViewCursors& set;
        std::function<void()> act;
    };

    struct Case
    {
        const char* name;
        std::function<void (TrackFixture&)> act;
    };

    // The three actions reach the painters by different routes: a cursor's own move, a change of
    // window and a direct paint. The first also fetches the cursor again each time, because its
    // record may have moved.
    const Case cases[] = {
        { "moves a cursor", [] (TrackFixture& f) { f.cursors.getCursor (0).setTime (f.cursors.getCursor (0).time + 0.1, 0); } },
        { "moves the window", [] (TrackFixture& f) { f.controller.setVisibleRange (f.controller.getVisibleStart() + 0.1, 10.0); } },
        { "paints the track", [] (TrackFixture& f) { vesk_test::render (f.track); } },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        TrackFixture f;
        f.addChannel (0);
        f.cursors.getCursor (0).setTime (5.0, 0);
        f.cursors.getCursor (0).colour = juce::Colours::red;
        EarlyListener early (f.cursors);
        early.act = [&] { tc.act (f); };

        // Enough additions to move the records more than once.
        for (int id = 1; id <= 20; ++id)
            f.cursors.getCursor (id).colour = juce::Colours::transparentBlack;

        // From here on no cursor may be added, as the listener is still registered and would call
        // an empty function. Fetching cursor 0 below is fine because it already exists.
        early.act = nullptr;
        ASSERT_EQ (f.track.getCursorPainter()->getPainters().size(), 21);
        // The actions shift the cursor or the window on the way, so the expected column is asked
        // for and not written down as a number.
        const auto x = f.cursors.getCursor (0).getX (f.track.getWidth());
        const auto image = vesk_test::render (f.track);
        const auto line = image.getPixelAt (x, 30);
        EXPECT_GT (line.getRed() - line.getGreen(), 60) << "cursor 0 drawn at x " << x;
    }
}

TEST (DataTrackView, ACursorSetDeletedBeforeTheTrackIsLeftAlone)
{
    vesk::DataViewController controller;
    controller.setDataEnd (100.0);
    controller.setVisibleRange (0.0, 10.0);
    auto cursors = std::make_unique<vesk::DataViewCursors> (controller);
    cursors->getCursor (0).setTime (4.0, 0);
    auto track = std::make_unique<DataTrackView> (controller, cursors.get());
    track->setSize (100, 60);
    // Shows that the track really had a painter attached to the set that is about to go.
    ASSERT_EQ (track->getCursorPainter()->getPainters().size(), 1);

    cursors.reset();

    // No lines, no cursor to move on a click, and a clean destruction.
    const auto image = vesk_test::render (*track);
    // x 40 is where the cursor at 4 s would be drawn. The track has no channels, so nothing else
    // can colour that pixel.
    EXPECT_EQ (image.getPixelAt (40, 30).getAlpha(), 0);
    const juce::Point<float> at (30.0f, 30.0f);
    track->mouseUp (mouseAt (*track, at, at));
    // A new window and a new size would both make cursor lines move, so they would expose a
    // painter still tied to the deleted set.
    controller.setVisibleRange (1.0, 11.0);
    track->setSize (120, 60);
    track.reset();
}
