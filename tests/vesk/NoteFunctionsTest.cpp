/*
 * Pins down the conversions between frequencies, note numbers and note names, with 440 Hz as note
 * 69, named A3. Tables of fixed values cover each direction, then a round trip from number to name
 * to frequency and back ties them together. Parsing a name takes the frequency by reference: it
 * supplies the octave when the name has none, and receives the result.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

TEST (NoteFunctions, FrequenciesToNotes)
{
    struct Case { double frequency; int nearest, cents, octave; };
    // The octave is the note number divided by 12, less 2: 69 / 12 = 5, so 3. Cents are rounded:
    // 445 Hz lies 1200 x log2 (445 / 440) = 19.6 above A3, hence 20.
    const Case cases[] = {
        { 440.0, 69, 0, 3 },      { 445.0, 69, 20, 3 },     { 430.0, 69, -40, 3 },
        { 261.6256, 60, 0, 3 },   { 8.175799, 0, 0, -2 },   { 880.0, 81, 0, 4 },
        { 27.5, 21, 0, -1 },      { 12543.85, 127, 0, 8 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.frequency);
        EXPECT_EQ (vesk::frequencyToNearestNote (c.frequency), c.nearest);
        EXPECT_EQ (vesk::frequencyToCents (c.frequency), c.cents);
        EXPECT_EQ (vesk::frequencyToOctave (c.frequency), c.octave);
    }

    EXPECT_DOUBLE_EQ (vesk::frequencyToNoteNumber (440.0), 69.0);
    EXPECT_NEAR (vesk::frequencyToNoteNumber (466.1638), 70.0, 1e-5);
}

TEST (NoteFunctions, FrequenciesWithoutANoteAreTheLowestNote)
{
    const double noNote[] = { 0.0, -440.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
                              -std::numeric_limits<double>::infinity() };

    for (const auto f : noNote)
    {
        SCOPED_TRACE (f);
        EXPECT_TRUE (std::isnan (vesk::frequencyToNoteNumber (f)));
        EXPECT_EQ (vesk::frequencyToNearestNote (f), 0);
        EXPECT_EQ (vesk::frequencyToCents (f), 0);
        EXPECT_EQ (vesk::frequencyToOctave (f), -2);
    }

    // An octave taken from such a frequency is the lowest note's.
    double frequency = 0.0;
    ASSERT_TRUE (vesk::noteNameToFrequency (frequency, "A"));
    // A in octave -2 is note 9, 60 semitones below 69: 440 / 2^5 = 13.75.
    EXPECT_NEAR (frequency, 13.75, 1e-9);
}

TEST (NoteFunctions, NoteNumberToName)
{
    struct Case { int note; const char* name; };
    const Case cases[] = { { 60, "C3" }, { 69, "A3" }, { 0, "C-2" }, { 13, "C#-1" }, { 127, "G8" }, { 70, "A#3" } };

    for (const auto& c : cases)
        EXPECT_EQ (vesk::noteNumberToName (c.note), juce::String (c.name)) << c.note;
}

TEST (NoteFunctions, NoteNameToFrequency)
{
    struct Case { const char* text; double before; double after; };
    // G alone from 100 Hz: the nearest note is 43, in octave 1, so the result is G1 at 97.9989.
    const Case cases[] = {
        { "a3", 100.0, 440.0 },       { "A3", 100.0, 440.0 },    { "A 3", 100.0, 440.0 },
        { "Bb2", 100.0, 233.0819 },   { "C#-1", 100.0, 17.3239 }, { "G", 440.0, 391.9954 },
        { "G", 100.0, 97.9989 },      { "eb4", 1.0, 622.2540 },  { "A10", 440.0, 440.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        double frequency = c.before;
        EXPECT_TRUE (vesk::noteNameToFrequency (frequency, c.text));
        EXPECT_NEAR (frequency, c.after, 1e-3);
    }

    for (const auto* unknown : { "H2", "", "X", "C##3" })
    {
        SCOPED_TRACE (unknown);
        double frequency = 123.0;
        EXPECT_FALSE (vesk::noteNameToFrequency (frequency, unknown));
        // A rejected name leaves the caller's frequency exactly as it was.
        EXPECT_EQ (frequency, 123.0);
    }
}

TEST (NoteFunctions, NamesParseBackToTheirNotes)
{
    // Octave -2 ("C-2" to "B-2") is outside the octaves a name may give.
    for (int note = 12; note < 128; ++note)
    {
        // Starting far from the results shows that the octave comes from the name.
        double frequency = 1.0;
        ASSERT_TRUE (vesk::noteNameToFrequency (frequency, vesk::noteNumberToName (note))) << note;
        EXPECT_EQ (vesk::frequencyToNearestNote (frequency), note);
        EXPECT_EQ (vesk::frequencyToCents (frequency), 0);
    }
}
