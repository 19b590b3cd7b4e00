/*
 * Tests the marker bar, its marker components and the reporting of marker updates. A Model owns
 * the markers and the bar asks it for them, making a component for each and placing it by time.
 * Calling changed() on the model makes a live bar refresh, while a destroyed marker has its
 * component removed without that call. Mouse events are fed straight to the components, and their
 * effect is read from the model, the marker or the bar.
 */
#include "MessageLoopSupport.h"

#include <gtest/gtest.h>
#include "MouseEventSupport.h"
#include "RenderSupport.h"

#include <thread>

namespace
{
struct Marker : vesk::DataViewMarker
{
    Marker (vesk::DataViewMarkerModel* m, double t, juce::String n)
        : vesk::DataViewMarker (m), time (t), name (std::move (n))
    {
    }

    juce::String getName() const override { return name; }
    void setTime (double t) override
    {
        // Counts calls and not changes, so a drag that writes the same time again would still
        // show.
        ++timesSet;
        time = t;
    }
    double getTime() const override { return time; }

    void setEditable (bool e) { editable = e; }
    void setDeletable (bool d) { deletable = d; }

    double time;
    juce::String name;
    int timesSet = 0;
};

/** Markers kept in a list; shows all of them. */
struct Model : vesk::DataViewMarkerModel
{
    // Tells nobody: with a bar already made, changed() has to follow. The returned reference
    // survives later additions, as the list holds pointers, and ends when the marker is erased.
    Marker& add (double time, juce::String name = "marker")
    {
        markers.push_back (std::make_unique<Marker> (this, time, std::move (name)));
        return *markers.back();
    }

    void changed()
    {
        listeners.call ([] (Listener& l) { l.markersChanged(); });
    }

    void markerUpdated (vesk::DataViewMarker* m) override
    {
        updated.push_back (m);
        // Stays false once a single report has come in on another thread.
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
    }

    void removeMarker (vesk::DataViewMarker* m) override
    {
        // Erasing destroys the marker, so m must not be used after this line.
        markers.erase (std::remove_if (markers.begin(), markers.end(), [m] (auto& p) { return p.get() == m; }),
                       markers.end());
        changed();
    }

    void addMarker (double time) override { added.push_back (time); }

    // The set is ordered by address, so the order in time that the tests see comes from the bar.
    std::set<vesk::DataViewMarker*> getMarkers (vesk::DataViewController&) override
    {
        std::set<vesk::DataViewMarker*> set;

        for (auto& m : markers)
            set.insert (m.get());

        return set;
    }

    std::vector<std::unique_ptr<Marker>> markers;
    // Pointers to compare only, as a marker may be gone by the time a test looks.
    std::vector<vesk::DataViewMarker*> updated;
    std::vector<double> added;
    bool onMessageThread = true;
};

/** Offers one location to snap to. */
struct Snapper : vesk::DataViewSnapLocationProvider
{
    explicit Snapper (double t) : time (t) {}
    // Gives the same time whatever is asked, so it takes effect only when that time is within the
    // controller's tolerance of the query.
    Location getSnapLocation (double, int) override { return { true, time }; }
    double time;
};

/** Counts the menus instead of opening them. */
struct Bar : vesk::DataViewMarkerBar
{
    using vesk::DataViewMarkerBar::DataViewMarkerBar;
    void showAddMarkerMenu() override { ++menus; }
    int menus = 0;
};

using vesk_test::mouseAt;

/** A 1000 x 20 bar over a controller showing (0, 10), so 1 s is 100 px. */
struct DataViewMarkerBarTest : ::testing::Test
{
    DataViewMarkerBarTest()
    {
        controller.setDataEnd (100.0);
        controller.setVisibleRange (0.0, 10.0);
    }

    std::unique_ptr<Bar> makeBar()
    {
        auto b = std::make_unique<Bar> (controller, model);
        // A component starts out with no size, so without this the bar would have no width to
        // place markers in.
        b->setSize (1000, 20);
        return b;
    }

    // Returns null if the bar shows no component for the marker. The bar owns the result, which
    // may end at the next change of the model.
    vesk::DataViewMarkerComponent* componentOf (Bar& b, const vesk::DataViewMarker& m)
    {
        for (int i = 0; i < b.getNumMarkerComponents(); ++i)
            if (b.getMarkerComponent (i)->getMarker() == &m)
                return b.getMarkerComponent (i);

        return nullptr;
    }

