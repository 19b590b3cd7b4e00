// The block loop's inline generator step and high-pass snap against juce::Random and
// juce::IIRFilter, on the rare values a rendered block almost never reaches.

#include "dsp/NoiseRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
std::uint32_t bitsOf (float f)
{
    std::uint32_t b;
    std::memcpy (&b, &f, sizeof b);
    return b;
}

/** The seed whose next step lands on `next` (the generator's multiplier is odd, so the
    step can be run backwards modulo 2^48).
*/
std::uint64_t seedBefore (std::uint64_t next)
{
    constexpr auto mask = NoiseChannelState::lcgMask;
    std::uint64_t inverse = 1;

    for (int i = 0; i < 6; ++i) // Newton's iteration doubles the correct low bits each time
        inverse = (inverse * (2 - NoiseChannelState::lcgMultiplier * inverse)) & mask;

    return ((next - NoiseChannelState::lcgIncrement) * inverse) & mask;
}

TEST (NoiseRenderer, InlineGeneratorFollowsJuceRandomUpToTheTopOfItsRange)
{
    // The 32 bits nextFloat turns into a float: 0, ordinary values, and the largest ones,
    // which round up to 1.0f and must come back as the largest float below 1.
    const std::array<std::uint32_t, 7> drawn { 0u, 1u, 0x80000000u, 0x9e3779b9u,
                                               0xffffff7fu, 0xffffff80u, 0xffffffffu };

    for (const auto bits : drawn)
    {
        const auto start = seedBefore (((std::uint64_t) bits << 16) | 0x1234u);
        juce::Random random ((juce::int64) start);
        auto seed = start;

        const auto expected = random.nextFloat();
        const auto got = NoiseChannelState::nextUniform (seed);

        EXPECT_EQ (bitsOf (got), bitsOf (expected)) << std::hex << bits;
        EXPECT_LT (got, 1.0f) << std::hex << bits;
        EXPECT_EQ ((juce::int64) seed, random.getSeed());
    }

    // Full 64-bit seeds, as the seed rule makes them, over a stretch of the sequence.
    auto seed = NoiseChannelState::makeSeed (5, 0xfedcba9876543210ull);
    juce::Random random ((juce::int64) seed);

    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ (bitsOf (NoiseChannelState::nextUniform (seed)), bitsOf (random.nextFloat())) << i;
}

/** A high-pass whose output is exactly its first memory, so the snap sees chosen values. */
NoiseHighPass memoryOnlyFilter (float v1)
{
    NoiseHighPass f;
    f.setCoefficients (juce::IIRCoefficients (0.0, 0.0, 0.0, 1.0, 0.0, 0.0));
    f.setMemories (v1, 0.0f);
    return f;
}

/** What one sample through juce's own filter and the mix gives, with unity gains and a
    silent input.
*/
float expectedFirstSample (NoiseChannelState state, float v1)
{
    auto reference = memoryOnlyFilter (v1);
    const auto y = reference.processSingleSampleRaw ((float) state.nextSample());
    const float one = 1.0f, x = 0.0f;
    return ((one * y) * one + x) * one * one + (one - one) * x;
}

TEST (NoiseRenderer, SnapToZeroMatchesTheFilterInBothKernels)
{
    const auto above = std::nextafter (1.0e-8f, 1.0f);
    const std::array<float, 12> values { 0.5f, 1.0e-8f, above, -1.0e-8f, -above, 5.0e-9f, -0.0f, 0.0f, 1.0e-30f,
                                         std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity() };
    const float one = 1.0f;
    const NoiseGains gains { &one, &one, &one };

    for (size_t i = 0; i < values.size(); ++i)
    {
        const auto a = values[i], b = values[(i + 1) % values.size()];
        NoiseChannelState stateA, stateB;
        stateA.random.setSeed (1234 + (juce::int64) i);
        stateB.random.setSeed (99 + (juce::int64) i);

        const auto wantA = expectedFirstSample (stateA, a);
        const auto wantB = expectedFirstSample (stateB, b);

        {
            auto state = stateA;
            auto filter = memoryOnlyFilter (a);
            float sample = 0.0f;
            renderNoise (state, filter, &sample, gains, 1.0f, 1);
            EXPECT_EQ (bitsOf (sample), bitsOf (wantA)) << "single, memory " << a;
        }

        auto filterA = memoryOnlyFilter (a), filterB = memoryOnlyFilter (b);
        float sampleA = 0.0f, sampleB = 0.0f;
        renderNoisePair (stateA, stateB, filterA, filterB, &sampleA, &sampleB, gains, 1.0f, 1);
        EXPECT_EQ (bitsOf (sampleA), bitsOf (wantA)) << "pair, first lane, memory " << a;
        EXPECT_EQ (bitsOf (sampleB), bitsOf (wantB)) << "pair, second lane, memory " << b;
    }
}
} // namespace
