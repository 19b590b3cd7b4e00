/*
 * Drives vesk::AdjustableBox through direct calls and made-up mouse events, and checks its text,
 * value, range, gestures, editor, label and painting. Most tests walk a table of cases with a new
 * box for each row, so no state passes between rows. Box logs callbacks as letters, "h" for the
 * hook, "v" for a value change and "[" and "]" for a drag, so a string such as "[hv]" checks both
 * number and order. Asynchronous notifications arrive only when the test runs the message loop
 * with drainMessages or pumpUntil. The last tests delete the box in mid-gesture.
 */
#include "MessageLoopSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include "MouseEventSupport.h"
#include "RenderSupport.h"

namespace
{
/** Records the hooks and the listener callbacks in order. */
struct Box : vesk::AdjustableBox, vesk::AdjustableBox::Listener
{
    using vesk::AdjustableBox::valueChanged;

    Box() { addListener (this); }
    // Deleting a box in mid-drag reports the drag's end, so the listener goes before events and
    // the other members are destroyed.
    ~Box() override { removeListener (this); }

    void valueChanged() override { events += "h"; }
    double snapValue (double attemptedValue, int dragKind) override
    {
        // Logged even when snapTo is 0, so an empty list shows that the box never asked for a
        // snap.
        dragKinds.push_back (dragKind);
        // With snapTo at 0.25, 0.42 gives 1.68 steps, rounds to 2 and returns 0.5. Zero turns
        // snapping off and also avoids the division.
        return snapTo > 0.0 ? std::round (attemptedValue / snapTo) * snapTo : attemptedValue;
    }
    void adjustableBoxValueChanged (vesk::AdjustableBox*) override
    {
        events += "v";
        // Reads the value at the time of the callback, which for an asynchronous change can be
        // later than the setValue call.
        valuesHeard.push_back (getValue());
    }
    void adjustableBoxDragStarted (vesk::AdjustableBox*) override { events += "["; }
    void adjustableBoxDragEnded (vesk::AdjustableBox*) override { events += "]"; }

    int count (char c) const { return (int) std::count (events.begin(), events.end(), c); }

    std::string events;
    std::vector<double> valuesHeard;
    std::vector<int> dragKinds;
    double snapTo = 0.0;
};

using vesk_test::mouseAt;

/** A press at the box's centre, a drag by (dx, dy) and the release. */
void drag (vesk::AdjustableBox& box, float dx, float dy, juce::ModifierKeys extra = {})
{
    const juce::Point<float> down (50.0f, 10.0f);
    // The left button is added to the extra modifiers for the press and the drag; the release
    // carries the extra ones alone, as the button is up by then.
    const auto mods = extra.withFlags (juce::ModifierKeys::leftButtonModifier);
    box.mouseDown (mouseAt (box, down, down, mods));
    box.mouseDrag (mouseAt (box, down + juce::Point<float> (dx, dy), down, mods));
    box.mouseUp (mouseAt (box, down + juce::Point<float> (dx, dy), down, extra));
}

void wheel (vesk::AdjustableBox& box, float deltaX, float deltaY, bool reversed = false,
            juce::Time time = juce::Time::getCurrentTime())
{
    static juce::int64 tick = 0;

    // A default-constructed time asks for a fresh one. The box ignores a second wheel event with
    // the same time, so each such call gets the next millisecond.
    if (time == juce::Time())
        time = juce::Time (++tick);

    juce::MouseWheelDetails details { deltaX, deltaY, reversed, false, false };
    const juce::Point<float> at (10.0f, 10.0f);
    box.mouseWheelMove (mouseAt (box, at, at, {}, 1, time), details);
}
} // namespace