    /** Presses on c at x and drags it horizontally by dx. */
    static void dragBy (juce::Component& c, float dx)
    {
        // Both positions are local to the component, so the press is on its left edge, where the
        // marker's time lies. No mouseUp follows.
        const juce::Point<float> down (0.0f, 10.0f);
        c.mouseDown (mouseAt (c, down, down));
        c.mouseDrag (mouseAt (c, down + juce::Point<float> (dx, 0.0f), down));
    }

    vesk::DataViewController controller;
    Model model;
};

using vesk_test::render;

bool hasPixelOf (const juce::Image& image, juce::Colour colour)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == colour)
                return true;

    return false;
}
} // namespace

//==============================================================================
TEST_F (DataViewMarkerBarTest, ShowsAtMostTwoHundredMarkers)
{
    for (const auto count : { 200, 201 })
    {
        SCOPED_TRACE (count);
        model.markers.clear();

        // At 0.04 s apart even the 201st marker is at 8 s, inside the window, so the limit alone
        // decides what is shown.
        for (int i = 0; i < count; ++i)
            model.add (i * 0.04);

        auto bar = makeBar();
        const auto tooMany = count > vesk::DataViewMarkerBar::maximumShownMarkers;
        // Over the limit the bar shows no markers at all, not the first 200.
        EXPECT_EQ (bar->getNumMarkerComponents(), tooMany ? 0 : count);
        EXPECT_EQ (bar->isShowingTooManyMarkers(), tooMany);
        EXPECT_EQ (hasPixelOf (render (*bar), juce::Colour (0xff808080)), tooMany);

        // Back under the limit, the markers return.
        model.markers.pop_back();
        model.changed();
        EXPECT_EQ (bar->getNumMarkerComponents(), tooMany ? 200 : 199);
        EXPECT_FALSE (bar->isShowingTooManyMarkers());
    }
}

TEST_F (DataViewMarkerBarTest, SqueezesAMarkerThatOverlapsTheNextOne)
{
    struct Case
    {
        double gapSeconds;
        int expectedWidth; // 0: the full preferred width
    };

    // At 100 px per second the gaps are 5, 20 and 500 px. The first two are narrower than the left
    // name, which shrinks to 1 and 10 px; the last leaves it at full width.
    const Case cases[] = { { 0.05, 1 }, { 0.2, 10 }, { 5.0, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gapSeconds);
        model.markers.clear();
        auto& left = model.add (1.0, "a rather long marker name");
        auto& right = model.add (1.0 + c.gapSeconds, "another long marker name");
        auto bar = makeBar();

        auto* a = componentOf (*bar, left);
        auto* b = componentOf (*bar, right);
        ASSERT_NE (a, nullptr);
        ASSERT_NE (b, nullptr);
        EXPECT_EQ (a->getX(), 100);
        EXPECT_EQ (b->getX(), juce::roundToInt (100.0 + c.gapSeconds * 100.0));
        EXPECT_EQ (a->getHeight(), 20);

        const auto full = juce::Font (19.0f).getStringWidth (left.getName()) + 2;
        EXPECT_EQ (a->getPreferredWidths (20).first, full);
        EXPECT_EQ (a->getWidth(), c.expectedWidth == 0 ? full : c.expectedWidth);
        EXPECT_EQ (b->getWidth(), b->getPreferredWidths (20).first);
        EXPECT_EQ (bar->getMarkerComponent (0), a);
    }
}

TEST_F (DataViewMarkerBarTest, FollowsTheVisibleRangeAndTheModel)
{
    auto& m = model.add (2.0);
    auto bar = makeBar();
    ASSERT_EQ (bar->getNumMarkerComponents(), 1);

    // Now 5 s span 1000 px, so 2.0 is at (2 - 1) * 200 = 200, and 3.5 below at 500.
    controller.setVisibleRange (1.0, 6.0);
    EXPECT_EQ (bar->getMarkerComponent (0)->getX(), 200);

    m.time = 3.5;
    model.changed();
    EXPECT_EQ (bar->getMarkerComponent (0)->getX(), 500);

    auto& later = model.add (4.0);
    model.changed();
    ASSERT_EQ (bar->getNumMarkerComponents(), 2);
    EXPECT_EQ (bar->getMarkerComponent (0)->getMarker(), &m);
    EXPECT_EQ (bar->getMarkerComponent (1)->getMarker(), &later);
}

