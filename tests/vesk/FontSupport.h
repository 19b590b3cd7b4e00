#pragma once

#include <vesk/vesk.h>

namespace vesk_test
{
/** Bold by its style, or by its name: Windows names an embedded face "Family Style" and
    gives it no style of its own. */
inline bool looksBold (const juce::Font& font)
{
    return font.isBold() || font.getTypefaceName().endsWith (" Bold");
}
} // namespace vesk_test
