#pragma once

#include <juce_graphics/juce_graphics.h>

/*  The colours the panel, the spectrum display and the knobs share. Inline, so each exists
    once in the program; they are built in this order, which matters for the two copies.
    Include this header before any static object of a source file that should be built
    after the palette.
*/

/** Default panel colour of a knob. */
inline const juce::Colour paletteGrey25 { 0xff252525 };
/** The panel's knob accent and fill colour, and the spectrum's bars. */
inline const juce::Colour accentColour { 0xffec468e };
/** The knob's accent. */
inline const juce::Colour knobAccentColour { accentColour };
/** Default face colour of a knob. */
inline const juce::Colour paletteGrey6D { 0xff6d6d6d };
/** Default pointer colour of a knob. */
inline const juce::Colour paletteGreyD3 { 0xffd3d3d3 };
/** Top and bottom of the panel's background gradient. */
inline const juce::Colour panelTopColour { juce::Colour::greyLevel (0.21f) };
inline const juce::Colour panelBottomColour { juce::Colour::greyLevel (0.08f) };
/** The fill behind everything in the editor and the panel. */
inline const juce::Colour backgroundColour { juce::Colours::black };
