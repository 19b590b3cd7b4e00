#pragma once

#include <vesk/vesk.h>

namespace vesk_test
{

/** Maps -1..1 linearly onto the height, 1 at the top. */
struct LinearMapper : vesk::AudioGraphValueMapper
{
    float map (float value) override { return height * 0.5f * (1.0f - value); }
    float unmap (float y) override { return height > 0.0f ? 1.0f - 2.0f * y / height : 0.0f; }
};

/** A block whose channel c holds values[c] in every sample. */
inline juce::AudioBuffer<float> constantBlock (std::initializer_list<float> values, int numSamples)
{
    juce::AudioBuffer<float> block ((int) values.size(), numSamples);
    int c = 0;

    for (auto v : values)
        juce::FloatVectorOperations::fill (block.getWritePointer (c++), v, numSamples);

    return block;
}

/** The component's own paint alone, into a fresh image of its size. */
inline juce::Image paintOnly (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paint (g);
    return image;
}

inline bool pixelIs (const juce::Image& image, int x, int y, juce::Colour colour)
{
    return image.getPixelAt (x, y) == colour;
}

} // namespace vesk_test
