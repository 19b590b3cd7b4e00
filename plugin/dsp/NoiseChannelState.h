#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

/** Shared by every processor instance; only ever advanced with fetch-and-add, so channels
    built at the same moment still get distinct seeds.
*/
extern std::atomic<std::uint64_t> noiseSeedCounter;

/** One channel's 1/f noise source: uniform white noise through Kellet's refined filter
    (seven one-pole sections and a direct term), in double precision.
*/
struct NoiseChannelState
{
    /** Seeds the generator from the high-resolution clock and the process-wide counter. */
    NoiseChannelState();

    /** Clears the filter states; the random sequence carries on. */
    void resetFilter() noexcept;

    /** Draws one white sample in [-1, 1) and returns the filtered value. [audio thread] */
    double nextSample() noexcept
    {
        const auto w = (double) (2.0f * random.nextFloat() - 1.0f);
        return filter (w);
    }

    /** One step of the 1/f filter; b6 on the right-hand side is the previous step's. */
    double filter (double w) noexcept
    {
        b0 = 0.99886 * b0 + 0.0555179 * w;
        b1 = 0.99332 * b1 + 0.0750759 * w;
        b2 = 0.969 * b2 + 0.153852 * w;
        b3 = 0.8665 * b3 + 0.3104856 * w;
        b4 = 0.55 * b4 + 0.5329522 * w;
        b5 = -0.7616 * b5 - 0.016898 * w;
        const auto p = (0.5362 * w + b6) + (b5 + b4) + ((b3 + b2) + (b0 + b1));
        b6 = 0.115926 * w;
        return p;
    }

    /** The seed rule: (k * golden ratio) xor ticks, modulo 2^64. */
    static std::uint64_t makeSeed (std::uint64_t counterValue, std::uint64_t ticks) noexcept
    {
        return (counterValue * 0x9E3779B97F4A7C15ull) ^ ticks;
    }

    juce::Random random;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, b3 = 0.0, b4 = 0.0, b5 = 0.0, b6 = 0.0;
};