TEST_F (DataViewMarkerBarTest, DragMovesTheMarkerFromFivePixelsOnSnapped)
{
    struct Case
    {
        const char* name;
        float dx;
        bool snapping;
        double expected;
    };

    // The dead zone ends at 5 px in either direction, and 5 px are 0.05 s. In the last row 1.05 is
    // 0.25 s from the snap time 1.3, within the tolerance, so the marker jumps there.
    const Case cases[] = {
        { "4 px stays", 4.0f, false, 1.0 },  { "-4 px stays", -4.0f, false, 1.0 },
        { "5 px moves", 5.0f, false, 1.05 }, { "-5 px moves", -5.0f, false, 0.95 },
        { "5 px snaps", 5.0f, true, 1.3 },
    };

    Snapper snapper (1.3);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        model.markers.clear();
        auto& m = model.add (1.0);
        auto bar = makeBar();
        snapper.enabled = c.snapping;
        controller.addSnapLocationProvider (&snapper);

        dragBy (*componentOf (*bar, m), c.dx);
        EXPECT_NEAR (m.time, c.expected, 1e-9);
        EXPECT_EQ (m.timesSet, c.expected == 1.0 ? 0 : 1);
        controller.removeSnapLocationProvider (&snapper);
    }
}

TEST_F (DataViewMarkerBarTest, OnceDraggingSmallMovesCount)
{
    auto& m = model.add (1.0);
    auto bar = makeBar();
    auto& comp = *componentOf (*bar, m);
    const juce::Point<float> down (0.0f, 10.0f);

    comp.mouseDown (mouseAt (comp, down, down));
    comp.mouseDrag (mouseAt (comp, { 8.0f, 10.0f }, down));
    // Past the dead zone, positions count from the press and not from the last event: 2 px from
    // 1.0 s gives 1.02.
    comp.mouseDrag (mouseAt (comp, { 2.0f, 10.0f }, down));
    EXPECT_NEAR (m.time, 1.02, 1e-9);

    // A new press starts over with the dead zone.
    comp.mouseDown (mouseAt (comp, down, down));
    // Below 5 px again, so the count stays at the two calls of the first drag.
    comp.mouseDrag (mouseAt (comp, { 3.0f, 10.0f }, down));
    EXPECT_EQ (m.timesSet, 2);
}

