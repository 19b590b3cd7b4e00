#pragma once

namespace vesk
{

//==============================================================================
/** The bubble a vesk::SliderBase shows over itself while it is dragged. Its owner adds it
    as a child of the slider; the slider places it, sets its text and starts its timer,
    and the bubble hides itself when the timer fires. [message thread]
*/
class SliderValuePopup : public juce::Component,
                         public juce::Timer
{
public:
    SliderValuePopup();

    void paint (juce::Graphics& g) override;

    /** Hides the bubble once the drag has paused for the timer's interval. */
    void timerCallback() override;

    /** The value text shown. */
    juce::String text;

private:
    // Taken once: the shared look-and-feel behind it may be built anew for each request.
    const juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderValuePopup)
};

} // namespace vesk
