/*
 * Checks that an undo action captures a view's selection before and after a change, and that an
 * undo manager can replay it in both directions. The action is created from the controller while
 * the old selection stands, the selection is then changed, and recordAfter() takes the new state.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{
using Range = juce::Range<double>;

// Stays registered for its whole lifetime, so it has to be destroyed before the controller;
// declaring it after the controller gives that order.
struct SelectionCounter : vesk::DataViewController::Listener
{
    explicit SelectionCounter (vesk::DataViewController& c) : controller (c) { controller.addListener (this); }
    ~SelectionCounter() override { controller.removeListener (this); }
    void visibleRangeChanged() override {}
    void selectionChanged() override { ++count; }

    vesk::DataViewController& controller;
    int count = 0;
};
} // namespace

TEST (DataViewSelectionAction, RecordsTheOrderedSelectionAndReplaysBothWays)
{
    vesk::DataViewController c;
    c.setDataEnd (100.0);
    auto& selection = c.getSelection();
    selection.setStart (30.0);
    selection.setEnd (20.0);

    auto action = vesk::DataViewSelectionAction::create (c);
    EXPECT_EQ (action->before, Range (20.0, 30.0)) << "ordered, although the anchor is later";
    EXPECT_TRUE (action->hadSelectionBefore);
    EXPECT_EQ (action->after, Range());
    EXPECT_FALSE (action->hasSelectionAfter);

    Range none;
    selection.setRange (none, false);
    // Has to follow the change: until then the action's after side holds an empty range and no
    // selection.
    action->recordAfter();
    EXPECT_FALSE (action->changesNothing());

    juce::UndoManager undo;
    SelectionCounter counter (c);
    undo.beginNewTransaction ("Deselect all");
    // The undo manager takes ownership, so action is null from here on.
    undo.perform (action.release());
    EXPECT_EQ (counter.count, 0) << "performing what is already there changes nothing";

    ASSERT_TRUE (undo.undo());
    EXPECT_TRUE (selection.hasSelection());
    EXPECT_EQ (selection.getOrderedRange(), Range (20.0, 30.0));
    EXPECT_EQ (counter.count, 1);

    ASSERT_TRUE (undo.redo());
    EXPECT_FALSE (selection.hasSelection());
    EXPECT_EQ (counter.count, 2);
}

TEST (DataViewSelectionAction, ChangesNothingOnlyWhenBothEndsAndTheFlagAgree)
{
    struct Case
    {
        const char* name;
        Range after;
        bool has;
        bool nothing;
    };

    // The before side is 1.0 to 2.0 with a selection; the last case keeps that range and differs
    // in the flag alone.
    const Case cases[] = {
        { "same", { 1.0, 2.0 }, true, true },
        { "other start", { 1.5, 2.0 }, true, false },
        { "other end", { 1.0, 2.5 }, true, false },
        { "selection dropped", { 1.0, 2.0 }, false, false },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        vesk::DataViewController c;
        Range r (1.0, 2.0);
        c.getSelection().setRange (r, true);
        auto action = vesk::DataViewSelectionAction::create (c);
        action->after = tc.after;
        action->hasSelectionAfter = tc.has;
        EXPECT_EQ (action->changesNothing(), tc.nothing);
    }
}
