// Loads the built modules from disk through JUCE's own hosting classes, the way a DAW
// does, so faults in the format wrappers and in what they report show up here.
#include "../plugin/StateBlobSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <utility>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

//==============================================================================
// Where each host keeps the plug-in's own state bytes inside the state it hands out.

/** JUCE's VST3 host: binary XML whose IComponent child holds the component state in base64. */
juce::MemoryBlock vst3Payload (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock payload;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            payload.fromBase64Encoding (component->getAllSubText());

    return payload;
}

juce::MemoryBlock withVst3Payload (const juce::MemoryBlock& hostState, const juce::MemoryBlock& payload)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    auto* component = xml->getChildByName ("IComponent");
    component->deleteAllTextElements();
    component->addTextElement (payload.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

/** JUCE's VST 2.4 host: an "FBCh" bank whose big-endian chunk size sits just before the chunk. */
constexpr size_t vst2ChunkSizeOffset = 156;
constexpr size_t vst2ChunkOffset = 160;

bool isVst2ChunkBank (const juce::MemoryBlock& hostState)
{
    return hostState.getSize() >= vst2ChunkOffset
        && std::memcmp (static_cast<const char*> (hostState.getData()) + 8, "FBCh", 4) == 0;
}

juce::MemoryBlock vst2Payload (const juce::MemoryBlock& hostState)
{
    if (! isVst2ChunkBank (hostState))
        return {};

    const auto* bytes = static_cast<const char*> (hostState.getData());
    const auto size = (size_t) juce::ByteOrder::bigEndianInt (bytes + vst2ChunkSizeOffset);
    return { bytes + vst2ChunkOffset, juce::jmin (size, hostState.getSize() - vst2ChunkOffset) };
}

juce::MemoryBlock withVst2Payload (const juce::MemoryBlock& hostState, const juce::MemoryBlock& payload)
{
    if (! isVst2ChunkBank (hostState))
        return {};

    juce::MemoryBlock result (hostState.getData(), vst2ChunkOffset);
    result.append (payload.getData(), payload.getSize());

    auto* sizeField = static_cast<char*> (result.getData()) + vst2ChunkSizeOffset;
    const auto bigEndianSize = juce::ByteOrder::swapIfLittleEndian ((juce::uint32) payload.getSize());
    std::memcpy (sizeField, &bigEndianSize, sizeof (bigEndianSize));
    return result;
}

//==============================================================================
struct ModuleFormat
{
    const char* formatName;
    const char* modulePath;
    /** As the host prints it: JUCE's VST 2.4 host always shows four parts. */
    const char* version;
    const char* category;
    /** VST 2.4 has no call for a parameter's default; JUCE's host then reports 0. */
    bool reportsDefaults;
    /** JUCE's VST3 host asks the plug-in to read text; its VST 2.4 host parses text itself. */
    bool pluginReadsText;
    juce::MemoryBlock (*payload) (const juce::MemoryBlock&);
    juce::MemoryBlock (*withPayload) (const juce::MemoryBlock&, const juce::MemoryBlock&);
};

void PrintTo (const ModuleFormat& f, std::ostream* os)
{
    *os << f.formatName;
}

const ModuleFormat moduleFormats[] = {
    { "VST3", NIVO_VST3_BUNDLE, "2.0.1", "Fx|Mastering", true, true, vst3Payload, withVst3Payload },
    { "VST", NIVO_VST_MODULE, "2.0.1.0", "Effect", false, false, vst2Payload, withVst2Payload },
};

/** The normalised value of a gain in dB on [0, end] with skew 0.5. */
float normalisedGain (float decibels, float end)
{
    return std::sqrt (juce::Decibels::decibelsToGain (decibels, -1000.0f) / end);
}

struct ExpectedParameter
{
    const char* name;
    float normalisedDefault;
    const char* defaultText;
};

// Master 1.0 on [0, 1], Noise Level 0.25 on [0, 2] (both skew 0.5: normalised = sqrt (gain / end)), Enable on.
const ExpectedParameter expectedParameters[] = {
    { "Master", 1.0f, "0.0db" },
    { "Noise Level", 0.35355339f, "-12.0db" },
    { "Enable", 1.0f, "On" },
};

//==============================================================================
class PluginHostTest : public ::testing::TestWithParam<ModuleFormat>
{
protected:
    void SetUp() override
    {
        formatManager.addDefaultFormats();

        for (auto* f : formatManager.getFormats())
            if (f->getName() == GetParam().formatName)
                format = f;

        ASSERT_NE (format, nullptr) << "this host cannot load " << GetParam().formatName;

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, GetParam().modulePath);
        ASSERT_EQ (found.size(), 1) << GetParam().modulePath;
        description = *found.getFirst();

        instance = createInstance();
        ASSERT_NE (instance, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto result = formatManager.createPluginInstance (description, sampleRate, blockSize, error);
        EXPECT_NE (result, nullptr) << error;
        return result;
    }

    /** The plug-in's parameters; a VST3 host also lists the bypass the format demands. */
    static juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& p)
    {
        juce::Array<juce::AudioProcessorParameter*> result;

        for (auto* param : p.getParameters())
            if (param != p.getBypassParameter())
                result.add (param);

        return result;
    }

    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& p, const juce::String& name)
    {
        for (auto* param : ownParameters (p))
            if (param->getName (1024) == name)
                return param;

        return nullptr;
    }

    /** Runs blocks of silence through the plug-in and collects the output. */
    static juce::AudioBuffer<float> processBlocks (juce::AudioPluginInstance& p, int numBlocks)
    {
        juce::AudioBuffer<float> output (2, numBlocks * blockSize);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        for (int b = 0; b < numBlocks; ++b)
        {
            block.clear();
            p.processBlock (block, midi);

            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
        }

        return output;
    }

    static int blocksFor (double seconds) { return (int) std::ceil (seconds * sampleRate / blockSize); }

    juce::AudioPluginFormatManager formatManager;
    juce::AudioPluginFormat* format = nullptr;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int s = 0; s < buffer.getNumSamples(); ++s)
            if (! std::isfinite (buffer.getSample (c, s)))
                return false;

    return true;
}