TEST (AdjustableBox, ShowsTextByIntervalSuffixAndPercent)
{
    struct Case
    {
        double start, end, interval;
        const char* suffix;
        bool percent, offAtMinimum;
        double v;
        const char* expected;
        // Expected count of decimals: 2 for an interval of 0.25 and 7 when the interval is 0. It
        // goes negative for powers of ten, -1 for 10 and -2 for 100, where the text is a whole
        // number.
        int decimals;
    };

    // The OFF text replaces number, percent sign and suffix, but only at the minimum: with the
    // same flag set, 1.0 still reads 100%.
    const Case cases[] = {
        { 0.0, 10.0, 0.25, "", false, false, 2.5, "2.50", 2 },
        { 0.0, 1000.0, 10.0, "", false, false, 250.0, "250", -1 },
        { 0.0, 1000.0, 100.0, "", false, false, 300.0, "300", -2 },
        { 0.0, 10.0, 1.0, "", false, false, 3.0, "3", 0 },
        { 0.0, 1.0, 0.0, "", false, false, 0.5, "0.5000000", 7 },
        { 0.0, 100.0, 0.01, " Hz", false, false, 12.5, "12.50 Hz", 2 },
        { 0.0, 1.0, 1e-9, "", false, false, 0.5, "0.5000000", 7 }, // below the rule: must not hang
        { 0.0, 1e10, 1000.0, "", false, false, 5.0e9, "5000000000", -3 }, // above 32 bits: still whole
        { 0.0, 10.0, 1.0, "", false, false, 2.5, "2", 0 }, // halves to even, as roundToInt
        { 0.0, 1.0, 0.0, "", true, false, 0.505, "51%", 7 },
        { 0.0, 1.0, 0.0, " Hz", true, true, 0.0, "OFF", 7 },
        { 0.0, 1.0, 0.0, "", true, true, 1.0, "100%", 7 },
        { 0.0, 1.0, 0.0, "", true, false, 0.0, "0%", 7 },
        // A shared value may hold what the range never would: bounded, not cast out of range.
        { 0.0, 1.0, 0.0, "", true, false, 1.0e300, "1000000000000000%", 7 },
        { 0.0, 1.0, 0.0, "", true, false, std::numeric_limits<double>::quiet_NaN(), "0%", 7 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.expected);
        vesk::AdjustableBox box;
        box.setRange (tc.start, tc.end, tc.interval);
        box.setTextValueSuffix (tc.suffix);
        box.setPercentMode (tc.percent);
        box.setOffAtMinimum (tc.offAtMinimum);
        EXPECT_EQ (box.getTextFromValue (tc.v), tc.expected);
        EXPECT_EQ (box.getNumDecimalPlacesToDisplay(), tc.decimals);
    }

    vesk::AdjustableBox custom;
    custom.textFromValueFunction = [] (double v) { return "x" + juce::String (v); };
    EXPECT_EQ (custom.getTextFromValue (2.0), "x2");
}

TEST (AdjustableBox, ParsesTypedText)
{
    struct Case
    {
        const char* text;
        const char* suffix;
        bool percent;
        double expected;
    };

    // Leading blanks and plus signs are skipped in any mix, and text after the number is ignored
    // even if it is not the suffix. Text without a number gives 0. A percentage is taken of the
    // range, so 50 in 0 to 200 gives 100.
    const Case cases[] = {
        { "+ 12.5 Hz", " Hz", false, 12.5 },
        { "  7", "", false, 7.0 },
        { "++ +3", "", false, 3.0 },
        { "-4.5dB", "", false, -4.5 },
        { "abc", "", false, 0.0 },
        { "50", "", true, 100.0 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.text);
        vesk::AdjustableBox box;
        box.setRange (0.0, 200.0, 0.0);
        box.setTextValueSuffix (tc.suffix);
        box.setPercentMode (tc.percent);
        EXPECT_DOUBLE_EQ (box.getValueFromText (tc.text), tc.expected);
    }

    vesk::AdjustableBox custom;
    // The function replaces the built-in parsing altogether: "abcd" would otherwise give 0, not
    // its length.
    custom.valueFromTextFunction = [] (const juce::String& t) { return (double) t.length(); };
    EXPECT_EQ (custom.getValueFromText ("abcd"), 4.0);
}

