/*
 * Defines the shared palette as namespace constants; panelColourDark is computed from panelColour,
 * so it must stay below it here.
 */
namespace vesk
{

const juce::Colour yellowColour (0xffffff00);
const juce::Colour panelColour (46, 45, 44);
const juce::Colour panelColourDark (panelColour.withMultipliedBrightness (0.7f));
const juce::Colour highlightColour (136, 76, 79);
const juce::Colour textHighlightColour (0xffffffff);
const juce::Colour textColour (0xffc0c0c0);
const juce::Colour gridLineColour (0x40ffffff);
const juce::Colour faintGridLineColour (0x20ffffff);

} // namespace vesk
