/*
 * Exercises the slider's conversion between value and text, its hover link to a label and the
 * bubble shown while dragging. Mode flags choose the conversion, and function objects, when set,
 * take precedence over every mode tried. Mouse events are passed straight to the slider's
 * handlers, so no window is needed. Hiding the bubble is the exception: it depends on a timer, so
 * that test has to run the message loop.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>
#include "MouseEventSupport.h"

#include "MessageLoopSupport.h"

namespace
{
using vesk_test::mouseAt;

/** The text modes a case switches on. */
struct Modes
{
    // The tables fill this struct by position: decibel, percent, offAtZero, note, decimals,
    // suffix, minimum, maximum. Reordering the fields would silently change what the cases mean,
    // since the four flags share a type.
    bool decibel = false, percent = false, offAtZero = false, note = false;
    int decimals = 1;
    const char* suffix = "";
    double minimum = 0.0, maximum = 20000.0;
};

void apply (vesk::SliderBase& slider, const Modes& m)
{
    slider.decibelMode = m.decibel;
    slider.percentMode = m.percent;
    slider.offAtZero = m.offAtZero;
    slider.noteMode = m.note;
    slider.setDecimalPlaces (m.decimals);
    slider.suffix = m.suffix;
    slider.setRange (m.minimum, m.maximum);
}

// Flags left out stay false, and the other fields keep one decimal, no suffix and the range 0 to
// 20000.
const Modes decibels { true };
const Modes decibelsOff { true, false, true };
const Modes unitPercent { false, true, false, false, 1, "", 0.0, 1.0 };
const Modes unitPercentOff { false, true, true, false, 1, "", 0.0, 1.0 };
const Modes plainOff { false, false, true };
const Modes notes { false, false, false, true };
} // namespace

TEST (SliderBase, StartsWithItsDefaults)
{
    vesk::SliderBase slider;
    EXPECT_FALSE (slider.decibelMode || slider.percentMode || slider.offAtZero || slider.noteMode || slider.centred);
    EXPECT_FALSE (slider.valueToText || slider.textToValue);
    EXPECT_TRUE (slider.suffix.isEmpty());
    EXPECT_EQ (slider.decimalPlaces, 1);
    EXPECT_EQ (slider.label, nullptr);
    // Label and bubble are optional. The tests that need them attach their own.
    EXPECT_EQ (slider.valuePopup, nullptr);
}

