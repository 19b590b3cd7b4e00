/*
 * Loads a built plug-in module through JUCE's hosting classes and gives the tests one interface
 * over both formats. Each ModuleFormat row holds what differs between them, including the pair of
 * functions that take the plug-in's own state out of the host's and put another in. SetUp finds
 * the format, scans the module and makes the first instance; PluginHostStateTest adds helpers that
 * set and compare the three parameters by name. With these a test can damage the plug-in's state
 * while the host's wrapping around it stays valid.
 */
#pragma once

// The built modules as JUCE's hosting classes load them, shared by the host test files.
#include "../plugin/StateBlobSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace nivo_host
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

//==============================================================================
// Where each host keeps the plug-in's own state bytes inside the state it hands out.

/** JUCE's VST3 host: binary XML whose IComponent child holds the component state in base64. */
inline juce::MemoryBlock vst3Payload (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock payload;

    // Input that is not binary XML, or has no such child, leaves the payload empty, so callers can
    // tell failure by its size.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            payload.fromBase64Encoding (component->getAllSubText());

    return payload;
}

// Replaces the component state and keeps the rest of the host's XML. An empty result means
// hostState had no component to replace.
inline juce::MemoryBlock withVst3Payload (const juce::MemoryBlock& hostState, const juce::MemoryBlock& payload)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    auto* component = xml->getChildByName ("IComponent");
    // The old base64 has to go first: addTextElement appends, and a reader would take both texts
    // as one.
    component->deleteAllTextElements();
    component->addTextElement (payload.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

/** JUCE's VST 2.4 host: an "FBCh" bank whose big-endian chunk size sits just before the chunk. */
constexpr size_t vst2ChunkSizeOffset = 156;
// The size field is 4 bytes long: 156 + 4 = 160.
constexpr size_t vst2ChunkOffset = 160;

inline bool isVst2ChunkBank (const juce::MemoryBlock& hostState)
{
    // The size is tested first, so the four bytes at offset 8 are read only when they exist.
    return hostState.getSize() >= vst2ChunkOffset
        && std::memcmp (static_cast<const char*> (hostState.getData()) + 8, "FBCh", 4) == 0;
}

inline juce::MemoryBlock vst2Payload (const juce::MemoryBlock& hostState)
{
    if (! isVst2ChunkBank (hostState))
        return {};

    const auto* bytes = static_cast<const char*> (hostState.getData());
    const auto size = (size_t) juce::ByteOrder::bigEndianInt (bytes + vst2ChunkSizeOffset);
    // The stored size is capped at the bytes present: a field saying 1000 in a 200-byte state
    // yields 40 bytes.
    return { bytes + vst2ChunkOffset, juce::jmin (size, hostState.getSize() - vst2ChunkOffset) };
}

inline juce::MemoryBlock withVst2Payload (const juce::MemoryBlock& hostState, const juce::MemoryBlock& payload)
{
    if (! isVst2ChunkBank (hostState))
        return {};

    // Copies the header alone. Its size field still describes the old chunk until it is
    // overwritten below.
    juce::MemoryBlock result (hostState.getData(), vst2ChunkOffset);
    result.append (payload.getData(), payload.getSize());

    // Taken after the append, which may move the block's storage.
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

// GoogleTest finds this by argument-dependent lookup; without it, messages would show the struct
// as raw bytes.
inline void PrintTo (const ModuleFormat& f, std::ostream* os)
{
    *os << f.formatName;
}

const ModuleFormat moduleFormats[] = {
    { "VST3", NIVO_VST3_BUNDLE, "2.0.1", "Fx|Mastering", true, true, vst3Payload, withVst3Payload },
    { "VST", NIVO_VST_MODULE, "2.0.1.0", "Effect", false, false, vst2Payload, withVst2Payload },
};

/** The normalised value of a gain in dB on [0, end] with skew 0.5. */
inline float normalisedGain (float decibels, float end)
{
    // Example: -12 dB is gain 0.2512; divided by an end of 2 that is 0.1256, whose root is 0.3544.
    // Gain becomes exactly 0 only at -1000 dB and below.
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

        // A fatal failure in SetUp keeps the test body from running, so the tests may use format,
        // description and instance unchecked.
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
        // ASSERT_NE cannot be used in a function that returns a value, so a failure is recorded
        // here and the caller must still test for null.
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

    // Searches the plug-in's own parameters and returns null when none has the name. The pointer
    // belongs to p and must not outlive it.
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
            // Processing is in place, so the block still holds the last output and must be
            // silenced before each pass.
            block.clear();
            p.processBlock (block, midi);

            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
        }

        return output;
    }

    // Rounds up to whole blocks: 0.2 s is 9600 samples, or 18.75 blocks, so 19.
    static int blocksFor (double seconds) { return (int) std::ceil (seconds * sampleRate / blockSize); }

    // Declared before instance, so it is destroyed after it; format points to an object the
    // manager owns.
    juce::AudioPluginFormatManager formatManager;
    juce::AudioPluginFormat* format = nullptr;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

struct ParameterValues
{
    float master, noiseLevel, enable;
};

// Relies on the rows standing in the order Master, Noise Level, Enable. Reordering them would mix
// up the values without a compile error.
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
            // Returns from this helper alone, which is why callers wrap set in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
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

// Becomes part of the test's name, where GoogleTest allows only letters, digits and underscores;
// "VST3" and "VST" keep to that.
inline std::string formatName (const ::testing::TestParamInfo<ModuleFormat>& info)
{
    return info.param.formatName;
}
} // namespace nivo_host