TEST (AdjustableBox, SetValueLimitsAndNotifiesAsAsked)
{
    Box box;
    box.setRange (0.0, 10.0, 0.5);

    // 3.3 is 6.6 intervals of 0.5, which rounds to 7 and gives 3.5. Without notification neither
    // the hook nor the listener runs.
    box.setValue (3.3, juce::dontSendNotification);
    EXPECT_EQ (box.getValue(), 3.5);
    EXPECT_EQ (box.events, "");

    box.setValue (20.0, juce::sendNotificationSync);
    EXPECT_EQ (box.getValue(), 10.0);
    EXPECT_EQ (box.events, "hv") << "hook first, then the listeners, at once";

    box.setValue (10.0, juce::sendNotificationSync);
    EXPECT_EQ (box.events, "hv") << "no change, no notification";

    box.setValue (-1.0, juce::sendNotificationAsync);
    EXPECT_EQ (box.events, "hvh") << "the hook does not wait";
    // Waits for the second "v" in all; the first came from the synchronous change to 10.
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return box.count ('v') == 2; }));
    EXPECT_EQ (box.valuesHeard.back(), 0.0);

    // Both changes happen before the message loop runs again, so the count goes from 2 to 3 and
    // not to 4.
    box.setValue (1.0, juce::sendNotification);
    box.setValue (2.0, juce::sendNotification);
    ASSERT_TRUE (vesk_test::drainMessages());
    EXPECT_EQ (box.count ('v'), 3) << "async changes coalesce";

    // A shared juce::Value reaches the display but not the listeners.
    juce::Value shared (5.0);
    box.getValueObject().referTo (shared);
    // juce::Value tells its listeners asynchronously, so the messages must be drained before the
    // box is checked.
    shared = 7.0;
    ASSERT_TRUE (vesk_test::drainMessages());
    EXPECT_EQ (box.getValue(), 7.0);
    EXPECT_EQ (box.getTextFromValue (box.getValue()), "7.0");
    EXPECT_EQ (box.count ('v'), 3);

    // The value stands at 7 from the shared object, outside the new range, and is pulled down to
    // 5.
    box.setRange (0.0, 5.0, 1.0);
    EXPECT_EQ (box.getValue(), 5.0) << "a narrower range limits the value";
    EXPECT_EQ (box.count ('v'), 3);
}

