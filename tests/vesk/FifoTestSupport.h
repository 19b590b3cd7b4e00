#pragma once

#include <vesk/vesk.h>

#include <chrono>
#include <thread>

namespace vesk_test
{

/** A sample value that names its channel and its frame in the whole stream; exact in float. */
inline float streamValue (int channel, int frame)
{
    return (float) (channel * 1000000 + frame % 1000000);
}

/** A buffer holding frames first .. first + numFrames - 1 of the stream. */
inline juce::AudioBuffer<float> makeStream (int numChannels, int numFrames, int first = 0)
{
    juce::AudioBuffer<float> buffer (numChannels, numFrames);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numFrames; ++i)
            buffer.setSample (c, i, streamValue (c, first + i));

    return buffer;
}

/** Spins with yields until done() or a generous bound passes; true when done. */
template <typename Done>
bool waitUntil (Done&& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);

    while (! done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        std::this_thread::yield();
    }

    return true;
}

} // namespace vesk_test
