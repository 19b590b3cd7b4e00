#include "PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int numChannels = 2;

void setParameter (NivoAudioProcessor& p, const char* id, float plainValue)
{
    auto* param = p.parameters.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

/** Stereo processBlock at 48 kHz, 256-sample blocks, display closed, once every ramp has
    settled; reported as time per sample per channel.
*/
void processBlock (benchmark::State& state, bool enabled)
{
    auto processor = std::make_unique<NivoAudioProcessor>();
    processor->setPlayConfigDetails (numChannels, numChannels, sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    setParameter (*processor, "enable", enabled ? 1.0f : 0.0f);

    juce::AudioBuffer<float> buffer (numChannels, blockSize);

    for (int c = 0; c < numChannels; ++c)
        for (int s = 0; s < blockSize; ++s)
            buffer.setSample (c, s, 0.25f * std::sin (0.05f * (float) s + (float) c));

    juce::MidiBuffer midi;

    // Twice the longest ramp: what is timed is the steady state, not the ramps.
    const auto settleBlocks = (int) std::ceil (2.0 * NivoAudioProcessor::enableRampSeconds * sampleRate / blockSize);

    for (int i = 0; i < settleBlocks; ++i)
        processor->processBlock (buffer, midi);

    // The buffer is processed in place: while enabled each pass adds more noise, which keeps
    // the input away from silence and denormals.
    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getWritePointer (0));
        benchmark::ClobberMemory();
    }

    // Inverted rate: CPU time divided by the samples times channels processed, shown in ns.
    state.counters["per_sample_channel"] = benchmark::Counter ((double) (blockSize * numChannels),
                                                               benchmark::Counter::kIsIterationInvariantRate
                                                                   | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE (processBlock, enabled, true);
BENCHMARK_CAPTURE (processBlock, offSettled, false);

//==============================================================================
/** One analysis frame of an active tap: 2048 new samples (one hop) pushed, then consumed. */
void spectrumTapFrame (benchmark::State& state)
{
    auto tap = std::make_unique<SpectrumTap>();
    tap->prepare (sampleRate);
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

int main (int argc, char** argv)
{
    // The processor's parameter tree starts a timer, which needs JUCE's message thread state.
    juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
