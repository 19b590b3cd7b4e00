/*
 * Converts between frequencies, note numbers and note names, with 440 Hz as note 69, named A3. The
 * frequency functions build on frequencyToNoteNumber, whose NaN nearestNote and frequencyToCents
 * turn into 0.
 */
namespace vesk
{

namespace
{
    const char* const sharpNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const char* const flatNames[]  = { "C", "DB", "D", "EB", "E", "F", "GB", "G", "AB", "A", "BB", "B" };

    double nearestNote (double frequency)
    {
        const auto note = frequencyToNoteNumber (frequency);
        return std::isfinite (note) ? std::round (note) : 0.0;
    }
}

double frequencyToNoteNumber (const double& frequency)
{
    // Written as a negation so that NaN is caught too.
    if (! (frequency > 0.0))
        return std::numeric_limits<double>::quiet_NaN();

    // The factor is 1 / 440, so 880 Hz gives 69 + 12 = 81.
    return 69.0 + 12.0 * std::log2 (frequency * 0.0022727272727272726);
}

int frequencyToNearestNote (const double& frequency)
{
    return (int) nearestNote (frequency);
}

int frequencyToCents (const double& frequency)
{
    const auto note = frequencyToNoteNumber (frequency);

    if (! std::isfinite (note))
        return 0;

    // Signed distance to the nearest note: 450 Hz is about note 69.39, so 39 cents.
    return (int) std::round ((note - std::round (note)) * 100.0);
}

int frequencyToOctave (const double& frequency)
{
    return frequencyToNearestNote (frequency) / 12 - 2;
}

juce::String noteNumberToName (int noteNumber)
{
    const int octave = noteNumber / 12;
    return juce::String (sharpNames[std::abs (noteNumber - 12 * octave)]) + juce::String (octave - 2);
}

bool noteNameToFrequency (double& frequency, const juce::String& text)
{
    const auto s = text.toUpperCase().retainCharacters ("ABCDEFG#b-0123456789");
    const auto octaveText = s.retainCharacters ("-0123456789");
    const auto n = octaveText.getIntValue();

    // A missing or out-of-range octave comes from the frequency passed in: "C" with 440 Hz means
    // C3, note 60, about 261.6 Hz.
    const int octave = (n >= -1 && n <= 9 && octaveText.containsAnyOf ("0123456789")) ? n
                                                                                       : frequencyToOctave (frequency);
    const auto name = s.dropLastCharacters (octaveText.length());

    for (int i = 0; i < 12; ++i)
    {
        if (name == sharpNames[i] || name == flatNames[i])
        {
            const int note = (octave + 2) * 12 + i;
            frequency = 440.0 * std::pow (2.0, (note - 69) * 0.08333333333333333);
            return true;
        }
    }

    // No name matched, and frequency is left as it was.
    return false;
}

} // namespace vesk
