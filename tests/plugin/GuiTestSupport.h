#pragma once

#include "../vesk/MessageLoopSupport.h"

namespace nivo_test
{

/** Paints the component and its children into a new image, scale pixels per logical unit. */
inline juce::Image render (juce::Component& c, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) c.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) c.getHeight() * scale)), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    c.paintEntireComponent (g, true);
    return image;
}

/** Paints only the given area of the component (its own coordinates) into an image of that size. */
inline juce::Image render (juce::Component& c, juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()), true);
    juce::Graphics g (image);
    g.setOrigin (-area.getPosition());
    c.paintEntireComponent (g, true);
    return image;
}

using vesk_test::pumpUntil;

} // namespace nivo_test