TEST (AdjustableBox, DragFollowsTheDistanceFromThePress)
{
    struct Case
    {
        const char* name;
        double start;
        float dx, dy;
        bool ctrl;
        double expected;
    };

    // One pixel moves the value by a thousandth of the range, or a fifth of that with ctrl. Right
    // and up count as positive, left and down as negative. A diagonal takes the root of the
    // difference of the squares: 400 down against 300 right leaves 160000 - 90000 = 70000, about
    // 264.6 pixels down, so 0.5 falls to about 0.235.
    const Case cases[] = {
        { "500 right", 0.2, 500.0f, 0.0f, false, 0.7 },
        { "500 right, fine", 0.2, 500.0f, 0.0f, true, 0.3 },
        { "300 up equals 300 right", 0.2, 0.0f, -300.0f, false, 0.5 },
        { "300 right", 0.2, 300.0f, 0.0f, false, 0.5 },
        { "300 right and 400 down", 0.5, 300.0f, 400.0f, false, 0.5 - std::sqrt (70000.0) / 1000.0 },
        { "left", 0.5, -100.0f, 0.0f, false, 0.4 },
        { "past the end", 0.5, 2000.0f, 0.0f, false, 1.0 },
        { "past the start", 0.5, 0.0f, 900.0f, false, 0.0 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Box box;
        box.setValue (tc.start, juce::dontSendNotification);
        drag (box, tc.dx, tc.dy, tc.ctrl ? juce::ModifierKeys (juce::ModifierKeys::ctrlModifier) : juce::ModifierKeys());
        EXPECT_NEAR (box.getValue(), tc.expected, 1e-9);
        EXPECT_EQ (box.events.front(), '[');
        EXPECT_EQ (box.events.back(), ']');
        EXPECT_EQ (box.count ('['), 1);
        EXPECT_EQ (box.count (']'), 1);
        // The next check compares two counts and would also hold for an empty list, so this one
        // makes sure snapping was asked for at all.
        EXPECT_FALSE (box.dragKinds.empty());
        EXPECT_EQ (std::count (box.dragKinds.begin(), box.dragKinds.end(), 1), (long) box.dragKinds.size());
    }
}

TEST (AdjustableBox, DragNotifiesDuringOrOnlyOnRelease)
{
    Box live;
    live.setValue (0.2, juce::dontSendNotification);
    drag (live, 100.0f, 0.0f);
    // No messages are drained before this check, so an asynchronous callback would be missing from
    // the string.
    EXPECT_EQ (live.events, "[hv]") << "synchronously inside the gesture";

    // The pointer goes to 400 first and then to dx. Ending at 250 reports 0.2 + 0.25 = 0.45 once;
    // ending at 0 is back at the starting value and must report nothing, although the value moved
    // in between.
    for (float dx : { 250.0f, 0.0f })
    {
        SCOPED_TRACE (dx);
        Box box;
        box.setChangeNotificationOnlyOnRelease (true);
        box.setValue (0.2, juce::dontSendNotification);
        const juce::Point<float> down (50.0f, 10.0f);
        box.mouseDown (mouseAt (box, down, down));
        box.mouseDrag (mouseAt (box, down + juce::Point<float> (400.0f, 0.0f), down));
        box.mouseDrag (mouseAt (box, down + juce::Point<float> (dx, 0.0f), down));
        box.mouseUp (mouseAt (box, down + juce::Point<float> (dx, 0.0f), down, {}));
        ASSERT_TRUE (vesk_test::drainMessages());
        EXPECT_EQ (box.count ('v'), dx > 0.0f ? 1 : 0);

        if (dx > 0.0f)
        {
            EXPECT_NEAR (box.valuesHeard.at (0), 0.45, 1e-9);
        }
    }

    Box snapped;
    snapped.snapTo = 0.25;
    // 420 pixels lead from 0 to 0.42, and the nearest multiple of 0.25 is 0.5.
    drag (snapped, 420.0f, 0.0f);
    EXPECT_EQ (snapped.getValue(), 0.5) << "the subclass snaps drags";
}

TEST (AdjustableBox, AltClickRestoresTheReturnValueWithoutADrag)
{
    struct Case
    {
        const char* name;
        bool enabled;
        double returnValue;
        juce::ModifierKeys mods;
        bool restores;
    };

    // Only alt on its own restores, and only if the feature is enabled and the return value lies
    // inside the range. In the other rows the press starts an ordinary drag.
    const Case cases[] = {
        { "alt", true, 0.25, juce::ModifierKeys (juce::ModifierKeys::altModifier), true },
        { "not enabled", false, 0.25, juce::ModifierKeys (juce::ModifierKeys::altModifier), false },
        { "outside the range", true, 2.0, juce::ModifierKeys (juce::ModifierKeys::altModifier), false },
        { "alt with shift", true, 0.25, juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier), false },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Box box;
        box.setValue (0.8, juce::dontSendNotification);
        box.setDoubleClickReturnValue (tc.enabled, tc.returnValue);
        const juce::Point<float> down (50.0f, 10.0f);
        const auto mods = tc.mods.withFlags (juce::ModifierKeys::leftButtonModifier);
        box.mouseDown (mouseAt (box, down, down, mods));
        // After a restoring press this movement must have no effect. Otherwise its 100 pixels take
        // the value from 0.8 to 0.9, which the other rows expect.
        box.mouseDrag (mouseAt (box, down + juce::Point<float> (100.0f, 0.0f), down, mods));
        box.mouseUp (mouseAt (box, down + juce::Point<float> (100.0f, 0.0f), down, tc.mods));
        ASSERT_TRUE (vesk_test::drainMessages());

        if (tc.restores)
        {
            EXPECT_EQ (box.getValue(), 0.25);
            EXPECT_EQ (box.events, "hv") << "no drag, an async change";
        }
        else
        {
            EXPECT_NEAR (box.getValue(), 0.9, 1e-9);
            EXPECT_EQ (box.count ('['), 1);
        }
    }

    Box disabled;
    disabled.setEnabled (false);
    // On an enabled box this drag would give 0.3; here not even the drag callbacks may come.
    drag (disabled, 300.0f, 0.0f);
    EXPECT_EQ (disabled.getValue(), 0.0);
    EXPECT_EQ (disabled.events, "");
}

