/*
 * Adds filtered 1/f noise to audio in place, for one channel or for two at once. Per sample, a
 * seed step gives a uniform value, which becomes white noise, passes the 1/f sections in double
 * precision and the high-pass in single precision, and is mixed with the input under three gains.
 * Seeds and filter memories are carried from call to call, so consecutive stretches continue the
 * same noise. With SSE2 the single-channel loop pairs up filter sections, while the two-channel
 * loop gives each channel a lane; without it both use the scalar steps.
 */
#include "NoiseRenderer.h"

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define NIVO_NOISE_SSE2 1
#else
 #define NIVO_NOISE_SSE2 0
#endif

namespace
{
/** The dry/wet mix as the loop writes it, on floats or on lanes of floats. */
template <typename T>
T mix (T y, T x, T g, T m, T e, T noiseScale) noexcept
{
    // The master gain acts on the enabled part only, so e = 0 returns x whatever m is, as long as
    // the values are finite. With a scaled noise of 0.1, x = 0.5, m = 0.5 and e = 0.25 the result
    // is 0.6 * 0.5 * 0.25 + 0.75 * 0.5 = 0.45.
    return ((g * y) * noiseScale + x) * m * e + (T (1.0f) - e) * x;
}

#if NIVO_NOISE_SSE2
/** Two doubles, one per channel. Plain IEEE operations: the same bits as scalar code. */
struct DoubleLanes
{
    DoubleLanes (double d) noexcept : v (_mm_set1_pd (d)) {}
    explicit DoubleLanes (__m128d x) noexcept : v (x) {}

    // The first argument lands in the low lane; split hands the lanes back in the same order.
    static DoubleLanes pair (double a, double b) noexcept { return DoubleLanes (_mm_setr_pd (a, b)); }

    void split (double& a, double& b) const noexcept
    {
        a = _mm_cvtsd_f64 (v);
        b = _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v));
    }

    friend DoubleLanes operator+ (DoubleLanes a, DoubleLanes b) noexcept { return DoubleLanes (_mm_add_pd (a.v, b.v)); }
    friend DoubleLanes operator- (DoubleLanes a, DoubleLanes b) noexcept { return DoubleLanes (_mm_sub_pd (a.v, b.v)); }
    friend DoubleLanes operator* (DoubleLanes a, DoubleLanes b) noexcept { return DoubleLanes (_mm_mul_pd (a.v, b.v)); }

    __m128d v;
};

/** Floats in the low two lanes, one per channel; the upper two are carried along unused. */
struct FloatLanes
{
    FloatLanes (float f) noexcept : v (_mm_set1_ps (f)) {}
    explicit FloatLanes (__m128 x) noexcept : v (x) {}

    static FloatLanes pair (float a, float b) noexcept { return FloatLanes (_mm_setr_ps (a, b, 0.0f, 0.0f)); }

    friend FloatLanes operator+ (FloatLanes a, FloatLanes b) noexcept { return FloatLanes (_mm_add_ps (a.v, b.v)); }
    friend FloatLanes operator- (FloatLanes a, FloatLanes b) noexcept { return FloatLanes (_mm_sub_ps (a.v, b.v)); }
    friend FloatLanes operator* (FloatLanes a, FloatLanes b) noexcept { return FloatLanes (_mm_mul_ps (a.v, b.v)); }

    __m128 v;
};

/** snapToZero (NoiseHighPass.h) lane by lane: a NaN fails the comparison and becomes 0 too. */
FloatLanes snapToZero (FloatLanes x) noexcept
{
    // -0.0f has only the sign bit set, so clearing that bit gives |x|; the comparison then yields
    // an all-ones or all-zero mask, which keeps x or turns it into +0.
    const auto magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), x.v);
    return FloatLanes (_mm_and_ps (x.v, _mm_cmpgt_ps (magnitude, _mm_set1_ps (1.0e-8f))));
}

#endif
} // namespace

