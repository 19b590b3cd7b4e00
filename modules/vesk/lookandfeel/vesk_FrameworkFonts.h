#pragma once

namespace vesk
{

/** The framework's interface face, "Segoe UI", is a Windows font. Where the system does not
    have it, the embedded Rubik of the same weight stands in so that text keeps real metrics:
    the stand-in's typeface, or null when the font's own family is installed or has none. */
juce::Typeface::Ptr findStandInTypeface (const juce::Font& font);

/** The font itself, or the same height and styling on its stand-in typeface. */
juce::Font withStandInTypeface (const juce::Font& font);

} // namespace vesk
