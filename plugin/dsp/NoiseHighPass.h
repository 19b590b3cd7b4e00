#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

/** JUCE_SNAP_TO_ZERO without a branch in the filter's loop-carried chain: keeps x only
    where |x| > 1e-8, so a NaN becomes 0 as well. Lane types overload it beside their own type.
*/
inline float snapToZero (float x) noexcept
{
    return std::abs (x) > 1.0e-8f ? x : 0.0f;
}

/** The 15 Hz high-pass on the generated noise: a juce::IIRFilter whose coefficients and
    memories the block loop reads and writes back, so that it can run the filter inline.
    The inline step must give the same bits as processSingleSampleRaw.
*/
class NoiseHighPass : public juce::IIRFilter
{
public:
    /** Everything one step of the filter needs, in the form processSingleSampleRaw uses. */
    struct Raw
    {
        float c0, c1, c2, c3, c4;
        float v1, v2;
    };

    Raw getRaw() const noexcept
    {
        const auto* c = coefficients.coefficients;
        return { c[0], c[1], c[2], c[3], c[4], v1, v2 };
    }

    /** processSingleSampleRaw's step on any type with float arithmetic (a float, or the
        block loop's lanes), including its snap of values within 1e-8 of zero (NaN too) to 0.
    */
    template <typename T>
    static T step (T in, T c0, T c1, T c2, T c3, T c4, T& s1, T& s2) noexcept
    {
        auto out = c0 * in + s1;
       #if JUCE_INTEL
        out = snapToZero (out);
       #endif
        s1 = c1 * in - c3 * out + s2;
        s2 = c2 * in - c4 * out;
        return out;
    }

    void setMemories (float newV1, float newV2) noexcept
    {
        v1 = newV1;
        v2 = newV2;
    }
};
