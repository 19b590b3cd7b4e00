#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <limits>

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
        return filter (whiteFromUniform (random.nextFloat()));
    }

    /** One step of the 1/f filter; b6 on the right-hand side is the previous step's. */
    double filter (double w) noexcept
    {
        return filterStep (w, b0, b1, b2, b3, b4, b5, b6);
    }

    /** The filter step on any type with double arithmetic: a double, or the block loop's
        two-channel lanes, which give the same bits lane by lane.
    */
    template <typename T>
    static T filterStep (T w, T& s0, T& s1, T& s2, T& s3, T& s4, T& s5, T& s6) noexcept
    {
        s0 = T (0.99886) * s0 + T (0.0555179) * w;
        s1 = T (0.99332) * s1 + T (0.0750759) * w;
        s2 = T (0.969) * s2 + T (0.153852) * w;
        s3 = T (0.8665) * s3 + T (0.3104856) * w;
        s4 = T (0.55) * s4 + T (0.5329522) * w;
        s5 = T (-0.7616) * s5 - T (0.016898) * w;
        const auto p = (T (0.5362) * w + s6) + (s5 + s4) + ((s3 + s2) + (s0 + s1));
        s6 = T (0.115926) * w;
        return p;
    }

    /** The generator's step and nextFloat, inline on a copy of its seed: the block loop
        takes the seed out of `random`, runs this, and puts it back, giving the same sequence
        as calling random.nextFloat() sample by sample.
    */
    static float nextUniform (std::uint64_t& seed) noexcept
    {
        seed = (seed * lcgMultiplier + lcgIncrement) & lcgMask;
        const auto r = (float) (std::uint32_t) (seed >> 16) * 0x1p-32f;
        return r < 1.0f ? r : largestBelowOne;
    }

    /** The white sample as the loop forms it: in single precision, then widened. */
    static double whiteFromUniform (float r) noexcept
    {
        return (double) (2.0f * r - 1.0f);
    }

    static constexpr std::uint64_t lcgMultiplier = 0x5deece66dull;
    static constexpr std::uint64_t lcgIncrement = 11;
    static constexpr std::uint64_t lcgMask = 0xffffffffffffull;
    static constexpr float largestBelowOne = 1.0f - std::numeric_limits<float>::epsilon();

    /** The seed rule: (k * golden ratio) xor ticks, modulo 2^64. */
    static std::uint64_t makeSeed (std::uint64_t counterValue, std::uint64_t ticks) noexcept
    {
        return (counterValue * 0x9E3779B97F4A7C15ull) ^ ticks;
    }

    juce::Random random;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, b3 = 0.0, b4 = 0.0, b5 = 0.0, b6 = 0.0;
};