// The samples are both the dry input and the output. Each gain table must hold at least numSamples
// entries; with numSamples at 0 nothing changes.
void renderNoise (NoiseChannelState& state, NoiseHighPass& highPass, float* samples,
                  NoiseGains gains, float noiseScale, int numSamples) noexcept
{
    auto seed = (std::uint64_t) state.random.getSeed();
    auto f = highPass.getRaw();

   #if NIVO_NOISE_SSE2
    // One channel's sections two by two: (b0, b1), (b2, b3), (b4, b5). b5's update is written
    // as an addition of the negated product, which is the same operation in IEEE arithmetic.
    const auto lanes = DoubleLanes::pair;
    const auto swapped = [] (DoubleLanes l) { return DoubleLanes (_mm_shuffle_pd (l.v, l.v, 1)); };
    auto b01 = lanes (state.b0, state.b1), b23 = lanes (state.b2, state.b3), b45 = lanes (state.b4, state.b5);
    auto b6 = state.b6;
    const auto k01 = lanes (0.99886, 0.99332), k23 = lanes (0.969, 0.8665), k45 = lanes (0.55, -0.7616);
    const auto w01 = lanes (0.0555179, 0.0750759), w23 = lanes (0.153852, 0.3104856), w45 = lanes (0.5329522, -0.016898);

    for (int s = 0; s < numSamples; ++s)
    {
        const auto w = NoiseChannelState::whiteFromUniform (NoiseChannelState::nextUniform (seed));
        const DoubleLanes wl (w);
        b01 = k01 * b01 + w01 * wl;
        b23 = k23 * b23 + w23 * wl;
        b45 = k45 * b45 + w45 * wl;
        // Each pair plus its swap holds the pair's sum in both lanes (addition commutes).
        const auto s01 = b01 + swapped (b01), s23 = b23 + swapped (b23), s45 = b45 + swapped (b45);
        // The grouping follows filterStep term for term, as rounding depends on the order of
        // additions. b6 still holds the previous sample's value here, so it is updated only
        // afterwards.
        const auto p = (0.5362 * w + b6) + _mm_cvtsd_f64 (s45.v) + (_mm_cvtsd_f64 (s23.v) + _mm_cvtsd_f64 (s01.v));
        b6 = 0.115926 * w;
        const auto y = NoiseHighPass::step ((float) p, f.c0, f.c1, f.c2, f.c3, f.c4, f.v1, f.v2);
        samples[s] = mix (y, samples[s], gains.noise[s], gains.master[s], gains.enable[s], noiseScale);
    }

    b01.split (state.b0, state.b1);
    b23.split (state.b2, state.b3);
    b45.split (state.b4, state.b5);
    state.b6 = b6;
   #else
    for (int s = 0; s < numSamples; ++s)
    {
        const auto p = state.filter (NoiseChannelState::whiteFromUniform (NoiseChannelState::nextUniform (seed)));
        const auto y = NoiseHighPass::step ((float) p, f.c0, f.c1, f.c2, f.c3, f.c4, f.v1, f.v2);
        samples[s] = mix (y, samples[s], gains.noise[s], gains.master[s], gains.enable[s], noiseScale);
    }
   #endif

    // Without these stores the next call would draw the same random values again and the high-pass
    // would resume from outdated memories.
    state.random.setSeed ((juce::int64) seed);
    highPass.setMemories (f.v1, f.v2);
}