TEST (AdjustableBox, WheelStepsMoveByAtLeastOneInterval)
{
    struct Case
    {
        const char* name;
        double interval;
        float deltaX, deltaY;
        bool reversed;
        double expected;
    };

    // A step is the delta times 0.15 of the range. A delta of 0.2 leads to 0.53, which snaps back
    // to 0.5 on a 0.1 grid, while 0.5 leads to 0.575 and on to 0.6. The expected values widen the
    // float deltas to double as they are, because the literal 0.2 would miss the 1e-12 tolerance.
    const Case cases[] = {
        { "small step snaps back", 0.1, 0.0f, 0.2f, false, 0.5 },
        { "larger step reaches the next interval", 0.1, 0.0f, 0.5f, false, 0.6 },
        { "continuous", 0.0, 0.0f, 0.2f, false, 0.5 + (double) 0.2f * (double) 0.15f },
        { "reversed", 0.0, 0.0f, 0.2f, true, 0.5 - (double) 0.2f * (double) 0.15f },
        { "horizontal dominates, right decreases", 0.0, 0.4f, 0.2f, false, 0.5 - (double) 0.4f * (double) 0.15f },
        { "coarse interval still moves one step", 0.25, 0.0f, 1.0f, false, 0.75 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Box box;
        box.setRange (0.0, 1.0, tc.interval);
        box.setValue (0.5, juce::dontSendNotification);
        wheel (box, tc.deltaX, tc.deltaY, tc.reversed, {});
        EXPECT_NEAR (box.getValue(), tc.expected, 1e-12);
        // A wheel event that leaves the value alone must not open a gesture either, so the log is
        // empty and not "[]".
        EXPECT_EQ (box.events, tc.expected == 0.5 ? "" : "[hv]");
    }

    Box box;
    box.setValue (0.5, juce::dontSendNotification);
    const auto time = juce::Time (123456);
    wheel (box, 0.0f, 0.2f, false, time);
    wheel (box, 0.0f, 0.2f, false, time);
    EXPECT_EQ (box.count ('v'), 1) << "the same event twice acts once";

    box.setScrollWheelEnabled (false);
    // The fresh time matters: a repeated one would be ignored anyway and the check would show
    // nothing about the switch.
    wheel (box, 0.0f, 0.2f, false, {});
    EXPECT_EQ (box.count ('v'), 1);
}

TEST (AdjustableBox, EditorCommitsOnReturnOrClickElsewhereAndDropsOnEscape)
{
    struct Case
    {
        const char* name;
        const char* typed;
        std::function<void (vesk::AdjustableBox&, juce::TextEditor&)> finish;
        double expected;
    };

    // "abc" parses to 0 and is then limited to the minimum of 2, so it still commits. Escape
    // differs in that it keeps the old 2.5.
    const Case cases[] = {
        { "return", "4.25", [] (auto& b, auto& e) { b.textEditorReturnKeyPressed (e); }, 4.25 },
        { "no number", "abc", [] (auto& b, auto& e) { b.textEditorReturnKeyPressed (e); }, 2.0 },
        { "beyond the range", "99", [] (auto& b, auto& e) { b.textEditorReturnKeyPressed (e); }, 5.0 },
        { "click elsewhere", "3", [] (auto& b, auto&) { b.inputAttemptWhenModal(); }, 3.0 },
        { "focus lost", "3.5", [] (auto& b, auto& e) { b.textEditorFocusLost (e); }, 3.5 },
        { "escape", "4", [] (auto& b, auto& e) { b.textEditorEscapeKeyPressed (e); }, 2.5 },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Box box;
        box.setBounds (0, 0, 80, 20);
        box.setRange (2.0, 5.0, 0.0);
        box.setValue (2.5, juce::dontSendNotification);
        const juce::Point<float> at (10.0f, 10.0f);
        box.mouseDoubleClick (mouseAt (box, at, at));

        auto* editor = box.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getText(), "2.5000000");
        // The text has seven decimals because the interval is 0, but only "2.5", three characters,
        // is selected.
        EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, 3)) << "the plain number's length";
        EXPECT_EQ (editor->getBounds(), box.getLocalBounds());
        // The modal state is what turns a click elsewhere into a call to inputAttemptWhenModal,
        // one of the ways to commit above.
        EXPECT_TRUE (box.isCurrentlyModal());

        editor->setText (tc.typed, false);
        tc.finish (box, *editor);
        EXPECT_EQ (box.getCurrentTextEditor(), nullptr);
        EXPECT_FALSE (box.isCurrentlyModal());
        EXPECT_DOUBLE_EQ (box.getValue(), tc.expected);
        ASSERT_TRUE (vesk_test::drainMessages());
        // Escape is the only row that ends at the initial 2.5, and so the only one without a
        // notification.
        EXPECT_EQ (box.count ('v'), tc.expected == 2.5 ? 0 : 1);
        EXPECT_TRUE (box.dragKinds.empty()) << "typed values are not snapped";
    }

    {
        SCOPED_TRACE ("focus lost to a modal component in front");
        Box box;
        box.setRange (2.0, 5.0, 0.0);
        box.setValue (2.5, juce::dontSendNotification);
        box.showEditor();
        auto* editor = box.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText ("4", false);

        juce::Component inFront;
        // Focus that moves to another modal component, such as a dialog, must not close the
        // editor. The same call commits once that component has left its modal state.
        inFront.enterModalState (false);
        box.textEditorFocusLost (*editor);
        EXPECT_EQ (box.getCurrentTextEditor(), editor) << "still editing";
        inFront.exitModalState (0);

        box.textEditorFocusLost (*editor);
        EXPECT_EQ (box.getCurrentTextEditor(), nullptr);
        EXPECT_DOUBLE_EQ (box.getValue(), 4.0);
    }

    Box fixed;
    fixed.setEditableOnDoubleClick (false);
    const juce::Point<float> at (10.0f, 10.0f);
    fixed.mouseDoubleClick (mouseAt (fixed, at, at));
    EXPECT_EQ (fixed.getCurrentTextEditor(), nullptr);
}

