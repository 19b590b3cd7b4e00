/*
 * Both boxes swallow wheel events with empty overrides. The vertical bar's box also changes its
 * text and outline colours as the mouse enters and leaves, through Label's colour ids, so Label's
 * own paint draws either state.
 */
namespace vesk
{

LookAndFeelVK::SliderLabelComp::SliderLabelComp() : juce::Label ({}, {}) {}

// juce::Component would hand the wheel on to the parent.
void LookAndFeelVK::SliderLabelComp::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}

//==============================================================================
SliderLabelCompVerticalBar::SliderLabelCompVerticalBar() : juce::Label ({}, {}) {}

void SliderLabelCompVerticalBar::mouseEnter (const juce::MouseEvent&)
{
    // The shade is scaled from textColour, not from the colour now set, so repeated hovering does
    // not drift.
    setColour (textColourId, textColour.withMultipliedBrightness (1.1f));
    setColour (outlineColourId, textColour);
    repaint();
}

void SliderLabelCompVerticalBar::mouseExit (const juce::MouseEvent&)
{
    setColour (textColourId, textColour.withMultipliedBrightness (0.9f));
    setColour (outlineColourId, panelColour);
    repaint();
}

void SliderLabelCompVerticalBar::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}

void SliderLabelCompVerticalBar::paint (juce::Graphics& g)
{
    juce::Label::paint (g);
}

} // namespace vesk
