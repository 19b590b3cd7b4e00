#pragma once

#include <kvshading/kvshading.h>

#include <gtest/gtest.h>

// Shared by the renderer tests: raw pixel access and comparison of images.
namespace kvshading::testing
{
/** Premultiplied pixel of an ARGB image. */
inline juce::PixelARGB rawPixel (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    return *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (rawPixel (a, x, y).getNativeARGB() != rawPixel (b, x, y).getNativeARGB())
                return false;

    return true;
}

/** How many elements of the given type the path holds. */
inline int countElements (const juce::Path& path, juce::Path::Iterator::PathElementType type)
{
    int count = 0;
    juce::Path::Iterator it (path);

    while (it.next())
        count += it.elementType == type ? 1 : 0;

    return count;
}

/** Bounds of the pixels with any alpha; empty when there are none. */
inline juce::Rectangle<int> opaqueBounds (const juce::Image& image)
{
    juce::Rectangle<int> result;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (rawPixel (image, x, y).getAlpha() > 0)
                result = result.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : result.getUnion ({ x, y, 1, 1 });

    return result;
}
/** Success when bounds holds every pixel of drawn and none of its sides lies more than slack
    pixels beyond drawn's. */
inline ::testing::AssertionResult holdsTightly (juce::Rectangle<int> bounds, juce::Rectangle<int> drawn, int slack)
{
    if (drawn.isEmpty())
        return ::testing::AssertionFailure() << "nothing drawn";

    if (! bounds.contains (drawn))
        return ::testing::AssertionFailure() << bounds.toString() << " does not hold the pixels drawn, " << drawn.toString();

    const int spare[] = { drawn.getX() - bounds.getX(), drawn.getY() - bounds.getY(), bounds.getRight() - drawn.getRight(),
                          bounds.getBottom() - drawn.getBottom() };

    for (const auto side : spare)
        if (side > slack)
            return ::testing::AssertionFailure() << bounds.toString() << " reaches " << side << " pixels past the pixels drawn, "
                                                 << drawn.toString();

    return ::testing::AssertionSuccess();
}
} // namespace kvshading::testing