TEST (AdjustableBox, LabelFollowsTheValueAndCommitsAsAGesture)
{
    Box box;
    box.setRange (0.0, 10.0, 0.5);
    box.setLabel (std::make_unique<juce::Label>());
    // The box takes ownership of the label, so this pointer is valid only while the box keeps it.
    auto* label = box.getLabel();
    EXPECT_EQ (label->getText(), "0.0");

    // The label is updated even though listeners are not told.
    box.setValue (2.0, juce::dontSendNotification);
    EXPECT_EQ (label->getText(), "2.0");

    box.snapTo = 1.0;
    // Setting the text without notification does not reach the box, so textChanged is called by
    // hand. The interval of 0.5 alone would make 6.4 into 6.5; the result of 6 shows that
    // snapValue was used, with kind 0 in place of the 1 that drags pass.
    label->setText ("6.4", juce::dontSendNotification);
    box.textChanged();
    EXPECT_EQ (box.getValue(), 6.0);
    EXPECT_EQ (box.events, "[hv]");
    EXPECT_EQ (box.dragKinds, std::vector<int> { 0 });

    label->setText ("6", juce::dontSendNotification);
    box.textChanged();
    EXPECT_EQ (box.events, "[hv]") << "unchanged value";
    EXPECT_EQ (label->getText(), "6.0") << "rewritten in the box's form";
}

