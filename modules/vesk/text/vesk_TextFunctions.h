#pragma once

namespace vesk
{

/** Whether the text may serve as a file name on every platform the library runs on;
    the name is tested, not changed. The empty name passes. */
bool isLegalFileName (const juce::String& name);

/** True when the file's full path has at most 260 characters (the classic Windows limit). */
bool isFilePathShortEnough (const juce::File& file);

/** A compact text for a byte count, such as "1.50Kb" for 1536 bytes at 3 digits. */
juce::String describeByteSize (juce::int64 numBytes, int significantDigits);

/** The value rounded to that many significant digits, in fixed notation with a point. */
juce::String formatSignificantDigits (double value, int significantDigits);

/** A proportion of a range as whole percent, "50%" for 0.495 to 0.504...: 0.5 added, then
    truncated toward zero. Non-finite proportions read "0%". */
juce::String formatPercent (double proportion);

/** The value a percent text such as "50%" names on the range start..end; a range of no width
    gives its start. */
double valueFromPercentText (const juce::String& text, double start, double end);

} // namespace vesk
