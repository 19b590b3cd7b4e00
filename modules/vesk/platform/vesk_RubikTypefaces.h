#pragma once

namespace vesk
{

/** The embedded Rubik faces the framework uses. */
struct RubikTypefaces
{
    juce::Typeface::Ptr medium, regular, bold;
};

/** Makes the three faces afresh from the embedded data. */
RubikTypefaces createRubikTypefaces();

} // namespace vesk
