#include "PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
void setParameter (NivoAudioProcessor& p, const char* id, float plainValue)
{
    auto* param = p.parameters.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

/** The yardstick: the same kind of work written plainly, as a first version would be. White
    noise from juce::Random written into the buffer, then Kellet's seven one-pole sections and
    direct term, a second-order Butterworth high-pass and a gain, all in double, written back.
*/
class ReferenceLoop
{
public:
    ReferenceLoop (int numChannels, double sampleRate)
    {
        for (int c = 0; c < numChannels; ++c)
            channels.push_back ({ juce::Random (c + 1) });

        const auto k = std::tan (juce::MathConstants<double>::pi * 15.0 / sampleRate);
        const auto q = 1.0 / std::sqrt (2.0);
        const auto norm = 1.0 / (1.0 + k / q + k * k);
        b0 = norm;
        b1 = -2.0 * norm;
        b2 = norm;
        a1 = 2.0 * (k * k - 1.0) * norm;
        a2 = (1.0 - k / q + k * k) * norm;
    }

    void process (juce::AudioBuffer<float>& buffer, double gain)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            auto& ch = channels[(size_t) c];
            auto* data = buffer.getWritePointer (c);
            const auto n = buffer.getNumSamples();

            for (int s = 0; s < n; ++s)
                data[s] = 2.0f * ch.random.nextFloat() - 1.0f;

            for (int s = 0; s < n; ++s)
            {
                const double w = data[s];
                ch.s0 = 0.99886 * ch.s0 + w * 0.0555179;
                ch.s1 = 0.99332 * ch.s1 + w * 0.0750759;
                ch.s2 = 0.96900 * ch.s2 + w * 0.1538520;
                ch.s3 = 0.86650 * ch.s3 + w * 0.3104856;
                ch.s4 = 0.55000 * ch.s4 + w * 0.5329522;
                ch.s5 = -0.7616 * ch.s5 - w * 0.0168980;
                const auto pink = ch.s0 + ch.s1 + ch.s2 + ch.s3 + ch.s4 + ch.s5 + ch.s6 + w * 0.5362;
                ch.s6 = w * 0.115926;

                const auto y = b0 * pink + ch.z1;
                ch.z1 = b1 * pink - a1 * y + ch.z2;
                ch.z2 = b2 * pink - a2 * y;
                data[s] = (float) (y * gain);
            }
        }
    }

private:
    struct Channel
    {
        juce::Random random;
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, z1 = 0, z2 = 0;
    };

    std::vector<Channel> channels;
    double b0, b1, b2, a1, a2;
};

enum class Mode
{
    enabled,       // noise on, every ramp settled
    displayActive, // the same with a display reading the tap: the input is pushed every block
    offSettled,    // enable off and settled: only the tap hand-over and the early return
};