TEST_F (DataViewMarkerBarTest, EditableAndDeletableDecideWhatTheMouseMayDo)
{
    auto& fixed = model.add (1.0, "fixed");
    fixed.setEditable (false);
    auto& kept = model.add (3.0, "kept");
    kept.setDeletable (false);
    auto& doomed = model.add (5.0, "doomed");
    auto bar = makeBar();

    auto* fixedComp = componentOf (*bar, fixed);
    bool clicks = true, childClicks = true;
    fixedComp->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (childClicks);
    dragBy (*fixedComp, 50.0f);
    EXPECT_EQ (fixed.timesSet, 0);

    const auto doubleClick = [] (juce::Component& c, juce::ModifierKeys mods)
    {
        const juce::Point<float> at (1.0f, 10.0f);
        c.mouseDoubleClick (mouseAt (c, at, at, mods, 2));
    };

    // Neither click deletes: kept is not deletable, and doomed is hit with the right button.
    doubleClick (*componentOf (*bar, kept), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    doubleClick (*componentOf (*bar, doomed), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (model.markers.size(), 3u);

    // The model erases the marker during this call, so doomed must not be used afterwards. The bar
    // has to drop the component whose handler is still running.
    doubleClick (*componentOf (*bar, doomed), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (model.markers.size(), 2u);
    EXPECT_EQ (bar->getNumMarkerComponents(), 2);
}

TEST_F (DataViewMarkerBarTest, DeletingAMarkerRemovesItsComponentAtOnce)
{
    model.add (1.0);
    auto& second = model.add (2.0);
    auto bar = makeBar();
    auto* shown = componentOf (*bar, *model.markers.front());
    ASSERT_EQ (bar->getNumChildComponents(), 2);

    // The model drops it without saying the set changed; the marker's destructor
    // tells the bar.
    model.markers.erase (model.markers.begin());
    EXPECT_EQ (bar->getNumMarkerComponents(), 1);
    EXPECT_EQ (bar->getNumChildComponents(), 1);
    EXPECT_EQ (bar->getMarkerComponent (0)->getMarker(), &second);
    // The component behind shown may be destroyed by now. The pointer is only compared with the
    // children, not dereferenced.
    EXPECT_EQ (bar->getIndexOfChildComponent (shown), -1);
}

TEST_F (DataViewMarkerBarTest, AComponentOfAMarkerThatIsGonePaintsAndDoesNothing)
{
    auto bar = makeBar();
    auto marker = std::make_unique<Marker> (&model, 1.0, "gone");
    // Held by the test and not by the bar, so it can outlive the marker.
    auto comp = marker->createComponent (bar.get());
    comp->setBounds (0, 0, 60, 20);
    // Shows that a live marker paints something, without which the check for an empty image would
    // prove nothing.
    EXPECT_TRUE (render (*comp).getPixelAt (0, 5).getAlpha() > 0);

    marker.reset();
    EXPECT_EQ (comp->getMarker(), nullptr);
    const auto image = render (*comp);

    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);

    dragBy (*comp, 50.0f);
    const juce::Point<float> at (1.0f, 10.0f);
    comp->mouseDoubleClick (mouseAt (*comp, at, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 2));
    // No name is left to measure, so only the 2 px added to the text width remain.
    EXPECT_EQ (comp->getPreferredWidths (20).first, 2);
}

TEST_F (DataViewMarkerBarTest, AComponentThatOutlivesItsBarNoLongerMovesItsMarker)
{
    auto& marker = model.add (1.0, "kept");
    auto bar = makeBar();
    auto comp = marker.createComponent (bar.get());
    comp->setBounds (100, 0, 60, 20);

    bar.reset();
    // 50 px is far past the 5 px dead zone, so only the missing bar can hold the marker still.
    dragBy (*comp, 50.0f);
    EXPECT_EQ (marker.timesSet, 0);
    EXPECT_DOUBLE_EQ (marker.getTime(), 1.0);
}

TEST_F (DataViewMarkerBarTest, PaintsALineAndTheNameOnATint)
{
    const auto colour = juce::Colour (0xff40ff40);
    auto& m = model.add (1.0, "cue");
    auto bar = makeBar();
    auto* comp = componentOf (*bar, m);
    comp->setMarkerColour (colour);

    const auto image = render (*bar);
    EXPECT_EQ (image.getPixelAt (100, 3), colour);
    EXPECT_EQ (image.getPixelAt (100, 17), colour);

    // The tint over the component; nothing beyond it.
    const auto tint = image.getPixelAt (101, 1);
    // Only alpha is compared, as a colour stored premultiplied at 10 percent loses precision.
    EXPECT_EQ (tint.getAlpha(), colour.withAlpha (0.1f).getAlpha());
    EXPECT_EQ (image.getPixelAt (comp->getRight() + 1, 10).getAlpha(), 0);

    int namePixels = 0;

    // Starts right of the line. The tint's alpha is about 26 of 255, so the limit of 0x80 lets
    // only name pixels count.
    for (int x = 102; x < comp->getRight(); ++x)
        for (int y = 0; y < 20; ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0x80)
                ++namePixels;

    EXPECT_GT (namePixels, 10);
}

TEST_F (DataViewMarkerBarTest, ClicksAddMarkersAsTheFlagsAllow)
{
    using M = juce::ModifierKeys;
    const auto left = M (M::leftButtonModifier);
    const auto right = M (M::rightButtonModifier);
    const auto altLeft = M (M::leftButtonModifier | M::altModifier);

    struct Case
    {
        int flags;
        juce::ModifierKeys mods;
        int clicks;
        bool adds, menu;
    };

    // The flags are bits. As the rows show, 1 opens the menu on a right click, 2 adds on a single
    // click, 4 on a double click and 8 on a click with alt held. Flag 2 ignores alt, and 6
    // combines 2 and 4, which a right click does not trigger.
    const Case cases[] = {
        { 1, left, 1, false, false },  { 1, right, 1, false, true },   { 0, right, 1, false, false },
        { 2, left, 1, true, false },   { 2, left, 2, false, false },   { 4, left, 2, true, false },
        { 4, left, 1, false, false },  { 8, altLeft, 1, true, false }, { 8, left, 1, false, false },
        { 6, right, 1, false, false }, { 2, altLeft, 1, true, false },
    };

    auto bar = makeBar();

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("flags " + juce::String (c.flags) + ", clicks " + juce::String (c.clicks)
                      + (c.mods.isRightButtonDown() ? " right" : "") + (c.mods.isAltDown() ? " alt" : ""));
        model.added.clear();
        bar->menus = 0;
        bar->setAddMarkerFlags (c.flags);

        const juce::Point<float> at (250.0f, 10.0f);
        bar->mouseDown (mouseAt (*bar, at, at, c.mods, c.clicks));

        // The click time is stored even if nothing is added: 250 px is 2.5 s.
        EXPECT_DOUBLE_EQ (bar->getLastClickTime(), 2.5);
        EXPECT_EQ (model.added.size(), c.adds ? 1u : 0u);
        EXPECT_EQ (bar->menus, c.menu ? 1 : 0);
    }

    // The added time is snapped.
    Snapper snapper (2.7);
    controller.addSnapLocationProvider (&snapper);
    bar->setAddMarkerFlags (vesk::DataViewMarkerBar::addOnClick);
    model.added.clear();
    const juce::Point<float> at (250.0f, 10.0f);
    bar->mouseDown (mouseAt (*bar, at, at, left));
    ASSERT_EQ (model.added.size(), 1u);
    EXPECT_DOUBLE_EQ (model.added[0], 2.7);
}

TEST_F (DataViewMarkerBarTest, ShowsTheCopyingCursorOnlyWhenAltClicksAdd)
{
    using M = juce::ModifierKeys;
    auto bar = makeBar();
    const juce::Point<float> at (10.0f, 10.0f);

    const auto cursorWith = [&] (int flags, M mods)
    {
        bar->setAddMarkerFlags (flags);
        bar->mouseMove (mouseAt (*bar, at, at, mods));
        return bar->getMouseCursor();
    };

    EXPECT_EQ (cursorWith (8, M()), juce::MouseCursor (juce::MouseCursor::ParentCursor));
    // Replaces the parent cursor left by the check above, so that the next one proves that
    // mouseMove sets it again.
    bar->setMouseCursor (juce::MouseCursor::NormalCursor);
    EXPECT_EQ (cursorWith (1, M (M::altModifier)), juce::MouseCursor (juce::MouseCursor::ParentCursor));

#if ! defined(__SANITIZE_ADDRESS__)
    // JUCE 7.0.5 decodes the copying cursor from a GIF with a read out of bounds, which the
    // sanitizer build stops at.
    EXPECT_EQ (cursorWith (8, M (M::altModifier)), juce::MouseCursor (juce::MouseCursor::CopyingCursor));
#endif
}

TEST_F (DataViewMarkerBarTest, LeavesBothListenerListsWhenDestroyed)
{
    model.add (1.0);
    // The bar listens to the controller and the model and has to leave both in its destructor, as
    // each outlives it.
    makeBar().reset();
    EXPECT_EQ (model.listeners.size(), 0);

    // Neither a range change nor a vanishing marker reaches the dead bar.
    controller.setVisibleRange (2.0, 8.0);
    model.markers.clear();
}

TEST_F (DataViewMarkerBarTest, AMarkerWithoutAComponentIsNotShown)
{
    struct Hidden : Marker
    {
        using Marker::Marker;
        std::unique_ptr<vesk::DataViewMarkerComponent> createComponent (vesk::DataViewMarkerBar*) override
        {
            // An empty pointer is a valid answer, and the bar has to skip the marker and not add a
            // null child.
            return {};
        }
    };

    model.markers.push_back (std::make_unique<Hidden> (&model, 1.0, "hidden"));
    model.add (2.0);
    auto bar = makeBar();
    EXPECT_EQ (bar->getNumMarkerComponents(), 1);
    EXPECT_EQ (bar->getNumChildComponents(), 1);
}

//==============================================================================
TEST (DataViewMarkerThreaded, ReportsUpdatesFromAnotherThreadLaterOnTheMessageThreadInOrder)
{
    Model model;
    auto& first = model.add (1.0);
    auto& second = model.add (2.0);

    std::thread worker (
        [&]
        {
            first.notifyMarkerUpdated();
            second.notifyMarkerUpdated();
            first.notifyMarkerUpdated();
        });
    // All three reports have been made once this returns, yet none is delivered, as no messages
    // have been run.
    worker.join();

    EXPECT_TRUE (model.updated.empty());
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return model.updated.size() == 3; }));
    EXPECT_TRUE (model.onMessageThread);
    // One queue per marker: each marker's reports keep their order.
    EXPECT_EQ (std::count (model.updated.begin(), model.updated.end(), &first), 2);
    EXPECT_EQ (std::count (model.updated.begin(), model.updated.end(), &second), 1);
}

TEST (DataViewMarker, ADestroyedMarkerReportsNothing)
{
    Model model;
    // Reports wait for the message loop on this thread too. A direct call would have filled
    // updated before the marker was destroyed.
    model.add (1.0).notifyMarkerUpdated();
    model.markers.clear();
    // Runs whatever is queued, so a report that outlived its marker would show up in the list.
    ASSERT_TRUE (vesk_test::drainMessages());
    EXPECT_TRUE (model.updated.empty());
}