TEST (AdjustableBox, RangePositionsAndSkew)
{
    vesk::AdjustableBox box;
    box.setBounds (0, 0, 40, 200);
    box.setRange (0.0, 100.0, 0.0);
    // Positions run along the 200 pixel height: 25 of 100 is a quarter, so 50. Values outside the
    // range stop at the ends.
    EXPECT_FLOAT_EQ (box.getPositionOfValue (25.0), 50.0f);
    EXPECT_FLOAT_EQ (box.getPositionOfValue (-5.0), 0.0f);
    EXPECT_FLOAT_EQ (box.getPositionOfValue (500.0), 200.0f);
    EXPECT_DOUBLE_EQ (box.proportionToValue (1.5), 100.0);

    box.setSkewFactorFromMidPoint (10.0);
    EXPECT_NEAR (box.valueToProportion (10.0), 0.5, 1e-12);
    EXPECT_NEAR (box.proportionToValue (0.5), 10.0, 1e-9);

    const auto skew = box.getSkewFactor();

    // 0 and 100 are the ends of the range and 150 is beyond it, so none can sit at the middle. The
    // skew set before must survive each call.
    for (double centre : { 0.0, 100.0, 150.0 })
    {
        box.setSkewFactorFromMidPoint (centre);
        EXPECT_EQ (box.getSkewFactor(), skew) << centre << " has no finite skew";
    }

    box.setDragSensitivity (0.0);
    // The skew goes back to 1 so that the drag is linear: 100 pixels are a tenth of the range,
    // from 50 to 60.
    box.setSkewFactor (1.0);
    box.setValue (50.0, juce::dontSendNotification);
    drag (box, 100.0f, 0.0f);
    EXPECT_DOUBLE_EQ (box.getValue(), 60.0) << "a zero sensitivity is ignored";
}

TEST (AdjustableBox, DeletionDuringADragReportsItsEnd)
{
    std::string events;

    // A listener may read the box when the drag ends, also when deletion ends it.
    struct Watcher : vesk::AdjustableBox::Listener
    {
        explicit Watcher (std::string& e) : log (e) {}
        void adjustableBoxValueChanged (vesk::AdjustableBox*) override { log += "v"; }
        void adjustableBoxDragStarted (vesk::AdjustableBox*) override { log += "["; }
        void adjustableBoxDragEnded (vesk::AdjustableBox* box) override
        {
            log += "]";
            // Reads the range and the suffix through the box, so the text comes out right only if
            // the box still has both when it reports the end.
            textsAtEnd.add (box->getTextFromValue (box->getMaximum()));
        }
        std::string& log;
        juce::StringArray textsAtEnd;
    } watcher (events);

    {
        vesk::AdjustableBox box;
        box.setRange (0.0, 10.0, 1.0);
        box.setTextValueSuffix (" Hz");
        // The watcher is declared outside this block and outlives the box, which must still be
        // able to call it while being destroyed.
        box.addListener (&watcher);
        const juce::Point<float> down (5.0f, 5.0f);
        box.mouseDown (mouseAt (box, down, down));
        EXPECT_EQ (events, "[");
        box.mouseDown (mouseAt (box, down, down));
        EXPECT_EQ (events, "[][") << "a new press ends the earlier gesture";
    }

    // The second drag never saw a release; its "]" comes from the destructor at the end of the
    // block above.
    EXPECT_EQ (events, "[][]");
    EXPECT_EQ (watcher.textsAtEnd, juce::StringArray ({ "10 Hz", "10 Hz" })) << "the box was whole at each end";
}

