#pragma once

namespace vesk
{

//==============================================================================
/** The value box that LookAndFeelVK gives every slider style but the vertical bar. It keeps
    wheel events to itself, so a wheel over the number does not scroll what holds the slider.
*/
class LookAndFeelVK::SliderLabelComp : public juce::Label
{
public:
    SliderLabelComp();

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLabelComp)
};

//==============================================================================
/** The value box of a vertical bar slider, which shows nothing else: it lights up with its
    outline while the mouse is over it and keeps wheel events to itself.
*/
class SliderLabelCompVerticalBar : public juce::Label
{
public:
    SliderLabelCompVerticalBar();

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLabelCompVerticalBar)
};

} // namespace vesk