TEST (SliderBase, WritesItsValueInEachMode)
{
    struct Case { const char* what; Modes modes; double value; const char* expected; };
    // Gain 0.5 is 20 * log10 (0.5) = -6.02, written "-6.0db"; zero or less has no logarithm and
    // reads "-inf" unless OFF applies first. Percent is the position within the range, so 0 in -1
    // to 1 is (0 + 1) / 2 = 50%, and OFF then means the range's bottom, such as 20 in 20 to 100. A
    // range of no width cannot be divided by and reads 0%. Notes count 440 Hz as A3, and a
    // frequency that is no note falls back to plain number text.
    const Case cases[] = {
        { "unity gain", decibels, 1.0, "0.0db" },
        { "half gain", decibels, 0.5, "-6.0db" },
        { "double gain", decibels, 2.0, "6.0db" },
        { "no gain", decibels, 0.0, "-inf" },
        { "a gain below zero has no level", decibels, -0.5, "-inf" },
        { "OFF before decibels", decibelsOff, 0.0, "OFF" },
        { "middle", unitPercent, 0.5, "50%" },
        { "an eighth rounds up", unitPercent, 0.125, "13%" },
        { "bottom without OFF", unitPercent, 0.0, "0%" },
        { "top", unitPercent, 1.0, "100%" },
        { "bottom with OFF", unitPercentOff, 0.0, "OFF" },
        { "bottom of 20..100 with OFF", { false, true, true, false, 1, "", 20.0, 100.0 }, 20.0, "OFF" },
        { "zero inside the range is no bottom", { false, true, true, false, 1, "", -1.0, 1.0 }, 0.0, "50%" },
        { "a range of no width reads as its bottom", { false, true, false, false, 1, "", 5.0, 5.0 }, 5.0, "0%" },
        { "plain zero with OFF", plainOff, 0.0, "OFF" },
        { "halves round away from zero", { false, false, false, false, 0 }, 2.5, "3" },
        { "negative halves too", { false, false, false, false, 0, "", -10.0, 10.0 }, -2.5, "-3" },
        { "whole number", { false, false, false, false, 0 }, 3.0, "3" },
        { "one decimal and a suffix", { false, false, false, false, 1, " Hz" }, 2.5, "2.5 Hz" },
        { "three decimals", { false, false, false, false, 3 }, 1.23456, "1.235" },
        { "a note", notes, 440.0, "A3" },
        { "middle C", notes, 261.6255653005986, "C3" },
        { "between notes", notes, 445.0, "445.0" },
        { "between notes with a suffix", { false, false, false, true, 2, " Hz" }, 445.0, "445.00 Hz" },
        { "zero Hz is no note", notes, 0.0, "0.0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vesk::SliderBase slider;
        apply (slider, c.modes);
        // The value is passed in directly and the slider's own value is never set, so writing text
        // must depend on the argument alone.
        EXPECT_EQ (slider.getTextFromValue (c.value), juce::String (c.expected));
    }
}

TEST (SliderBase, ReadsTextInEachMode)
{
    struct Case { const char* what; Modes modes; double current; const char* text; double expected; };
    // Percent maps back onto the range: "50" in 20 to 100 gives 20 + 0.5 * 80 = 60. Decibels
    // invert the logarithm, so -6 gives 10 ^ (-6 / 20) = 0.501. In note mode, text that is neither
    // a note nor a number returns the current value. A note without an octave borrows it from that
    // value: 900 Hz lies just above A4, so "a" gives 880. The " -.5" case returns -0.5 although
    // the range starts at 0, so parsing does not clamp.
    const Case cases[] = {
        { "minus infinity", decibels, 1.0, "-inf", 0.0 },
        { "zero decibels", decibels, 1.0, "0", 1.0 },
        { "minus six", decibels, 1.0, "-6db", 0.5011872336272722 },
        { "middle", unitPercent, 0.0, "50%", 0.5 },
        { "OFF is the bottom", unitPercentOff, 0.5, "OFF", 0.0 },
        { "percent of 20..100", { false, true, false, false, 1, "", 20.0, 100.0 }, 20.0, "50", 60.0 },
        { "a range of no width", { false, true, false, false, 1, "", 5.0, 5.0 }, 5.0, "inf", 5.0 },
        { "plain OFF", plainOff, 3.0, "OFF", 0.0 },
        { "a note", notes, 1000.0, "A3", 440.0 },
        { "a number in note mode", notes, 1000.0, "440", 440.0 },
        { "note letters but no such note", notes, 1000.0, "cafe", 1000.0 },
        { "neither a note nor a number", notes, 1000.0, "H2", 1000.0 },
        { "nothing", notes, 1000.0, " ", 1000.0 },
        { "a signed number in note mode", notes, 1000.0, " -.5", -0.5 },
        { "a note without an octave keeps the current one", notes, 900.0, "a", 880.0 },
        { "a flat", notes, 1000.0, "Bb2", 233.08188075904496 },
        { "a leading number", { false, false, false, false, 1, " Hz" }, 0.0, "12.5 Hz", 12.5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vesk::SliderBase slider;
        apply (slider, c.modes);
        // The current value has to be in place before parsing, because some note cases fall back
        // on it.
        slider.setValue (c.current, juce::dontSendNotification);
        EXPECT_NEAR (slider.getValueFromText (c.text), c.expected, 1.0e-9);
        EXPECT_EQ (slider.getValue(), c.current) << "parsing leaves the value alone";
    }
}

TEST (SliderBase, FunctionObjectsOverrideEveryMode)
{
    // Without the function objects 0.0 would read "OFF" or "0.0" in these modes, and "A3" would be
    // 440 in note mode, so "v=0" and 7.0 can only come from the overrides.
    for (const auto& modes : { decibelsOff, unitPercentOff, notes, plainOff })
    {
        vesk::SliderBase slider;
        apply (slider, modes);
        juce::String heard;
        slider.valueToText = [] (double v) { return "v=" + juce::String (v); };
        slider.textToValue = [&heard] (const juce::String& t) { heard = t; return 7.0; };

        EXPECT_EQ (slider.getTextFromValue (0.0), "v=0");
        EXPECT_EQ (slider.getValueFromText ("A3"), 7.0);
        EXPECT_EQ (heard, "A3");
    }
}

TEST (SliderBase, SetsItsValueFromTextThroughTheVirtualWithoutNotifying)
{
    struct Doubling : vesk::SliderBase
    {
        double getValueFromText (const juce::String& text) override { return 2.0 * text.getDoubleValue(); }
    };

    Doubling slider;
    slider.setRange (0.0, 100.0);
    int changes = 0;
    slider.onValueChange = [&changes] { ++changes; };

    slider.setValueFromText ("21");
    // Plain parsing of "21" would give 21. Getting 42 shows that the setter goes through the
    // overridden function.
    EXPECT_EQ (slider.getValue(), 42.0);
    EXPECT_EQ (changes, 0);
}

TEST (SliderBase, HoverLightsItsLabelUnlessItKeepsItsColour)
{
    const auto own = juce::Colour (0xff3070f0);

    for (bool keep : { false, true })
    {
        SCOPED_TRACE (keep);
        vesk::SliderBase slider;
        slider.setSize (60, 60);
        vesk::LabelVK label;
        label.keepTextColour = keep;
        label.setColour (juce::Label::textColourId, own);
        slider.setLabel (&label);

        slider.mouseEnter (mouseAt (slider, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
        // The hover flag follows the mouse in both rounds; keepTextColour only protects the
        // colour.
        EXPECT_TRUE (label.mouseOver);
        EXPECT_EQ (label.findColour (juce::Label::textColourId), keep ? own : vesk::textHighlightColour);

        slider.mouseExit (mouseAt (slider, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
        EXPECT_FALSE (label.mouseOver);
        // A label that does not keep its colour ends on the standard text colour, not on the one
        // it had before the hover.
        EXPECT_EQ (label.findColour (juce::Label::textColourId), keep ? own : vesk::textColour);

        // Detaching also matters for lifetime, as the label is declared after the slider and
        // destroyed first. The flag is then set by hand so that an exit still reaching the old
        // label would show by clearing it.
        slider.setLabel (nullptr);
        label.mouseOver = true;
        slider.mouseExit (mouseAt (slider, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
        EXPECT_TRUE (label.mouseOver) << "a detached label is left alone";
    }
}

TEST (SliderBase, DragPlacesItsBubbleAcrossTheMiddle)
{
    struct Case { int width, height; juce::Rectangle<int> expected; };
    // The strip keeps a margin of 2 at each side, so width 100 gives 96 and width 3 gives 0 rather
    // than a negative number. It is centred vertically: top 13 plus half of 14 is 20, the middle
    // of 40. On a slider 3 high the strip is taller than the slider and starts above it, at -5.
    const Case cases[] = {
        { 100, 40, { 2, 13, 96, 14 } },
        { 100, 41, { 2, 13, 96, 15 } },
        { 100, 13, { 2, 0, 96, 13 } },  // the strip grows past the reduced height
        { 3, 3, { 2, -5, 0, 14 } },     // nothing left inside the margins
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        vesk::SliderBase slider;
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 1.0);
        slider.percentMode = true;
        slider.setSize (c.width, c.height);
        slider.valuePopup = std::make_unique<vesk::SliderValuePopup>();
        slider.addChildComponent (*slider.valuePopup);
        // Added after the bubble, so the bubble starts behind it and the drag has to bring it to
        // the front.
        juce::Component later;
        slider.addAndMakeVisible (later);

        const juce::Point<float> down (1.0f, 1.0f);
        // A JUCE slider sets up its drag state on the press, so a drag sent alone would not be a
        // real one.
        slider.mouseDown (mouseAt (slider, down, down));
        slider.mouseDrag (mouseAt (slider, { (float) c.width * 0.75f, 1.0f }, down));

        auto& popup = *slider.valuePopup;
        EXPECT_EQ (popup.getBounds(), c.expected) << popup.getBounds().toString();
        EXPECT_TRUE (popup.isVisible());
        EXPECT_EQ (slider.getIndexOfChildComponent (&popup), slider.getNumChildComponents() - 1) << "in front";
        EXPECT_TRUE (popup.isTimerRunning());
        // The interval is in milliseconds. No message loop runs in this test, so the timer cannot
        // fire before these checks.
        EXPECT_EQ (popup.getTimerInterval(), 750);
        EXPECT_EQ (popup.text, slider.getTextFromValue (slider.getValue()));
        slider.mouseUp (mouseAt (slider, { (float) c.width * 0.75f, 1.0f }, down));
    }
}

TEST (SliderBase, BubbleShowsTheDraggedValueAndHidesItself)
{
    vesk::SliderBase slider;
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 1.0);
    slider.percentMode = true;
    slider.setSize (200, 40);
    slider.valuePopup = std::make_unique<vesk::SliderValuePopup>();
    slider.addChildComponent (*slider.valuePopup);

    const juce::Point<float> down (10.0f, 20.0f);
    slider.mouseDown (mouseAt (slider, down, down));
    slider.mouseDrag (mouseAt (slider, { 150.0f, 20.0f }, down));
    slider.mouseUp (mouseAt (slider, { 150.0f, 20.0f }, down));

    // The drag ends at 150 of 200 pixels, about three quarters along. The loose bound leaves room
    // for any inset of the track.
    EXPECT_GT (slider.getValue(), 0.5) << "the drag moved the value";
    EXPECT_EQ (slider.valuePopup->text, slider.getTextFromValue (slider.getValue()));
    EXPECT_TRUE (slider.valuePopup->text.endsWith ("%"));

    // JUCE timers fire from the message loop, so the bubble stays visible until the loop is
    // pumped.
    EXPECT_TRUE (vesk_test::pumpUntil ([&] { return ! slider.valuePopup->isVisible(); }));
    EXPECT_FALSE (slider.valuePopup->isTimerRunning());
}

TEST (SliderBase, DeletesItsBubble)
{
    struct Watched : vesk::SliderValuePopup
    {
        explicit Watched (bool& flag) : deleted (flag) {}
        ~Watched() override { deleted = true; }
        // A reference to a flag outside the slider's block, so it can still be read after the
        // bubble is gone.
        bool& deleted;
    };

    bool deleted = false;
    {
        vesk::SliderBase slider;
        slider.valuePopup = std::make_unique<Watched> (deleted);
        // Adding a child by reference does not pass ownership. The unique pointer in the slider is
        // what deletes the bubble.
        slider.addChildComponent (*slider.valuePopup);
    }
    EXPECT_TRUE (deleted);
}