void renderNoisePair (NoiseChannelState& stateA, NoiseChannelState& stateB,
                      NoiseHighPass& highPassA, NoiseHighPass& highPassB,
                      float* samplesA, float* samplesB,
                      NoiseGains gains, float noiseScale, int numSamples) noexcept
{
    // One memory for both: the second channel must read what the first wrote.
    if (samplesA == samplesB)
    {
        // Run in turn, the second call takes the first one's result as its dry input. The lane
        // loop loads both inputs before it stores either, so on shared memory B's store would
        // overwrite A's and lose A's noise.
        renderNoise (stateA, highPassA, samplesA, gains, noiseScale, numSamples);
        renderNoise (stateB, highPassB, samplesB, gains, noiseScale, numSamples);
        return;
    }

   #if NIVO_NOISE_SSE2
    auto seedA = (std::uint64_t) stateA.random.getSeed();
    auto seedB = (std::uint64_t) stateB.random.getSeed();

    const auto lanes = DoubleLanes::pair;
    // Here a lane is a channel, not a section: each variable holds the same section of A and B, so
    // filterStep serves both at once.
    auto b0 = lanes (stateA.b0, stateB.b0), b1 = lanes (stateA.b1, stateB.b1), b2 = lanes (stateA.b2, stateB.b2),
         b3 = lanes (stateA.b3, stateB.b3), b4 = lanes (stateA.b4, stateB.b4), b5 = lanes (stateA.b5, stateB.b5),
         b6 = lanes (stateA.b6, stateB.b6);

    const auto fa = highPassA.getRaw();
    const auto fb = highPassB.getRaw();
    const auto c0 = FloatLanes::pair (fa.c0, fb.c0), c1 = FloatLanes::pair (fa.c1, fb.c1),
               c2 = FloatLanes::pair (fa.c2, fb.c2), c3 = FloatLanes::pair (fa.c3, fb.c3),
               c4 = FloatLanes::pair (fa.c4, fb.c4);
    auto v1 = FloatLanes::pair (fa.v1, fb.v1), v2 = FloatLanes::pair (fa.v2, fb.v2);

    for (int s = 0; s < numSamples; ++s)
    {
        // Each channel steps its own seed, so the order in which the two arguments are evaluated
        // does not matter.
        const auto r = FloatLanes::pair (NoiseChannelState::nextUniform (seedA), NoiseChannelState::nextUniform (seedB));
        // (double) (2.0f * r - 1.0f), both lanes.
        const auto w = DoubleLanes (_mm_cvtps_pd ((FloatLanes (2.0f) * r - FloatLanes (1.0f)).v));
        const auto p = NoiseChannelState::filterStep (w, b0, b1, b2, b3, b4, b5, b6);
        // _mm_cvtpd_ps narrows the two doubles into the low float lanes and zeroes the upper two.
        const auto y = NoiseHighPass::step (FloatLanes (_mm_cvtpd_ps (p.v)), c0, c1, c2, c3, c4, v1, v2);
        const auto x = FloatLanes::pair (samplesA[s], samplesB[s]);
        const auto out = mix (y, x, FloatLanes (gains.noise[s]), FloatLanes (gains.master[s]),
                              FloatLanes (gains.enable[s]), FloatLanes (noiseScale));

        samplesA[s] = _mm_cvtss_f32 (out.v);
        // _mm_cvtss_f32 reads lane 0 only, so B's value is first copied there from lane 1.
        samplesB[s] = _mm_cvtss_f32 (_mm_shuffle_ps (out.v, out.v, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    stateA.random.setSeed ((juce::int64) seedA);
    stateB.random.setSeed ((juce::int64) seedB);

    b0.split (stateA.b0, stateB.b0); b1.split (stateA.b1, stateB.b1); b2.split (stateA.b2, stateB.b2);
    b3.split (stateA.b3, stateB.b3); b4.split (stateA.b4, stateB.b4); b5.split (stateA.b5, stateB.b5);
    b6.split (stateA.b6, stateB.b6);

    const auto lane = [] (FloatLanes l, int index)
    {
        // _mm_store_ps needs a 16-byte aligned address.
        alignas (16) float values[4];
        _mm_store_ps (values, l.v);
        return values[index];
    };

    highPassA.setMemories (lane (v1, 0), lane (v2, 0));
    highPassB.setMemories (lane (v1, 1), lane (v2, 1));
   #else
    renderNoise (stateA, highPassA, samplesA, gains, noiseScale, numSamples);
    renderNoise (stateB, highPassB, samplesB, gains, noiseScale, numSamples);
   #endif
}
