// The built modules' own audio calls under the probe: the format wrappers JUCE compiles into
// Nivo.vst3 and Nivo.so run on the audio thread around the processor's block, so they are
// watched here, called the way hosts call them. Only those calls are inside the probe's scope;
// the host's own work (filling queues, buffers and transport) stays outside.
#include "AudioThreadProbe.h"
#include "../host/Vst3Module.h"

// Has to precede the include: it makes fst.h offer its declarations under the VST 2.4 names, such
// as AEffect and effOpen, that the second half of the code uses.
#define FST2VST 1
#include <pluginterfaces/fst/fst.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace Steinberg;

constexpr double sampleRate = 48000.0;
constexpr int maxBlockSize = 512;
// Blocks run before measuring starts, so that work done only on first use is not counted. Measured
// blocks carry on the numbering, giving indices 8 to 39.
constexpr int warmUpBlocks = 8;
constexpr int measuredBlocks = 32;

/** What the probe saw over a run's measured calls. */
struct Violations
{
    long allocations = 0;
    long locks = 0;
    // An owned copy of the name. Assigning it may allocate, so add must be called outside a Scope.
    std::string firstCall;

    void add (const AudioThreadProbe::Counts& counts)
    {
        allocations += counts.allocations;
        locks += counts.locks;

        // Keeps the earliest name over the whole run; later calls add to the totals only.
        if (firstCall.empty() && counts.firstCall != nullptr)
            firstCall = counts.firstCall;
    }
};

/** Runs one host call inside a probe scope and adds what it did. */
template <typename Call>
void probe (Violations& violations, Call&& call)
{
    // Starts each call from zero; without this, add would count earlier calls again.
    AudioThreadProbe::resetCounts();

    {
        const AudioThreadProbe::Scope scope;
        call();
    }

    violations.add (AudioThreadProbe::getCounts());
}

/** One signal buffer per channel, refilled with a sine before each block. */
struct Signal
{
    // The pointers are taken once all channels exist. They stay valid only while samples is not
    // resized, and a copied Signal would still point into the original's buffers.
    explicit Signal (int numChannels) : samples ((size_t) numChannels, std::vector<float> ((size_t) maxBlockSize))
    {
        for (auto& channel : samples)
            pointers.push_back (channel.data());
    }

    // The phase runs on across blocks: sample 0 of block 2 is sample 1024 of the sine. Each
    // channel is shifted by one radian so the channels differ. Buffers are filled to their full
    // length even if the block uses less.
    void fill (int block)
    {
        for (size_t c = 0; c < samples.size(); ++c)
            for (size_t i = 0; i < samples[c].size(); ++i)
                samples[c][i] = 0.25f * std::sin (0.01f * (float) (block * maxBlockSize + (int) i) + (float) c);
    }

    // Looks only at the samples the block covered, so it is false for 0. numSamples must not
    // exceed maxBlockSize, the length of each channel.
    bool anyNonZero (int numSamples) const
    {
        return std::any_of (samples.begin(), samples.end(), [numSamples] (const auto& channel)
        {
            return std::any_of (channel.begin(), channel.begin() + numSamples, [] (float s) { return s != 0.0f; });
        });
    }

    std::vector<std::vector<float>> samples;
    std::vector<float*> pointers;
};

//==============================================================================
// VST3: IAudioProcessor::process on Nivo.vst3.

struct Vst3Ids
{
    // An id that findIds does not match stays 0, which SetUp relies on.
    Vst::ParamID master = 0, noiseLevel = 0, enable = 0, bypass = 0;
};

// runBlock turns none into a zero bus count and a null bus array, while setUpBus handles the other
// two by choosing the channel pointer table.
enum class Buses
{
    present,
    nullChannels, // the bus is there with its channel count, its channel pointers null
    none,         // numInputs or numOutputs 0 and no bus array
};

/** What one block hands to process; a case's function fills it for each block. */
struct Vst3Block
{
    int numSamples = maxBlockSize;
    Buses inputs = Buses::present;
    Buses outputs = Buses::present;
    bool withContext = false;
    // Passed on only if withContext is set, and not reset between blocks, so a case that uses it
    // has to write every field it marks as valid.
    Vst::ProcessContext context {};
    vst3host::ParameterChanges parameters;
};

// One host behaviour to imitate. setUp receives a block already reset to the defaults and changes
// only what the case is about; the block index lets it vary from call to call.
struct Vst3Case
{
    const char* name;
    int numChannels;
    bool inputBusActive;
    void (*setUp) (Vst3Block&, const Vst3Ids&, int block);
    /** JUCE's debug build asserts on these blocks, and writing the assertion out allocates. */
    bool assertsInDebug = false;
};

