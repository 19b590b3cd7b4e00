/*
 * Runs a NivoAudioProcessor block by block while its parameters move, and requires that
 * processBlock makes no allocation and takes no lock, as counted by AudioThreadProbe. RealtimeRun
 * prepares the processor, feeds it a sine and adds up the counts of every block.
 * runParameterSchedule drives it through named phases and also checks that noise comes and goes,
 * so that a zero count is not earned by doing nothing. The parameterised tests check
 * layoutAccepted first, then run the schedule, then compare the totals with zero.
 */
#include "AudioThreadProbe.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
enum class Display
{
    inactive,
    drained,   // a display reads the tap between blocks: the FIFO wraps
    undrained, // nobody reads it: the FIFO fills and pushes are dropped
};

const char* toString (Display d)
{
    switch (d)
    {
        case Display::inactive:  return "displayOff";
        case Display::drained:   return "displayDrained";
        case Display::undrained: return "displayUndrained";
    }

    return "?";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Display. Failure messages then show the name instead of raw bytes.
void PrintTo (Display d, std::ostream* os) { *os << toString (d); }

/** Runs a prepared processor block by block, every processBlock inside an AudioThreadProbe
    scope and everything else (parameter changes, signal, display reads) outside it.
*/
class RealtimeRun
{
public:
    /** preparedBlockSize: what prepareToPlay is told, if not maxBlockSize; hosts may pass
        longer blocks than they announced.
    */
    RealtimeRun (double rate, int maxBlockSize, int numChannels, Display displayMode, int preparedBlockSize = 0)
        : sampleRate (rate), channels (numChannels), display (displayMode)
    {
        // Any count other than 1 gets the stereo set, so numChannels must be 1 or 2 for the
        // buffers and the layout to agree.
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        // A constructor cannot use ASSERT_ macros, which return from the function, so the result
        // is stored for the test to assert.
        layoutAccepted = processor->setBusesLayout (layout);

        const auto announced = preparedBlockSize > 0 ? preparedBlockSize : maxBlockSize;
        processor->setPlayConfigDetails (channels, channels, sampleRate, announced);
        processor->prepareToPlay (sampleRate, announced);

        if (display != Display::inactive)
        {
            // Both active modes read the tap once here, outside the probe scope. For undrained
            // this is the only read of the whole run.
            processor->spectrumTap.setDisplayActive (true);
            processor->spectrumTap.processPendingSamples();
        }

        // Sized by maxBlockSize and not by the announced size. processOneBlock does no bounds
        // check of its own, so no entry of blockSizes may exceed maxBlockSize.
        buffer.setSize (channels, maxBlockSize);
        input.setSize (channels, maxBlockSize);
    }

    void setParameter (const char* id, float plainValue)
    {
        // A failed ASSERT_ leaves only this function; the calling schedule carries on with the
        // parameter unchanged.
        auto* param = processor->parameters.getParameter (id);
        ASSERT_NE (param, nullptr) << id;
        param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
    }

    /** Processes at least numSamples, cycling through blockSizes, under the phase's name. */
    void run (const char* phaseName, int numSamples, const std::vector<int>& blockSizes)
    {
        // The flags describe one phase and restart here, while allocations, locks and
        // firstViolation build up over the whole run.
        phase = phaseName;
        changedInPhase = false;
        lastBlockUnchanged = false;

        // Whole blocks are run, so the phase can overshoot: 100 samples in blocks of 64 take two
        // blocks, 128 samples. blockSizes needs at least one positive entry, or done never grows.
        for (int done = 0; done < numSamples;)
        {
            // nextBlockSize is not reset between phases, so a mixed list continues where the last
            // phase stopped and phases begin with different sizes.
            const auto n = blockSizes[nextBlockSize++ % blockSizes.size()];
            processOneBlock (n);
            done += n;
        }
    }

    void processOneBlock (int numSamples)
    {
        // position carries the sine on across block borders, and adding c shifts its phase so that
        // the two channels differ.
        for (int c = 0; c < channels; ++c)
            for (int s = 0; s < numSamples; ++s)
                input.setSample (c, s, 0.25f * std::sin (0.01f * (float) (position + s) + (float) c));

        position += numSamples;

        // processBlock works in place, so it gets a copy and input stays as the reference for the
        // comparison below.
        for (int c = 0; c < channels; ++c)
            buffer.copyFrom (c, 0, input, c, 0, numSamples);

        // A view of buffer's memory with the length of this block. It is built before the probe
        // scope opens, so that only the processor's own work is counted.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), channels, numSamples);

        AudioThreadProbe::resetCounts();
        {
            const AudioThreadProbe::Scope scope;
            processor->processBlock (block, midi);
        }
        const auto counts = AudioThreadProbe::getCounts();

        allocations += counts.allocations;
        locks += counts.locks;

        // Keeps the first offending call only, whether it was an allocation or a lock. The block
        // number is zero-based, since blocksProcessed is raised afterwards.
        if (counts.firstCall != nullptr && firstViolation.empty())
            firstViolation = std::string (counts.firstCall) + " in phase \"" + phase + "\", block "
                           + std::to_string (blocksProcessed) + " of " + std::to_string (numSamples) + " samples";

        ++blocksProcessed;

        // The comparison is exact, without tolerance: pass-through must return the very same
        // floats. An empty block compares nothing and stays "unchanged".
        bool unchanged = true;

        for (int c = 0; c < channels; ++c)
            for (int s = 0; s < numSamples; ++s)
                unchanged = unchanged && buffer.getSample (c, s) == input.getSample (c, s);

        changedInPhase = changedInPhase || ! unchanged;

        // An empty block proves nothing about the output, so it leaves the verdict of the last
        // block that had samples.
        if (numSamples > 0)
            lastBlockUnchanged = unchanged;

        if (display == Display::drained)
            processor->spectrumTap.processPendingSamples();
    }

    const double sampleRate;
    const int channels;
    const Display display;
    bool layoutAccepted = false;

    long allocations = 0, locks = 0;
    std::string firstViolation;

    /** Some sample of the current phase differed from the input: noise was added. */
    bool changedInPhase = false;
    bool lastBlockUnchanged = false;

private:
    std::unique_ptr<NivoAudioProcessor> processor = std::make_unique<NivoAudioProcessor>();
    juce::AudioBuffer<float> buffer, input;
    juce::MidiBuffer midi;
    std::string phase;
    std::int64_t position = 0;
    size_t nextBlockSize = 0;
    int blocksProcessed = 0;
};

/** Moves every parameter between blocks so that gain ramps run, the enable ramp runs both
    ways (and reverses part-way), and the off-and-settled pass-through runs with targets moving.
*/
void runParameterSchedule (RealtimeRun& r, const std::vector<int>& blockSizes)
{
    const auto ramp = (int) std::ceil (r.sampleRate * NivoAudioProcessor::enableRampSeconds);
    const auto largestBlock = *std::max_element (blockSizes.begin(), blockSizes.end());
    // Leaves room for a full block after the ramp. The last block of such a phase starts at ramp +
    // largestBlock or later, so lastBlockUnchanged never judges a block that still holds part of
    // the ramp.
    const auto settled = ramp + 2 * largestBlock;

    // Half a ramp, so that small blocks reach the next phase with the ramp still running. A block
    // longer than the ramp runs past it.
    r.run ("start, ramping from prepare", ramp / 2, blockSizes);

    r.setParameter ("master", 0.5f);
    r.setParameter ("noise_level", 1.5f);
    r.run ("gains changed mid-ramp", ramp / 2, blockSizes);
    EXPECT_TRUE (r.changedInPhase) << "no noise was added while enabled";

    r.setParameter ("enable", 0.0f);
    r.run ("switched off", settled, blockSizes);
    EXPECT_TRUE (r.lastBlockUnchanged) << "the off ramp did not settle";

    r.setParameter ("master", 1.0f);
    r.setParameter ("noise_level", 0.1f);
    r.run ("off and settled, gains moving", 2 * largestBlock, blockSizes);
    EXPECT_TRUE (r.lastBlockUnchanged);

    r.setParameter ("enable", 1.0f);
    // Stopping after a third lets the next switch-off reverse a ramp that is under way, when the
    // blocks are short enough.
    r.run ("switched on", ramp / 3, blockSizes);
    EXPECT_TRUE (r.changedInPhase) << "no noise was added while switching on";

    r.setParameter ("enable", 0.0f);
    r.run ("switched off mid-ramp", ramp / 3, blockSizes);
    r.setParameter ("enable", 1.0f);
    r.run ("switched on mid-ramp", settled, blockSizes);

    // Nothing is asserted about the output here; the phase only adds to the allocation and lock
    // counts.
    r.setParameter ("master", 0.0f);
    r.setParameter ("noise_level", 0.0f);
    r.run ("gains to zero", settled, blockSizes);
}

//==============================================================================
using FixedBlockCase = std::tuple<double, int, int, Display>;

// The parameters are sample rate, block size, channel count and display mode, in the order in
// which Combine lists them below.
class ProcessBlockIsRealtimeSafe : public ::testing::TestWithParam<FixedBlockCase>
{
};

TEST_P (ProcessBlockIsRealtimeSafe, FixedBlockSize)
{
    const auto [rate, blockSize, channels, display] = GetParam();

    RealtimeRun r (rate, blockSize, channels, display);
    ASSERT_TRUE (r.layoutAccepted);

    runParameterSchedule (r, { blockSize });

    EXPECT_EQ (r.allocations, 0) << "first: " << r.firstViolation;
    EXPECT_EQ (r.locks, 0) << "first: " << r.firstViolation;
}

// Test names may hold only letters, digits and underscores, hence the cast of the rate to int:
// to_string of a double would add a decimal point. A name reads 44100Hz_64_mono_displayOff.
std::string fixedBlockTestName (const ::testing::TestParamInfo<FixedBlockCase>& testCase)
{
    const auto [rate, blockSize, channels, display] = testCase.param;
    return std::to_string ((int) rate) + "Hz_" + std::to_string (blockSize) + "_"
         + (channels == 1 ? "mono" : "stereo") + "_" + toString (display);
}

// Four rates, eight block sizes, two channel counts and three display modes make 192 tests.
INSTANTIATE_TEST_SUITE_P (Table, ProcessBlockIsRealtimeSafe,
                          ::testing::Combine (::testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
                                              ::testing::Values (1, 2, 3, 64, 511, 512, 4096, 8192),
                                              ::testing::Values (1, 2),
                                              ::testing::Values (Display::inactive, Display::drained, Display::undrained)),
                          fixedBlockTestName);

//==============================================================================
// Hosts change the block size from call to call, down to empty blocks, within the prepared maximum.
using VaryingBlockCase = std::tuple<int, Display>;

class ProcessBlockIsRealtimeSafeWithVaryingBlocks : public ::testing::TestWithParam<VaryingBlockCase>
{
};

TEST_P (ProcessBlockIsRealtimeSafeWithVaryingBlocks, Schedule)
{
    const auto [channels, display] = GetParam();

    RealtimeRun r (48000.0, 8192, channels, display);
    ASSERT_TRUE (r.layoutAccepted);

    // The largest entry equals the prepared maximum, and the two zeros send empty blocks through
    // every kind of phase over time.
    runParameterSchedule (r, { 0, 1, 8192, 3, 511, 0, 64, 4096, 2, 512, 7 });

    EXPECT_EQ (r.allocations, 0) << "first: " << r.firstViolation;
    EXPECT_EQ (r.locks, 0) << "first: " << r.firstViolation;
}

TEST_P (ProcessBlockIsRealtimeSafeWithVaryingBlocks, BlocksLongerThanPrepared)
{
    const auto [channels, display] = GetParam();

    // The processor is told 64 while the run's own buffers hold 8192 samples.
    RealtimeRun r (48000.0, 8192, channels, display, 64);
    ASSERT_TRUE (r.layoutAccepted);

    // 64 is the announced size itself and 65 the first one beyond it; 8192 is 128 times as long.
    runParameterSchedule (r, { 8192, 65, 4096, 1, 1000, 64 });

    EXPECT_EQ (r.allocations, 0) << "first: " << r.firstViolation;
    EXPECT_EQ (r.locks, 0) << "first: " << r.firstViolation;
}

std::string varyingBlockTestName (const ::testing::TestParamInfo<VaryingBlockCase>& testCase)
{
    const auto [channels, display] = testCase.param;
    return std::string (channels == 1 ? "mono" : "stereo") + "_" + toString (display);
}

INSTANTIATE_TEST_SUITE_P (Layouts, ProcessBlockIsRealtimeSafeWithVaryingBlocks,
                          ::testing::Combine (::testing::Values (1, 2),
                                              ::testing::Values (Display::inactive, Display::drained, Display::undrained)),
                          varyingBlockTestName);
} // namespace
