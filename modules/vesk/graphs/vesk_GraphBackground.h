#pragma once

namespace vesk
{

/** What the scrolling graphs paint behind their traces: a flat colour or a top-to-bottom
    gradient, chosen by the graph's background mode (0 none, 1 colour, 2 gradient). */
struct GraphBackground
{
    juce::Colour colour { 0xff0f1217 };
    juce::Colour gradientTop { 0xff0f1217 }, gradientBottom { 0xff171a21 };
    juce::ColourGradient gradient;

    /** True when the colour changed. */
    bool setColour (juce::Colour newColour)
    {
        if (newColour == colour)
            return false;

        colour = newColour;
        return true;
    }

    /** True when either end changed. */
    bool setGradientColours (juce::Colour top, juce::Colour bottom)
    {
        if (top == gradientTop && bottom == gradientBottom)
            return false;

        gradientTop = top;
        gradientBottom = bottom;
        return true;
    }

    bool isOpaque (int mode) const
    {
        return (mode == 1 && colour.isOpaque()) || (mode == 2 && gradientTop.isOpaque() && gradientBottom.isOpaque());
    }

    void rebuildGradient (float height)
    {
        gradient = juce::ColourGradient (gradientTop, 0.0f, 0.0f, gradientBottom, 0.0f, height, false);
    }
};

} // namespace vesk