double correlation (const float* a, const float* b, int n)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;

    for (int i = 0; i < n; ++i)
    {
        ab += (double) a[i] * b[i];
        aa += (double) a[i] * a[i];
        bb += (double) b[i] * b[i];
    }

    return ab / std::sqrt (aa * bb);
}

//==============================================================================
TEST_P (PluginHostTest, ReportsItsIdentity)
{
    EXPECT_EQ (description.name, "Nivo");
    EXPECT_EQ (description.manufacturerName, "Tollmere Audio");
    EXPECT_EQ (description.version, GetParam().version);
    EXPECT_EQ (description.pluginFormatName, GetParam().formatName);
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_EQ (description.category, GetParam().category);

    EXPECT_EQ (instance->getName(), "Nivo");
    EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

TEST_P (PluginHostTest, HasExactlyTheThreeParametersAtTheirDefaults)
{
    juce::StringArray automatableNames;

    for (auto* param : ownParameters (*instance))
    {
        EXPECT_TRUE (param->isAutomatable()) << param->getName (1024);
        automatableNames.add (param->getName (1024));
    }

    automatableNames.sort (false);
    EXPECT_EQ (automatableNames.joinIntoString ("|"), "Enable|Master|Noise Level");

    for (const auto& expected : expectedParameters)
    {
        SCOPED_TRACE (expected.name);
        auto* param = findParameter (*instance, expected.name);
        ASSERT_NE (param, nullptr);
        EXPECT_NEAR (param->getValue(), expected.normalisedDefault, 1e-6);

        if (GetParam().reportsDefaults)
        {
            EXPECT_NEAR (param->getDefaultValue(), expected.normalisedDefault, 1e-6);
        }

        EXPECT_EQ (param->getCurrentValueAsText(), expected.defaultText);
    }
}

TEST_P (PluginHostTest, ParameterTextFollowsTheValue)
{
    struct Case
    {
        const char* name;
        float normalised;
        const char* text;
    };

    // 1.0 on Noise Level is gain 2, +6 dB.
    const Case cases[] = {
        { "Enable", 0.0f, "Off" },
        { "Enable", 1.0f, "On" },
        { "Master", normalisedGain (-6.0f, 1.0f), "-6.0db" },
        { "Master", normalisedGain (-60.0f, 1.0f), "-60.0db" },
        { "Master", 0.0f, "-inf" },
        { "Noise Level", 1.0f, "6.0db" },
        { "Noise Level", 0.0f, "-inf" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (c.normalised));
        auto* param = findParameter (*instance, c.name);
        ASSERT_NE (param, nullptr);
        param->setValue (c.normalised);
        EXPECT_NEAR (param->getValue(), c.normalised, 1e-6);
        EXPECT_EQ (param->getCurrentValueAsText(), c.text);
    }
}

TEST_P (PluginHostTest, ReadsParameterTextBackToValues)
{
    if (! GetParam().pluginReadsText)
        GTEST_SKIP() << "JUCE's " << GetParam().formatName << " host never asks the plug-in to read text";

    struct Case
    {
        const char* name;
        const char* text;
        float normalised;
    };

    // sqrt (0.501187) = 0.70795 for -6 dB on Master.
    const Case cases[] = {
        { "Master", "-6db", 0.70795f },
        { "Master", "0.0db", 1.0f },
        { "Master", "-inf", 0.0f },
        { "Noise Level", "-12.0db", normalisedGain (-12.0f, 2.0f) },
        { "Noise Level", "6db", normalisedGain (6.0f, 2.0f) },
        { "Enable", "Off", 0.0f },
        { "Enable", "on", 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " from " + c.text);
        auto* param = findParameter (*instance, c.name);
        ASSERT_NE (param, nullptr);
        EXPECT_NEAR (param->getValueForText (c.text), c.normalised, 1e-4);
    }
}

TEST_P (PluginHostTest, AddsUncorrelatedNoiseAndPassesInputUntouchedWhenDisabled)
{
    instance->prepareToPlay (sampleRate, blockSize);
    const auto noise = processBlocks (*instance, blocksFor (1.0));

    ASSERT_TRUE (allFinite (noise));

    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE ("channel " + juce::String (c));
        const auto rms = noise.getRMSLevel (c, 0, noise.getNumSamples());
        EXPECT_GT (rms, 1e-4f);
        EXPECT_LT (rms, 0.5f);
    }

    EXPECT_LT (std::abs (correlation (noise.getReadPointer (0), noise.getReadPointer (1), noise.getNumSamples())), 0.5);

    auto* enable = findParameter (*instance, "Enable");
    ASSERT_NE (enable, nullptr);
    enable->setValue (0.0f);
    processBlocks (*instance, blocksFor (0.2));

    juce::AudioBuffer<float> signal (2, blockSize);

    for (int s = 0; s < blockSize; ++s)
    {
        signal.setSample (0, s, 0.5f * std::sin (0.05f * (float) s));
        signal.setSample (1, s, -0.25f + 0.001f * (float) s);
    }

    auto processed = signal;
    juce::MidiBuffer midi;
    instance->processBlock (processed, midi);

    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (std::memcmp (processed.getReadPointer (c), signal.getReadPointer (c), sizeof (float) * blockSize), 0)
            << "channel " << c << " changed while disabled";

    instance->releaseResources();
}

