/*
 * Tests file names and paths, turns numbers into short display text, and reads percent text back
 * into a value. describeByteSize() scales the count to a unit and leaves the digits to
 * formatSignificantDigits(). Nothing is kept between calls, so the order of calls does not matter.
 */
namespace vesk
{

bool isLegalFileName (const juce::String& name)
{
    if (name.containsAnyOf ("<>:\"/\\|?*"))
        return false;

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 32)
            return false;

    const auto upper = name.toUpperCase();

    // Only names starting with one of these letters are compared with the table, so a device name
    // with another first letter would need that letter added here too.
    if (juce::String ("CPANL").containsChar (upper[0]))
    {
        static const char* const reserved[] = { "CON", "PRN", "AUX", "NUL",
                                                "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
                                                "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };

        for (auto* device : reserved)
            if (upper == device)
                return false;
    }

    return ! name.endsWithChar ('.');
}

bool isFilePathShortEnough (const juce::File& file)
{
    return file.getFullPathName().length() <= 260;
}

juce::String describeByteSize (juce::int64 numBytes, int significantDigits)
{
    static const char* const units[] = { "", "Kb", "Mb", "Gb", "Tb" };

    if (numBytes == 0)
        return "0";

    const juce::String prefix (numBytes < 0 ? "-" : "");
    // Negated as unsigned, because the lowest int64 has no positive counterpart.
    const auto magnitude = numBytes < 0 ? 0 - (juce::uint64) numBytes : (juce::uint64) numBytes;

    // floor (log (magnitude) / log (1024)) in whole numbers: the floating form can land just
    // under an exact power of 1024.
    int exponent = 0;
    while (exponent < 4 && magnitude >> (10 * (exponent + 1)) != 0)
        ++exponent;

    const auto value = (double) magnitude / std::pow (1024.0, exponent);
    return prefix + formatSignificantDigits (value, significantDigits) + units[exponent];
}

juce::String formatSignificantDigits (double value, int significantDigits)
{
    if (value == 0.0)
        return significantDigits < 2 ? juce::String ("0")
                                     : "0.0" + juce::String::repeatedString ("0", significantDigits - 2);

    std::ostringstream text;
    text.imbue (std::locale::classic());

    if (! std::isfinite (value))
    {
        text << value;
        return text.str();
    }

    const auto exponent = (int) std::ceil (std::log10 (std::abs (value)));
    const auto decimals = significantDigits - exponent;
    const auto scale = std::pow (10.0, decimals);
    // Negative decimals round to the left of the point: 1234 at 3 digits has exponent 4 and
    // decimals -1, so 123.4 rounds to 123 and the text is "1230".
    const auto rounded = std::round (value * scale) / scale;

    text << std::fixed << std::setprecision (juce::jmax (0, decimals)) << rounded;
    return text.str();
}

juce::String formatPercent (double proportion)
{
    // Bounded before the cast, which is undefined for values an int cannot hold.
    const auto percent = proportion * 100.0 + 0.5;
    const auto whole = std::isfinite (percent) ? std::trunc (juce::jlimit (-1.0e15, 1.0e15, percent)) : 0.0;
    return juce::String (static_cast<juce::int64> (whole)) + "%";
}

double valueFromPercentText (const juce::String& text, double start, double end)
{
    // On a range of no width "inf%" would give inf x 0, not a number.
    const auto length = end - start;
    // "25%" on 10 to 30 gives 10 + 0.25 * 20 = 15. The result is not limited to the range, so
    // "150%" gives 40.
    return length != 0.0 ? start + text.getDoubleValue() * 0.01 * length : start;
}

} // namespace vesk
