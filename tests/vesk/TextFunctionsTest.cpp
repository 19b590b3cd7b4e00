/*
 * Pins down the text helpers with tables of inputs and exact results: which file names and path
 * lengths are accepted, and how byte sizes and numbers are rounded and padded. Each case is
 * independent, and the failure text carries the input so that a row can be found.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

TEST (TextFunctions, IsLegalFileName)
{
    struct Case { juce::String name; bool legal; };
    // Device names are refused in any case, but only as the whole name: "con" fails while
    // "con.txt" and "LPT10" pass. A trailing dot and control characters such as 31 or a tab are
    // refused too; an empty name is accepted.
    const Case cases[] = {
        { "a:b", false },       { "tab\there", false }, { "nul", false },      { "Com1", false },
        { "con", false },       { "LPT9", false },      { "LPT10", true },     { "con.txt", true },
        { "report.", false },   { "", true },           { "my song.wav", true }, { "a<b", false },
        { "a>b", false },       { "say \"hi\"", false }, { "a/b", false },     { "a\\b", false },
        { "a|b", false },       { "why?", false },      { "*.txt", false },    { juce::String::charToString (31), false },
        { "PRNT", true },       { "AUX", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vesk::isLegalFileName (c.name), c.legal) << "'" << c.name << "'";
}

TEST (TextFunctions, IsFilePathShortEnoughAllowsAtMost260Characters)
{
    const auto root = juce::File ("/tmp");
    // The extra 1 is the separator before the child name. With "/tmp" that makes 5, so a path of
    // 260 takes 255 letters. No file is created, as only the path text counts.
    const auto rootLength = root.getFullPathName().length() + 1;

    const auto withPathLength = [&] (int length)
    { return root.getChildFile (juce::String::repeatedString ("x", length - rootLength)); };

    ASSERT_EQ (withPathLength (260).getFullPathName().length(), 260);
    EXPECT_TRUE (vesk::isFilePathShortEnough (withPathLength (260)));
    EXPECT_FALSE (vesk::isFilePathShortEnough (withPathLength (261)));
}

TEST (TextFunctions, DescribeByteSize)
{
    struct Case { juce::int64 bytes; int digits; const char* text; };
    const juce::int64 tb = (juce::int64) 1 << 40;
    // Units step by 1024 and stop at Tb, so larger sizes just grow: 2048 Tb rounds to 2050. The
    // lowest int64 is -2^63, or -8388608 Tb, which has no positive counterpart in that type.
    const Case cases[] = {
        { 1536, 3, "1.50Kb" },   { 1023, 3, "1020" },       { 2 * tb, 3, "2.00Tb" },
        { 2048 * tb, 3, "2050Tb" }, { -1024, 2, "-1.00Kb" }, { 1, 3, "1.000" },
        { 0, 3, "0" },           { 1024 * 1024, 3, "1.000Mb" }, { (juce::int64) 3 << 29, 3, "1.50Gb" },
        { std::numeric_limits<juce::int64>::min(), 3, "-8390000Tb" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vesk::describeByteSize (c.bytes, c.digits), juce::String (c.text)) << c.bytes << " at " << c.digits;
}

TEST (TextFunctions, FormatSignificantDigits)
{
    struct Case { double value; int digits; const char* text; };
    // Zeros pad up to the digit count, leading zeros do not count towards it, and halves round
    // away from zero: 2.5 gives 3 and -2.5 gives -3. Digits before the point are kept as zeros, so
    // 123456 at 2 is 120000.
    const Case cases[] = {
        { 0.0, 1, "0" },      { 0.0, 3, "0.00" },     { 0.0, 4, "0.000" },  { 1.5, 3, "1.50" },
        { 0.5, 3, "0.500" },  { 999.6, 3, "1000" },   { 123456, 2, "120000" }, { -2.345, 2, "-2.3" },
        { 0.012345, 2, "0.012" }, { 2.5, 1, "3" },    { -2.5, 1, "-3" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (vesk::formatSignificantDigits (c.value, c.digits), juce::String (c.text)) << c.value << " at " << c.digits;
}
