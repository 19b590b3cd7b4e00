/*
 * Draws the value bubble, which starts hidden and hides again on a timer tick.
 */
namespace vesk
{

SliderValuePopup::SliderValuePopup() : font (LookAndFeelVK::getDefaultFontWithExtraHeight (0.0f))
{
    // Mouse events pass through to the slider underneath.
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

void SliderValuePopup::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillRoundedRectangle (bounds, 3.0f);

    g.setColour (textHighlightColour);
    g.setFont (font);
    g.drawFittedText (text, getLocalBounds(), juce::Justification::centred, 1, 0.0f);
}

void SliderValuePopup::timerCallback()
{
    // A juce::Timer repeats until stopped.
    stopTimer();
    setVisible (false);
}

} // namespace vesk