void PrintTo (const Vst3Case& c, std::ostream* os) { *os << c.name; }

/** Several points per parameter in every block, each block moving every value. */
void addPoints (Vst3Block& b, Vst::ParamID id, int block)
{
    // Spreads four points from the first sample to the last. For 512 samples the offsets are 0,
    // 170, 340 and 511, with values 0.1, 0.3, 0.5, 0.7 in block 0 and 0.3, 0.5, 0.7, 0.1 in block
    // 1. The max keeps the offsets at 0 instead of -1 when the block has no samples.
    const auto last = std::max (0, b.numSamples - 1);

    for (int point = 0; point < 4; ++point)
        b.parameters.addPoint (id, last * point / 3, 0.1 + 0.2 * ((block + point) % 4));
}

const Vst3Case vst3Cases[] = {
    { "stereo", 2, true, [] (Vst3Block&, const Vst3Ids&, int) {} },
    { "mono", 1, true, [] (Vst3Block&, const Vst3Ids&, int) {} },
    { "shorterBlocks", 2, true, [] (Vst3Block& b, const Vst3Ids&, int block) {
          // Gives lengths from 1 to 512 in a scattered order: block 0 has 1 sample, block 6 has 71
          // (582 % 512 + 1).
          b.numSamples = 1 + (block * 97) % maxBlockSize;
      } },
    { "parameterPoints", 2, true, [] (Vst3Block& b, const Vst3Ids& ids, int block) {
          addPoints (b, ids.master, block);
          addPoints (b, ids.noiseLevel, block);
          b.parameters.addPoint (ids.enable, 0, 1.0);
          // In even blocks the parameter goes from on to off halfway through, so the change falls
          // inside the block and not at its edge.
          b.parameters.addPoint (ids.enable, b.numSamples / 2, block % 2 == 0 ? 0.0 : 1.0);
      } },
    { "monoParameterPoints", 1, true, [] (Vst3Block& b, const Vst3Ids& ids, int block) {
          addPoints (b, ids.master, block);
          // The shift by one block keeps the two parameters on different values at the same
          // offset.
          addPoints (b, ids.noiseLevel, block + 1);
      } },
    { "bypassPoints", 2, true, [] (Vst3Block& b, const Vst3Ids& ids, int block) {
          b.parameters.addPoint (ids.bypass, 0, 0.0);
          b.parameters.addPoint (ids.bypass, b.numSamples / 3, 1.0);
          // Off at 0, on at sample 170, then at 256 either still on (even blocks) or off again
          // (odd blocks). An even block therefore ends bypassed and the next one starts by leaving
          // bypass.
          b.parameters.addPoint (ids.bypass, b.numSamples / 2, block % 2 == 0 ? 1.0 : 0.0);
      } },
    { "contextChanges", 2, true, [] (Vst3Block& b, const Vst3Ids&, int block) {
          b.withContext = true;
          auto& c = b.context;
          // The valid flags tell the plugin which fields it may read. Playback pauses on every
          // third block, and cycling with recording comes on at every fifth, so the transport
          // state keeps changing.
          c.state = Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kTimeSigValid
                  | Vst::ProcessContext::kProjectTimeMusicValid | Vst::ProcessContext::kBarPositionValid
                  | Vst::ProcessContext::kCycleValid | Vst::ProcessContext::kSystemTimeValid
                  | Vst::ProcessContext::kSmpteValid
                  | (block % 3 != 0 ? (uint32) Vst::ProcessContext::kPlaying : 0u)
                  | (block % 5 == 0 ? (uint32) (Vst::ProcessContext::kCycleActive | Vst::ProcessContext::kRecording) : 0u);
          c.sampleRate = sampleRate;
          // Jumps back to 0 on every seventh block, as when a host relocates: block 14 gives 0,
          // block 15 gives 7680.
          c.projectTimeSamples = (block % 7 == 0 ? 0 : block) * maxBlockSize;
          c.systemTime = 1000000 * (int64) block;
          c.tempo = 90.0 + block;
          c.projectTimeMusic = block * 0.5;
          // The integer division holds the bar start for eight blocks: 4.0 for blocks 8 to 15,
          // then 8.0.
          c.barPositionMusic = 4.0 * (block / 8);
          c.cycleStartMusic = 0.0;
          c.cycleEndMusic = 16.0;
          c.timeSigNumerator = 3 + block % 2;
          c.timeSigDenominator = 4;
          c.frameRate.framesPerSecond = 25 + (uint32) (block % 2) * 5;
          c.frameRate.flags = block % 2 == 0 ? (uint32) Vst::FrameRate::kDropRate : 0u;
      } },
    { "flushWithParameters", 2, true, [] (Vst3Block& b, const Vst3Ids& ids, int block) {
          // Hosts may call process with no samples and no buses merely to deliver parameter
          // changes.
          b.numSamples = 0;
          b.inputs = b.outputs = Buses::none;
          addPoints (b, ids.master, block);
          b.parameters.addPoint (ids.bypass, 0, block % 2 == 0 ? 1.0 : 0.0);
      } },
    { "zeroSamplesNullChannels", 2, true, [] (Vst3Block& b, const Vst3Ids& ids, int block) {
          b.numSamples = 0;
          b.inputs = b.outputs = Buses::nullChannels;
          addPoints (b, ids.noiseLevel, block);
      }, true },
    { "inactiveInputBus", 2, false, [] (Vst3Block& b, const Vst3Ids& ids, int block) {
          // The bus keeps its entry and channel count although it is inactive, but has no buffers.
          // The output stays present, so this case must still produce sound.
          b.inputs = Buses::nullChannels;
          addPoints (b, ids.master, block);
      } },
};