/** processBlock and the reference loop, timed in turns within one run so that the ratio
    between them holds on a shared, noisy machine. The benchmark's own time is processBlock's;
    counters: ns per sample per channel for both, and their ratio.
*/
void processorAgainstReference (benchmark::State& state, Mode mode, int numChannels, double sampleRate, int blockSize)
{
    auto processor = std::make_unique<NivoAudioProcessor>();
    const auto layout = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    processor->setBusesLayout ({ { layout }, { layout } });
    processor->setPlayConfigDetails (numChannels, numChannels, sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    setParameter (*processor, "enable", mode == Mode::offSettled ? 0.0f : 1.0f);

    auto& tap = processor->spectrumTap;

    if (mode == Mode::displayActive)
    {
        tap.setDisplayActive (true);
        tap.processPendingSamples();
    }

    juce::AudioBuffer<float> buffer (numChannels, blockSize), referenceBuffer (numChannels, blockSize);

    for (int c = 0; c < numChannels; ++c)
        for (int s = 0; s < blockSize; ++s)
            buffer.setSample (c, s, 0.25f * std::sin (0.05f * (float) s + (float) c));

    juce::MidiBuffer midi;
    ReferenceLoop reference (numChannels, sampleRate);

    // Twice the longest ramp: what is timed is the steady state, not the ramps.
    const auto settleBlocks = (int) std::ceil (2.0 * NivoAudioProcessor::enableRampSeconds * sampleRate / blockSize);

    for (int i = 0; i < settleBlocks; ++i)
        processor->processBlock (buffer, midi);

    // Half the tap's FIFO per turn, so that a display's pushes are never dropped.
    const auto blocksPerTurn = juce::jmax (1, (SpectrumTap::fifoCapacity / 2) / blockSize);
    using Clock = std::chrono::steady_clock;
    Clock::duration processorTime {}, referenceTime {};

    // The buffer is processed in place: while enabled each pass adds more noise, which keeps
    // the input away from silence and denormals.
    for (auto _ : state)
    {
        const auto t0 = Clock::now();

        for (int i = 0; i < blocksPerTurn; ++i)
        {
            processor->processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getWritePointer (0));
            benchmark::ClobberMemory();
        }

        const auto t1 = Clock::now();

        for (int i = 0; i < blocksPerTurn; ++i)
        {
            reference.process (referenceBuffer, 0.25);
            benchmark::DoNotOptimize (referenceBuffer.getWritePointer (0));
            benchmark::ClobberMemory();
        }

        const auto t2 = Clock::now();
        processorTime += t1 - t0;
        referenceTime += t2 - t1;
        state.SetIterationTime (std::chrono::duration<double> (t1 - t0).count());

        // The display's side, untimed: what was pushed is taken away unanalysed.
        if (mode == Mode::displayActive)
        {
            tap.setDisplayActive (false);
            tap.setDisplayActive (true);
            tap.processPendingSamples();
        }
    }

    const auto samplesChannels = (double) state.iterations() * blocksPerTurn * blockSize * numChannels;
    const auto ns = [&] (Clock::duration d) { return std::chrono::duration<double, std::nano> (d).count() / samplesChannels; };

    state.counters["ns_per_sample_channel"] = ns (processorTime);
    state.counters["reference_ns"] = ns (referenceTime);
    state.counters["ratio"] = ns (processorTime) / ns (referenceTime);
}

BENCHMARK_CAPTURE (processorAgainstReference, enabled_stereo_48k_256, Mode::enabled, 2, 48000.0, 256)->UseManualTime();
BENCHMARK_CAPTURE (processorAgainstReference, enabled_stereo_48k_64, Mode::enabled, 2, 48000.0, 64)->UseManualTime();
BENCHMARK_CAPTURE (processorAgainstReference, enabled_stereo_48k_1024, Mode::enabled, 2, 48000.0, 1024)->UseManualTime();
BENCHMARK_CAPTURE (processorAgainstReference, enabled_stereo_44k_256, Mode::enabled, 2, 44100.0, 256)->UseManualTime();
BENCHMARK_CAPTURE (processorAgainstReference, enabled_mono_48k_256, Mode::enabled, 1, 48000.0, 256)->UseManualTime();
BENCHMARK_CAPTURE (processorAgainstReference, displayActive_stereo_48k_256, Mode::displayActive, 2, 48000.0, 256)->UseManualTime();
BENCHMARK_CAPTURE (processorAgainstReference, offSettled_stereo_48k_256, Mode::offSettled, 2, 48000.0, 256)->UseManualTime();

//==============================================================================
/** One analysis frame of an active tap: 2048 new samples (one hop) pushed, then consumed. */
void spectrumTapFrame (benchmark::State& state)
{
    auto tap = std::make_unique<SpectrumTap>();
    tap->prepare (48000.0);
    tap->setDisplayActive (true);
    tap->processPendingSamples();

    juce::AudioBuffer<float> hop (1, SpectrumTap::hopSize);
    juce::Random random (1);

    for (int s = 0; s < hop.getNumSamples(); ++s)
        hop.setSample (0, s, 0.3f * std::sin (0.07f * (float) s) + 0.01f * (random.nextFloat() - 0.5f));

    const auto framesBefore = tap->getFramesAveraged();

    for (auto _ : state)
    {
        tap->pushSamples (hop);
        tap->processPendingSamples();
    }

    const auto frames = (benchmark::IterationCount) (tap->getFramesAveraged() - framesBefore);

    if (frames != state.iterations())
        state.SkipWithError ("an iteration did not run exactly one analysis frame");
}

BENCHMARK (spectrumTapFrame)->Unit (benchmark::kMicrosecond);
} // namespace
