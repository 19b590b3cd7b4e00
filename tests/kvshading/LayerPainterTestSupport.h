#pragma once

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

// Shared by the tests of the painters that draw straight into a graphics context: a square
// image with the knob in its middle, and probes at knob angles.
namespace kvshading::testing
{
struct LayerCanvas
{
    static constexpr int size = 200;
    const juce::Point<float> centre { 100.0f, 100.0f };
    const float radius = 60.0f;
    juce::Image image { juce::Image::ARGB, size, size, true };

    template <typename Paint>
    void paint (Paint&& paintLayer)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        paintLayer (g);
    }

    /** The pixel under the point at knob angle a and distance d (in knob radii). */
    juce::PixelARGB at (float angle, float distance) const
    {
        const auto p = centre.getPointOnCircumference (distance * radius, angle);
        return rawPixel (image, static_cast<int> (std::floor (p.x)), static_cast<int> (std::floor (p.y)));
    }

    bool inked (float angle, float distance) const { return at (angle, distance).getAlpha() > 0; }
};

/** An opaque pixel of this colour, give or take antialiasing's rounding. */
inline ::testing::AssertionResult isColour (juce::PixelARGB pixel, juce::Colour expected, int tolerance = 2)
{
    const auto want = expected.getPixelARGB();
    const auto close = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (close (pixel.getAlpha(), want.getAlpha()) && close (pixel.getRed(), want.getRed())
        && close (pixel.getGreen(), want.getGreen()) && close (pixel.getBlue(), want.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel " << juce::String::toHexString (pixel.getNativeARGB()) << ", expected "
                                         << juce::String::toHexString (want.getNativeARGB());
}
} // namespace kvshading::testing
