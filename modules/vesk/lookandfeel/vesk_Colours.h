#pragma once

namespace vesk
{

// The framework's named colours, built when the module loads.
extern const juce::Colour yellowColour;
extern const juce::Colour panelColour;
extern const juce::Colour panelColourDark;
extern const juce::Colour highlightColour;
extern const juce::Colour textHighlightColour;
extern const juce::Colour textColour;
extern const juce::Colour gridLineColour;
extern const juce::Colour faintGridLineColour;

} // namespace vesk