TEST (AdjustableBox, AListenerMayDeleteTheBoxOnAnyPathThatCallsIt)
{
    // Deletes the box at the first callback of its kind; every path must stop there.
    struct Deleter : vesk::AdjustableBox::Listener
    {
        // Resetting in the destructor body, while heard and deleteOn still exist, lets the box
        // call hear as it goes. unique_ptr clears its pointer before deleting, so a reset from
        // inside that call finds nothing to delete.
        ~Deleter() override { box.reset(); }
        void hear (char c)
        {
            // Logged before the deletion, which may itself call hear with "]"; the other way
            // round, "[v]" would be recorded as "[]v".
            heard += c;

            if (c == deleteOn)
                box.reset();
        }
        void adjustableBoxValueChanged (vesk::AdjustableBox*) override { hear ('v'); }
        void adjustableBoxDragStarted (vesk::AdjustableBox*) override { hear ('['); }
        void adjustableBoxDragEnded (vesk::AdjustableBox*) override { hear (']'); }

        char deleteOn = 0;
        std::string heard;
        std::unique_ptr<vesk::AdjustableBox> box;
    };

    const juce::Point<float> down (50.0f, 10.0f);
    const auto press = [down] (vesk::AdjustableBox& b) { b.mouseDown (mouseAt (b, down, down)); };

    struct Case
    {
        const char* name;
        char deleteOn;
        std::function<void (vesk::AdjustableBox&)> act;
        const char* heard;
    };

    // In each row the call that deletes the box comes last, since the reference is dead
    // afterwards. A mouse drag deleted at its value change still reports its end, "[v]", whereas
    // the wheel and label gestures stop at "[v".
    const Case cases[] = {
        { "drag", 'v', [&] (auto& b) { press (b); b.mouseDrag (mouseAt (b, down + juce::Point<float> (100.0f, 0.0f), down)); }, "[v]" },
        { "mouse-down starting the drag", '[', press, "[" },
        { "mouse-down ending the earlier drag", ']', [&] (auto& b) { press (b); press (b); }, "[]" },
        { "mouse-up", ']', [&] (auto& b) { press (b); b.mouseUp (mouseAt (b, down, down, {})); }, "[]" },
        { "wheel, at the value", 'v', [] (auto& b) { wheel (b, 0.0f, 0.5f); }, "[v" },
        { "wheel, at the drag start", '[', [] (auto& b) { wheel (b, 0.0f, 0.5f); }, "[" },
        { "label text, at the value", 'v', [] (auto& b) { b.getLabel()->setText ("6", juce::dontSendNotification); b.textChanged(); }, "[v" },
        { "label text, at the drag start", '[', [] (auto& b) { b.getLabel()->setText ("6", juce::dontSendNotification); b.textChanged(); }, "[" },
    };

    for (const auto& tc : cases)
    {
        SCOPED_TRACE (tc.name);
        Deleter deleter;
        deleter.deleteOn = tc.deleteOn;
        deleter.box = std::make_unique<vesk::AdjustableBox>();
        auto& box = *deleter.box;
        box.setRange (0.0, 10.0, 0.0);
        // Only the label rows use it, but they need it to exist before they type into it.
        box.setLabel (std::make_unique<juce::Label>());
        // Added after the set-up, so heard holds nothing but what act causes.
        box.addListener (&deleter);

        // From here on box may refer to freed memory, so only the deleter is looked at.
        tc.act (box); // ASan reports any use of the freed box
        EXPECT_EQ (deleter.box, nullptr);
        EXPECT_EQ (deleter.heard, tc.heard);
    }
}

TEST (AdjustableBox, PaintsAGreyOutlineAndBlackText)
{
    vesk::AdjustableBox box;
    box.setBounds (0, 0, 60, 20);
    box.setRange (0.0, 100.0, 1.0);
    box.setValue (88.0, juce::dontSendNotification);

    const auto image = vesk_test::render (box, juce::Colours::white);

    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff808080));
    // Column 59 is the last of the 60, so the outline must lie inside the bounds on the right side
    // too.
    EXPECT_EQ (image.getPixelAt (59, 10), juce::Colour (0xff808080));
    EXPECT_EQ (image.getPixelAt (5, 10), juce::Colours::white) << "text is centred";

    int dark = 0;

    // Searches the middle of the box and leaves out its top and bottom two rows. The limit of 0.3
    // passes over the mid-grey of the outline, and a minimum count leaves room for differences in
    // font and smoothing.
    for (int y = 2; y < 18; ++y)
        for (int x = 20; x < 40; ++x)
            dark += image.getPixelAt (x, y).getBrightness() < 0.3f ? 1 : 0;

    EXPECT_GT (dark, 10);
}
