// The block loop against a plain per-sample loop written from the noise generator's formulas,
// from the same seeds, compared bit for bit.

#include "ProcessorFixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace
{
/** Lets the table drive channel counts the bus rules refuse. */
struct AnyLayoutProcessor : public NivoAudioProcessor
{
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
};

/** The generator, high-pass, smoothers and mix, one sample and one channel at a time. */
class PlainNoiseLoop
{
public:
    explicit PlainNoiseLoop (const std::vector<juce::int64>& seeds)
    {
        for (size_t c = 0; c < seeds.size(); ++c)
            channels[c].random.setSeed (seeds[c]);
    }

    void prepare (double sampleRate)
    {
        masterSmoother.reset (sampleRate, 0.1);
        noiseSmoother.reset (sampleRate, 0.1);
        enableSmoother.reset (sampleRate, 0.15);

        for (auto& ch : channels)
        {
            ch.highPass.setCoefficients (juce::IIRCoefficients::makeHighPass (sampleRate, 15.0));
            ch.highPass.reset();
            ch.b = {};
        }
    }

    void process (juce::AudioBuffer<float>& buffer, float master, float noiseLevel, float enable)
    {
        juce::ScopedNoDenormals noDenormals;

        enableSmoother.setTargetValue (enable > 0.5f ? 1.0f : 0.0f);
        noiseSmoother.setTargetValue (noiseLevel);
        masterSmoother.setTargetValue (master);

        if (! enableSmoother.isSmoothing() && enableSmoother.getTargetValue() != 1.0f)
            return;

        for (int s = 0; s < buffer.getNumSamples(); ++s)
        {
            const float g = noiseSmoother.getNextValue();
            const float m = masterSmoother.getNextValue();
            const float e = enableSmoother.getNextValue();

            for (int c = 0; c < buffer.getNumChannels(); ++c)
            {
                auto& ch = channels[(size_t) c];
                auto& b = ch.b;
                const float x = buffer.getSample (c, s);
                const float white = 2.0f * ch.random.nextFloat() - 1.0f;
                const double w = white;

                b[0] = 0.99886 * b[0] + 0.0555179 * w;
                b[1] = 0.99332 * b[1] + 0.0750759 * w;
                b[2] = 0.969 * b[2] + 0.153852 * w;
                b[3] = 0.8665 * b[3] + 0.3104856 * w;
                b[4] = 0.55 * b[4] + 0.5329522 * w;
                b[5] = -0.7616 * b[5] - 0.016898 * w;
                const double p = (0.5362 * w + b[6]) + (b[5] + b[4]) + ((b[3] + b[2]) + (b[0] + b[1]));
                b[6] = 0.115926 * w;

                const float y = ch.highPass.processSingleSampleRaw ((float) p);
                buffer.setSample (c, s, ((g * y) * 0.14927943f + x) * m * e + (1.0f - e) * x);
            }
        }
    }

    struct Channel
    {
        juce::Random random;
        std::array<double, 7> b {};
        juce::IIRFilter highPass;
    };

    const Channel& getChannel (int c) const { return channels[(size_t) c]; }

private:
    std::array<Channel, 8> channels;
    juce::LinearSmoothedValue<float> masterSmoother, noiseSmoother, enableSmoother;
};

/** One step of a run: process some samples, change a parameter, or prepare again. */
struct Step
{
    enum Kind { process, setParameter, prepare } kind;
    const char* id = nullptr;
    double value = 0;
};

Step run (int samples) { return { Step::process, nullptr, (double) samples }; }
Step set (const char* id, float plain) { return { Step::setParameter, id, (double) plain }; }
Step prepareAt (double rate) { return { Step::prepare, nullptr, rate }; }

/** Ramps from the first prepare, changes in the middle of ramps, enable off until settled and
    on again, a second prepare at another rate, and gains beyond unity.
*/
const std::vector<Step> schedule {
    prepareAt (48000.0),
    run (3000),                                       // master, noise and enable ramp up from 0
    set ("noise_level", 1.3f), set ("master", 0.5f),
    run (2000),                                       // new targets in the middle of the ramps
    set ("enable", 0.0f),
    run (9000),                                       // cross-fade to dry, then settled: untouched
    set ("master", 0.9f),
    run (1500),                                       // off: the gains do not advance
    set ("enable", 1.0f),
    run (3000),                                       // on again, from 0
    set ("enable", 0.0f),
    run (1000),                                       // off in the middle of the ramp up
    set ("enable", 1.0f), set ("noise_level", 2.0f),
    run (2500),
    prepareAt (44100.0),                              // states restart, sequences carry on
    set ("master", 0.25f),
    run (6000),
};

struct GoldenCase
{
    const char* name;
    int channels;
    std::vector<int> blockSizes;   // cycled through
    std::vector<int> memory {};    // the memory each channel is on (a host's aliasing buffer); empty: its own
};

/** The channels of a block on the memory the case gives them, which both loops process. */
struct AliasedBlock
{
    AliasedBlock (const std::vector<int>& memory, int numSamples, const std::function<float (int, int)>& fill)
        : storage (*std::max_element (memory.begin(), memory.end()) + 1, numSamples)
    {
        for (int m = 0; m < storage.getNumChannels(); ++m)
            for (int s = 0; s < numSamples; ++s)
                storage.setSample (m, s, fill (m, s));

        for (const auto m : memory)
            pointers.push_back (storage.getWritePointer (m));

        channels.setDataToReferTo (pointers.data(), (int) pointers.size(), numSamples);
    }

    juce::AudioBuffer<float> storage;
    std::vector<float*> pointers;
    juce::AudioBuffer<float> channels;
};

void PrintTo (const GoldenCase& c, std::ostream* os) { *os << c.name; }

class ProcessorGolden : public ::testing::TestWithParam<GoldenCase>, public ProcessorHarness
{
};

/** Deterministic input: a sine with bursts of exact zeros and tiny and large values. */
float inputSample (int channel, int index)
{
    if (index % 997 < 5)
        return 0.0f;

    if (index % 1009 == 0)
        return 1.0e-30f;

    if (index % 1013 == 0)
        return 8.0f;

    return 0.4f * std::sin (0.003f * (float) index * (float) (channel + 1)) + 0.05f * (float) (channel - 3);
}

TEST_P (ProcessorGolden, BlockLoopMatchesThePlainLoopBitForBit)
{
    const auto& tc = GetParam();

    AnyLayoutProcessor nivo;
    const auto set = juce::AudioChannelSet::canonicalChannelSet (tc.channels);
    ASSERT_TRUE (nivo.setBusesLayout ({ { set }, { set } }));
    ASSERT_EQ (nivo.getTotalNumInputChannels(), tc.channels);

    std::vector<juce::int64> seeds;

    for (int c = 0; c < tc.channels; ++c)
    {
        seeds.push_back ((juce::int64) NoiseChannelState::makeSeed ((std::uint64_t) c + 11, 0x1234567890abcdefull));
        nivo.getNoiseState (c).random.setSeed (seeds.back());
    }

    PlainNoiseLoop plain (seeds);
    juce::MidiBuffer midi;
    size_t blockIndex = 0;
    int position = 0;

    for (const auto& step : schedule)
    {
        if (step.kind == Step::prepare)
        {
            nivo.prepareToPlay (step.value, 512);
            plain.prepare (step.value);
            continue;
        }

        if (step.kind == Step::setParameter)
        {
            setParam (nivo, step.id, (float) step.value);
            continue;
        }

        for (int done = 0; done < (int) step.value;)
        {
            const auto n = juce::jmin (tc.blockSizes[blockIndex++ % tc.blockSizes.size()], (int) step.value - done);
            std::vector<int> memory = tc.memory;

            if (memory.empty())
                for (int c = 0; c < tc.channels; ++c)
                    memory.push_back (c);

            const auto fill = [position] (int c, int s) { return inputSample (c, position + s); };
            AliasedBlock processed (memory, n, fill), reference (memory, n, fill);
            auto& block = processed.channels;
            auto& expected = reference.channels;

            plain.process (expected, getParam (nivo, "master"), getParam (nivo, "noise_level"),
                           getParam (nivo, "enable"));
            nivo.processBlock (block, midi);

            for (int c = 0; c < tc.channels; ++c)
                for (int s = 0; s < n; ++s)
                {
                    std::uint32_t got, want;
                    const auto a = block.getSample (c, s), b = expected.getSample (c, s);
                    std::memcpy (&got, &a, sizeof got);
                    std::memcpy (&want, &b, sizeof want);
                    ASSERT_EQ (got, want) << "channel " << c << ", sample " << position + s << ": " << a << " vs " << b;
                }

            // The double-precision states and the generators carry on alike too, although
            // most of a difference there would round away in the float output.
            for (int c = 0; c < tc.channels; ++c)
            {
                const auto& state = nivo.getNoiseState (c);
                const auto& want = plain.getChannel (c);
                const std::array<double, 7> got { state.b0, state.b1, state.b2, state.b3, state.b4, state.b5, state.b6 };

                ASSERT_EQ (std::memcmp (got.data(), want.b.data(), sizeof got), 0) << "channel " << c << " at " << position + n;
                ASSERT_EQ (state.random.getSeed(), want.random.getSeed()) << "channel " << c;
            }

            done += n;
            position += n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Table, ProcessorGolden,
                          ::testing::Values (GoldenCase { "mono_1", 1, { 1 } },
                                             GoldenCase { "mono_4096", 1, { 4096 } },
                                             GoldenCase { "stereo_1", 2, { 1 } },
                                             GoldenCase { "stereo_7", 2, { 7 } },
                                             GoldenCase { "stereo_64", 2, { 64 } },
                                             GoldenCase { "stereo_256", 2, { 256 } },
                                             GoldenCase { "stereo_4096", 2, { 4096 } },
                                             GoldenCase { "stereo_changing", 2, { 1, 7, 64, 511, 512, 513, 1000, 3, 4096 } },
                                             GoldenCase { "three_changing", 3, { 5, 256, 1025 } },
                                             GoldenCase { "eight_256", 8, { 256 } },
                                             GoldenCase { "eight_changing", 8, { 7, 4096, 64, 1 } },
                                             // Aliasing channels: each is processed on what the ones before left.
                                             GoldenCase { "stereo_one_memory_changing", 2, { 7, 600, 64 }, { 0, 0 } },
                                             GoldenCase { "four_on_two_memories_256", 4, { 256 }, { 0, 0, 1, 1 } },
                                             GoldenCase { "three_apart_on_one_memory_64", 3, { 64 }, { 0, 1, 0 } },
                                             GoldenCase { "eight_mixed_changing", 8, { 5, 1025 }, { 0, 1, 1, 2, 3, 0, 3, 3 } }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