Vst3Ids findIds (const std::vector<vst3host::ParameterInfo>& parameters)
{
    Vst3Ids ids;

    for (const auto& p : parameters)
    {
        // Bypass is recognised by its flag before any title is compared; the others need an exact
        // title.
        if (p.isBypass)          ids.bypass = p.id;
        else if (p.title == "Master")      ids.master = p.id;
        else if (p.title == "Noise Level") ids.noiseLevel = p.id;
        else if (p.title == "Enable")      ids.enable = p.id;
    }

    return ids;
}

// Loads a fresh plugin for each case and plays the host for it. SetUp starts processing in the
// case's layout, then runBlock prepares and sends one block at a time.
class Vst3ProcessRealtime : public ::testing::TestWithParam<Vst3Case>
{
protected:
    void SetUp() override
    {
        // The plugin is loaded by the member initialiser, before SetUp runs, so a loading failure
        // is first reported here.
        ASSERT_EQ (plugin.getError(), "");
        ids = findIds (plugin.getParameters());
        // Ids left at 0 are equal, so two unmatched neighbours in this chain stop the test before
        // points go to the wrong parameter.
        ASSERT_TRUE (ids.master != ids.noiseLevel && ids.noiseLevel != ids.enable && ids.enable != ids.bypass);
        ASSERT_TRUE (plugin.startProcessing (GetParam().numChannels, sampleRate, maxBlockSize, GetParam().inputBusActive));
    }

    /** Sets up block `index`, then hands it to process (inside a probe scope if given). */
    tresult runBlock (int index, Violations* violations)
    {
        // Back to the defaults before setUp runs, so nothing from the previous block leaks into
        // this one. The buses are built after setUp because they depend on its choices.
        block.numSamples = maxBlockSize;
        block.inputs = block.outputs = Buses::present;
        block.withContext = false;
        block.parameters.clear();
        outputChanges.clear();
        GetParam().setUp (block, ids, index);

        input.fill (index);
        // Cleared so that a non-zero sample found afterwards was written by this very call.
        for (auto& channel : output.samples)
            std::fill (channel.begin(), channel.end(), 0.0f);

        Vst::AudioBusBuffers inputBus, outputBus;
        setUpBus (inputBus, block.inputs, input);
        setUpBus (outputBus, block.outputs, output);

        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = block.numSamples;
        // Count and array pointer must agree: with none the plugin gets 0 and null, never a count
        // without an array.
        data.numInputs = block.inputs == Buses::none ? 0 : 1;
        data.numOutputs = block.outputs == Buses::none ? 0 : 1;
        data.inputs = block.inputs == Buses::none ? nullptr : &inputBus;
        data.outputs = block.outputs == Buses::none ? nullptr : &outputBus;
        data.inputParameterChanges = &block.parameters;
        data.outputParameterChanges = &outputChanges;
        data.processContext = block.withContext ? &block.context : nullptr;

        // Fetched before the probe starts, so that only process itself is measured.
        auto& processor = plugin.getProcessor();
        tresult result = kResultFalse;

        if (violations == nullptr)
            result = processor.process (data);
        else
            probe (*violations, [&] { result = processor.process (data); });

        return result;
    }

