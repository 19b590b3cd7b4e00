#pragma once

namespace vesk
{

//==============================================================================
/** The framework's slider. It writes and parses its value in decibels, percent of the
    range, note names or plain numbers, as its public flags choose; valueToText and
    textToValue replace both directions when set. An attached vesk::LabelVK lights up
    while the mouse is over the slider, and an owned vesk::SliderValuePopup shows the value
    while it is dragged. [message thread]
*/
class SliderBase : public juce::Slider
{
public:
    SliderBase();
    ~SliderBase() override;

    /** Decimals of plain numbers; nothing is redrawn. */
    void setDecimalPlaces (int newDecimalPlaces) noexcept { decimalPlaces = newDecimalPlaces; }

    /** The label that follows the hover state, not owned; null detaches. Detach it before
        the label goes. */
    void setLabel (LabelVK* newLabel) noexcept { label = newLabel; }

    /** Sets the value that the text stands for (through getValueFromText), without notifying. */
    void setValueFromText (const juce::String& text);

    //==============================================================================
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    //==============================================================================
    /** The value is a linear gain, shown in decibels ("-6.0db"; a gain of 0 or less is "-inf"). */
    bool decibelMode = false;
    /** The value is shown as a whole percentage of the range. */
    bool percentMode = false;
    /** The bottom of the range (0, or proportion 0 in percent mode) reads "OFF". */
    bool offAtZero = false;
    /** The value is a frequency in Hz, shown as a note name when it lies exactly on a note;
        a text that is neither a note nor a number leaves the value. */
    bool noteMode = false;
    /** When set, the whole value-to-text conversion. */
    std::function<juce::String (double)> valueToText;
    /** When set, the whole text-to-value conversion. */
    std::function<double (const juce::String&)> textToValue;
    /** Appended to plain numbers. */
    juce::String suffix;
    /** Decimals of plain numbers; 0 rounds halves away from zero. */
    int decimalPlaces = 1;
    /** The value is drawn from the middle of the range outwards (read by vesk::KnobLaf). */
    bool centred = false;
    /** The label that follows the hover state; not owned. */
    LabelVK* label = nullptr;
    /** The bubble shown while dragging, owned; its owner adds it as the slider's child. */
    std::unique_ptr<SliderValuePopup> valuePopup;

private:
    /** Sets the label's hover flag and, unless it keeps its colour, its text colour. */
    void showLabelHover (bool over);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderBase)
};

} // namespace vesk