//==============================================================================
struct ParameterValues
{
    float master, noiseLevel, enable;
};

const ParameterValues defaults { expectedParameters[0].normalisedDefault,
                                 expectedParameters[1].normalisedDefault,
                                 expectedParameters[2].normalisedDefault };

class PluginHostStateTest : public PluginHostTest
{
protected:
    static std::array<std::pair<const char*, float>, 3> byName (ParameterValues v)
    {
        return { { { "Master", v.master }, { "Noise Level", v.noiseLevel }, { "Enable", v.enable } } };
    }

    static void set (juce::AudioPluginInstance& p, ParameterValues v)
    {
        for (auto [name, value] : byName (v))
        {
            auto* param = findParameter (p, name);
            ASSERT_NE (param, nullptr) << name;
            param->setValue (value);
        }
    }

    static void expectValues (juce::AudioPluginInstance& p, ParameterValues v)
    {
        for (auto [name, value] : byName (v))
        {
            auto* param = findParameter (p, name);
            ASSERT_NE (param, nullptr) << name;
            EXPECT_NEAR (param->getValue(), value, 1e-6) << name;
        }
    }
};

TEST_P (PluginHostStateTest, RestoresIntoASecondInstance)
{
    const ParameterValues saved { 0.3f, 0.6f, 0.0f };
    ASSERT_NO_FATAL_FAILURE (set (*instance, saved));

    juce::MemoryBlock state;
    instance->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto second = createInstance();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());
    expectValues (*second, saved);

    // The audio side got it too, not only what the host reads back: disabled, silence stays silent.
    second->prepareToPlay (sampleRate, blockSize);
    const auto output = processBlocks (*second, blocksFor (0.2));
    EXPECT_EQ (output.getMagnitude (0, output.getNumSamples()), 0.0f);
}