    void setUpBus (Vst::AudioBusBuffers& bus, Buses buses, Signal& signal)
    {
        bus.numChannels = GetParam().numChannels;
        // The channel count above is reported even when the pointers are null, which is what
        // distinguishes nullChannels from a bus with no channels.
        bus.channelBuffers32 = buses == Buses::present ? signal.pointers.data() : nullChannels.data();
    }

    vst3host::Plugin plugin { NIVO_VST3_MODULE };
    Vst3Ids ids;
    Vst3Block block;
    vst3host::ParameterChanges outputChanges;
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam works in these
    // initialisers.
    Signal input { GetParam().numChannels }, output { GetParam().numChannels };
    // Two entries, enough for the widest case in the table.
    std::vector<float*> nullChannels = std::vector<float*> (2, nullptr);
};

TEST_P (Vst3ProcessRealtime, ProcessAllocatesAndLocksNothing)
{
   #if ! defined(NDEBUG)
    if (GetParam().assertsInDebug)
        GTEST_SKIP() << "JUCE's debug build asserts here (null channels on an active bus)";
   #endif

    for (int i = 0; i < warmUpBlocks; ++i)
        ASSERT_EQ (runBlock (i, nullptr), kResultTrue);

    Violations violations;
    // One audible block is enough, since a case may bypass or switch the sound off for part of the
    // run.
    bool heardOutput = false;

    for (int i = warmUpBlocks; i < warmUpBlocks + measuredBlocks; ++i)
    {
        ASSERT_EQ (runBlock (i, &violations), kResultTrue);
        heardOutput = heardOutput || output.anyNonZero (block.numSamples);
    }

    EXPECT_EQ (violations.allocations, 0) << "first: " << violations.firstCall;
    EXPECT_EQ (violations.locks, 0) << "first: " << violations.firstCall;

    // The blocks went through the processor: noise (or the input) came out.
    if (block.outputs == Buses::present && block.numSamples > 0)
    {
        // block still describes the last call. That stands for the whole run, because no case
        // changes its bus kind, or switches between empty and non-empty blocks, along the way.
        EXPECT_TRUE (heardOutput);
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModule, Vst3ProcessRealtime, ::testing::ValuesIn (vst3Cases),
                          [] (const auto& test) { return std::string (test.param.name); });

//==============================================================================
// VST 2.4: processReplacing on Nivo.so.

VstTimeInfo hostTime {};

// The plugin may call this from within processReplacing, and so inside the probe's scope. It must
// not allocate or lock, or the host's work would be charged to the plugin.
t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void*, float)
{
    switch (opcode)
    {
        case audioMasterVersion: return kVstVersion;
        // Hands out the address of the shared hostTime, so the plugin sees whatever runBlock last
        // wrote there.
        case audioMasterGetTime: return reinterpret_cast<t_fstPtrInt> (&hostTime);
        case audioMasterGetSampleRate: return (t_fstPtrInt) sampleRate;
        case audioMasterGetBlockSize: return maxBlockSize;
        default: return 0;
    }
}

struct Vst2Case
{
    const char* name;
    int numChannels;
    bool inPlace;        // outputs are the input buffers
    bool moveParameters; // the host sets every parameter between blocks (watched as well)
    bool moveTransport;  // the host's time info changes from block to block
};

void PrintTo (const Vst2Case& c, std::ostream* os) { *os << c.name; }

const Vst2Case vst2Cases[] = {
    { "stereo", 2, false, false, false },
    { "mono", 1, false, false, false },
    { "inPlace", 2, true, false, false },
    { "parameterChanges", 2, false, true, false },
    { "transportChanges", 2, false, false, true },
};

