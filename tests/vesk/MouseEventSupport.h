#pragma once

#include <vesk/vesk.h>

namespace vesk_test
{
/** A mouse event at a point of c, pressed at down (a drag when the two differ). */
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::Point<float> down,
                                 juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 int clicks = 1, juce::Time time = juce::Time::getCurrentTime())
{
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, time, down, time, clicks, position != down };
}
} // namespace vesk_test