TEST_P (PluginHostStateTest, IgnoresDamagedState)
{
    juce::MemoryBlock defaultState;
    instance->getStateInformation (defaultState);

    const auto payload = GetParam().payload (defaultState);
    ASSERT_GT (payload.getSize(), 0u) << "the host's state layout is not the one these cases damage";

    juce::Random random (0x5eed);
    juce::MemoryBlock randomBytes (4096);

    for (size_t i = 0; i < randomBytes.getSize(); ++i)
        randomBytes[i] = (char) random.nextInt (256);

    const juce::MemoryBlock halfPayload (payload.getData(), payload.getSize() / 2);
    const auto wrap = [&] (const juce::MemoryBlock& p) { return GetParam().withPayload (defaultState, p); };

    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
    };

    // The first three never get past the host; the others reach the plug-in itself.
    const Case cases[] = {
        { "random bytes", randomBytes },
        { "empty block", {} },
        { "host state cut in half", { defaultState.getData(), defaultState.getSize() / 2 } },
        { "random plug-in state", wrap (randomBytes) },
        { "empty plug-in state", wrap ({}) },
        { "plug-in state cut in half", wrap (halfPayload) },
        { "plug-in state cut to 9 bytes", wrap ({ payload.getData(), 9 }) },
    };

    const ParameterValues current { 0.3f, 0.6f, 0.0f };
    ASSERT_NO_FATAL_FAILURE (set (*instance, current));

    // The rewrapping itself is sound: the untouched plug-in state, rewrapped, restores.
    const auto rewrapped = wrap (payload);
    instance->setStateInformation (rewrapped.getData(), (int) rewrapped.getSize());
    expectValues (*instance, defaults);
    ASSERT_NO_FATAL_FAILURE (set (*instance, current));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        instance->setStateInformation (c.data.getData(), (int) c.data.getSize());
        expectValues (*instance, current);
    }

    // Still a working plug-in afterwards.
    ASSERT_NO_FATAL_FAILURE (set (*instance, { 1.0f, 0.5f, 1.0f }));
    instance->prepareToPlay (sampleRate, blockSize);
    const auto output = processBlocks (*instance, blocksFor (0.2));
    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 1e-4f);
}

TEST_P (PluginHostStateTest, IgnoresStateNestedTooDeep)
{
    juce::MemoryBlock defaultState;
    instance->getStateInformation (defaultState);

    // The processor's bound (Nivo writes depth 2); the parser overflows the stack from about
    // 10,000 levels, so the deeper blobs crash the host if they reach it.
    constexpr int bound = 8;
    const struct
    {
        int depth;
        bool accepted;
    } cases[] { { 3, true }, { bound, true }, { bound + 1, false }, { 28000, false }, { 1000000, false } };

    const ParameterValues current { 0.3f, 0.6f, 1.0f };
    const ParameterValues nested { normalisedGain (juce::Decibels::gainToDecibels (nivo_test::nestedMaster), 1.0f),
                                   normalisedGain (juce::Decibels::gainToDecibels (nivo_test::nestedNoiseLevel), 2.0f),
                                   nivo_test::nestedEnable };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.depth);
        ASSERT_NO_FATAL_FAILURE (set (*instance, current));
        const auto state = GetParam().withPayload (defaultState, nivo_test::binaryXml (nivo_test::nestedState (c.depth)));
        ASSERT_GT (state.getSize(), 0u);

        instance->setStateInformation (state.getData(), (int) state.getSize());
        expectValues (*instance, c.accepted ? nested : current);
    }

    instance->prepareToPlay (sampleRate, blockSize);
    EXPECT_TRUE (allFinite (processBlocks (*instance, blocksFor (0.2))));
}

//==============================================================================
TEST_P (PluginHostTest, OpensAndClosesItsEditorTwice)
{
    ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
        << "no display: run under tests/run-with-xvfb.sh";
    ASSERT_TRUE (instance->hasEditor());

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (instance->getActiveEditor(), editor.get());

        {
            juce::DocumentWindow window ("Nivo", juce::Colours::black, 0);
            window.setContentNonOwned (editor.get(), true);
            window.setVisible (true);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

            EXPECT_TRUE (window.isOnDesktop());
            EXPECT_TRUE (editor->isShowing());
            EXPECT_GT (editor->getWidth(), 0);
            EXPECT_GT (editor->getHeight(), 0);
            window.clearContentComponent();
        }

        editor.reset();
        EXPECT_EQ (instance->getActiveEditor(), nullptr);
    }
}

TEST_P (PluginHostTest, LoadsAgainAfterTheLastInstanceIsGone)
{
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE ("cycle " + juce::String (cycle));
        instance->prepareToPlay (sampleRate, blockSize);
        const auto output = processBlocks (*instance, blocksFor (0.2));
        EXPECT_TRUE (allFinite (output));
        EXPECT_GT (output.getRMSLevel (1, 0, output.getNumSamples()), 1e-4f);
        instance->releaseResources();
        instance.reset();

        instance = createInstance();
        ASSERT_NE (instance, nullptr);
        EXPECT_EQ (instance->getName(), "Nivo");
    }
}

std::string formatName (const ::testing::TestParamInfo<ModuleFormat>& info)
{
    return info.param.formatName;
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, PluginHostTest, ::testing::ValuesIn (moduleFormats), formatName);
INSTANTIATE_TEST_SUITE_P (BuiltModules, PluginHostStateTest, ::testing::ValuesIn (moduleFormats), formatName);
} // namespace
