#pragma once

#include <vesk/vesk.h>

namespace vesk_test
{
/** Moves the system pointer to a screen position, as a user's hand would, and returns once the
    display server has it there (false when there is no display to ask). The windows under it
    then learn of the move through their own events. */
bool movePointerTo (juce::Point<int> screenPosition);
} // namespace vesk_test