// Drives the plugin through the VST 2.4 C interface: SetUp loads and switches it on, runBlock acts
// as the host's audio thread, and TearDown undoes the steps in reverse.
class Vst2ProcessRealtime : public ::testing::TestWithParam<Vst2Case>
{
protected:
    void SetUp() override
    {
        // RTLD_NOW binds the module's functions while loading, so no symbol is resolved lazily in
        // the middle of a measured call.
        module = dlopen (NIVO_VST_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (module, nullptr) << dlerror();

        using Entry = AEffect* (*) (AEffectDispatcherProc);
        auto entry = reinterpret_cast<Entry> (dlsym (module, "VSTPluginMain"));
        ASSERT_NE (entry, nullptr);

        // hostCallback has to be ready at this point, since a plugin may query the host, for
        // example for its version, before the entry function returns.
        effect = entry (hostCallback);
        ASSERT_NE (effect, nullptr);

        dispatch (effOpen);

        if (GetParam().numChannels == 1)
        {
            struct { int type; int numChannels; t_fstSpeakerProperties speakers[8]; } in {}, out {};
            in.type = out.type = kSpeakerArrMono;
            in.numChannels = out.numChannels = 1;
            // The input arrangement travels in the integer argument and the output one in the
            // pointer. A result of 0 means the plugin refused mono, and the case would then be
            // testing the wrong layout. This comes before the plugin is switched on.
            ASSERT_NE (dispatch (effSetSpeakerArrangement, 0, reinterpret_cast<t_fstPtrInt> (&in), &out), 0);
        }

        // The rate goes in the float argument and the block size in the integer one. Both are set
        // before effMainsChanged with 1, which turns processing on and lets the plugin prepare for
        // them.
        dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
        dispatch (effSetBlockSize, 0, maxBlockSize);
        dispatch (effMainsChanged, 0, 1);
        dispatch (effStartProcess);
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a failed assertion in SetUp, so either pointer may
        // still be null.
        if (effect != nullptr)
        {
            dispatch (effStopProcess);
            dispatch (effMainsChanged, 0, 0);
            // Ends the effect's life; effect must not be used after it. The module is unloaded
            // last because the plugin's code has to remain mapped until this returns.
            dispatch (effClose);
        }

        if (module != nullptr)
            dlclose (module);
    }

    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    void runBlock (int index, Violations* violations)
    {
        const auto& c = GetParam();

        // Hosts set parameters from the audio thread too, between blocks.
        if (c.moveParameters)
        {
            const auto setParameters = [&]
            {
                // Values step through 0.1, 0.3, 0.5 and 0.7. In block 8 parameter 0 gets 0.1 and
                // parameter 1 gets 0.3; in block 9 they get 0.3 and 0.5, so every parameter moves
                // each time.
                for (int p = 0; p < effect->numParams; ++p)
                    effect->setParameter (effect, p, 0.1f + 0.2f * (float) ((index + p) % 4));
            };

            if (violations == nullptr)
                setParameters();
            else
                probe (*violations, setParameters);
        }

        if (c.moveTransport)
        {
            // Written outside the probe and before processReplacing, during which the plugin may
            // ask for it. Block 9 is at sample 4608 and playing; block 12 is stopped with the
            // changed flag set.
            hostTime.sampleRate = sampleRate;
            hostTime.samplePos = index * maxBlockSize;
            hostTime.tempo = 90.0 + index;
            hostTime.ppqPos = index * 0.5;
            hostTime.timeSigNumerator = 3 + index % 2;
            hostTime.timeSigDenominator = 4;
            hostTime.flags = kVstTempoValid | kVstPpqPosValid | kVstTimeSigValid
                           | (index % 3 != 0 ? kVstTransportPlaying : 0) | (index % 4 == 0 ? kVstTransportChanged : 0);
        }

        input.fill (index);
        // In place, the plugin overwrites the input buffers, which is one reason they are refilled
        // before every block.
        auto** outputs = c.inPlace ? input.pointers.data() : output.pointers.data();

        if (violations == nullptr)
            effect->processReplacing (effect, input.pointers.data(), outputs, maxBlockSize);
        else
            probe (*violations, [&] { effect->processReplacing (effect, input.pointers.data(), outputs, maxBlockSize); });
    }

    void* module = nullptr;
    AEffect* effect = nullptr;
    // JUCE's client keeps announcing its widest layout: hosts hand it that many channels.
    Signal input { 2 }, output { 2 };
};

TEST_P (Vst2ProcessRealtime, AudioThreadCallsAllocateAndLockNothing)
{
    for (int i = 0; i < warmUpBlocks; ++i)
        runBlock (i, nullptr);

    // Collects the parameter calls and the processing calls together, so both count towards the
    // zero expected below.
    Violations violations;

    for (int i = warmUpBlocks; i < warmUpBlocks + measuredBlocks; ++i)
        runBlock (i, &violations);

    EXPECT_EQ (violations.allocations, 0) << "first: " << violations.firstCall;
    EXPECT_EQ (violations.locks, 0) << "first: " << violations.firstCall;

    // In place, the result lies in the input buffers. The separate output buffers start as zeros
    // and are not cleared between blocks, so non-zero samples there show that the plugin wrote to
    // them.
    const auto& written = GetParam().inPlace ? input : output;
    EXPECT_TRUE (written.anyNonZero (maxBlockSize));
}

INSTANTIATE_TEST_SUITE_P (BuiltModule, Vst2ProcessRealtime, ::testing::ValuesIn (vst2Cases),
                          [] (const auto& test) { return std::string (test.param.name); });
} // namespace
