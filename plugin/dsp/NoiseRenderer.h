#pragma once

#include "NoiseChannelState.h"
#include "NoiseHighPass.h"

/** The per-sample gains of one stretch of a block, stepped once per sample for all channels. */
struct NoiseGains
{
    const float* noise;
    const float* master;
    const float* enable;
};

/** Adds high-passed 1/f noise to samples and mixes with the dry input, in place:
    out = ((g * y) * noiseScale + x) * m * e + (1 - e) * x, every operation in the order and
    precision of a plain per-sample loop over NoiseChannelState::nextSample and
    juce::IIRFilter::processSingleSampleRaw, so the output is bit for bit the same.
    The generator's seed, the 1/f states and the filter memories are read once and written
    back at the end. [audio thread] No allocation, no lock.
*/
void renderNoise (NoiseChannelState& state, NoiseHighPass& highPass, float* samples,
                  NoiseGains gains, float noiseScale, int numSamples) noexcept;

/** The same for two channels at once: their recurrences are independent, so running them
    side by side hides each other's latency. Same bits as two calls of renderNoise, also when
    both channels are the same memory; channels that overlap only in part are not supported.
*/
void renderNoisePair (NoiseChannelState& stateA, NoiseChannelState& stateB,
                      NoiseHighPass& highPassA, NoiseHighPass& highPassB,
                      float* samplesA, float* samplesB,
                      NoiseGains gains, float noiseScale, int numSamples) noexcept;
