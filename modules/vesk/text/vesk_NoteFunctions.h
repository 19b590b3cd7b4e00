#pragma once

namespace vesk
{

/** MIDI note numbers: note 69 is 440 Hz, 12 notes per octave, note 60 is "C3".

    A frequency at or below zero (or not a number) has no note: frequencyToNoteNumber gives
    NaN for it and the whole-number functions treat it as note 0, the lowest MIDI note.
*/
double frequencyToNoteNumber (const double& frequency);

/** The nearest note number, halves rounded away from zero. */
int frequencyToNearestNote (const double& frequency);

/** Cents from the nearest note, -50 to 50. */
int frequencyToCents (const double& frequency);

/** The octave of the nearest note ("A3" is in octave 3). */
int frequencyToOctave (const double& frequency);

/** The note's name and octave, such as "A3" for 69 or "C-2" for 0. */
juce::String noteNumberToName (int noteNumber);

/** Parses a note name such as "A3", "bb2" or "G" (which keeps the octave of the frequency
    passed in); on success sets the frequency and returns true, else leaves it. */
bool noteNameToFrequency (double& frequency, const juce::String& text);

} // namespace vesk
