// Loads the built modules from disk through JUCE's own hosting classes, the way a DAW
// does, so faults in the format wrappers and in what they report show up here.
#include "PluginHostFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <utility>

namespace
{
using namespace nivo_host;

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int s = 0; s < buffer.getNumSamples(); ++s)
            if (! std::isfinite (buffer.getSample (c, s)))
                return false;

    return true;
}

// Correlation at zero lag with no mean taken off: 1 for equal signals, -1 for inverted ones, near
// 0 for independent noise. A silent input gives 0 / 0, a NaN, which fails the caller's EXPECT_LT
// too.
double correlation (const float* a, const float* b, int n)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;

    for (int i = 0; i < n; ++i)
    {
        // One factor is widened first, so the product is formed in double and float rounding does
        // not build up over the sum.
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

    // Sorting makes the order in which a host lists parameters irrelevant, while an extra, missing
    // or renamed one still changes the joined text.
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
        // On the host's 0 to 1 scale: -60 dB on Master is gain 0.001, so about 0.0316.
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
        // Checked apart from the text, so a failure tells whether the value was not taken or only
        // its wording is wrong.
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
        // The exact root is 0.707946, so the 0.70795 above is off by about 4e-6. That would fail
        // the 1e-6 used elsewhere but passes here.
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
        // The limits are wide and only tell noise from silence and from overload: 1e-4 is -80 dB,
        // 0.5 about -6 dB.
        const auto rms = noise.getRMSLevel (c, 0, noise.getNumSamples());
        EXPECT_GT (rms, 1e-4f);
        EXPECT_LT (rms, 0.5f);
    }

    // The same noise in both channels would give 1 and an inverted copy -1; std::abs catches both.
    EXPECT_LT (std::abs (correlation (noise.getReadPointer (0), noise.getReadPointer (1), noise.getNumSamples())), 0.5);

    auto* enable = findParameter (*instance, "Enable");
    ASSERT_NE (enable, nullptr);
    enable->setValue (0.0f);
    // Runs 19 blocks and drops their output, so the comparison below does not fall on the first
    // block after the switch.
    processBlocks (*instance, blocksFor (0.2));

    juce::AudioBuffer<float> signal (2, blockSize);

    // The channels carry different signals, a sine and a ramp from -0.25 to about 0.26, so swapped
    // or mixed channels would show.
    for (int s = 0; s < blockSize; ++s)
    {
        signal.setSample (0, s, 0.5f * std::sin (0.05f * (float) s));
        signal.setSample (1, s, -0.25f + 0.001f * (float) s);
    }

    // processBlock overwrites its buffer, so a copy goes in and signal stays as the reference.
    auto processed = signal;
    juce::MidiBuffer midi;
    instance->processBlock (processed, midi);

    // Compares bits, not values: a gain just under 1, or -0.0 in place of 0.0, counts as a change.
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (std::memcmp (processed.getReadPointer (c), signal.getReadPointer (c), sizeof (float) * blockSize), 0)
            << "channel " << c << " changed while disabled";

    instance->releaseResources();
}

//==============================================================================
TEST_P (PluginHostStateTest, RestoresIntoASecondInstance)
{
    // All three differ from the defaults, so a restore that did nothing could not pass.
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
    // Covers the very first block after prepareToPlay, so even a short fade-out of noise would
    // fail.
    EXPECT_EQ (output.getMagnitude (0, output.getNumSamples()), 0.0f);
}

TEST_P (PluginHostStateTest, IgnoresDamagedState)
{
    juce::MemoryBlock defaultState;
    instance->getStateInformation (defaultState);

    // Taken from a real state, so the cut cases below begin with well-formed data and fail part
    // way through.
    const auto payload = GetParam().payload (defaultState);
    ASSERT_GT (payload.getSize(), 0u) << "the host's state layout is not the one these cases damage";

    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    juce::Random random (0x5eed);
    juce::MemoryBlock randomBytes (4096);

    for (size_t i = 0; i < randomBytes.getSize(); ++i)
        randomBytes[i] = (char) random.nextInt (256);

    const juce::MemoryBlock halfPayload (payload.getData(), payload.getSize() / 2);
    // Keeps the host's wrapping whole around p, so the host passes the damage on instead of
    // refusing it.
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

    // Differs from the defaults in every value, so a damaged state that restored some of them, or
    // fell back to them, would be noticed.
    const ParameterValues current { 0.3f, 0.6f, 0.0f };
    ASSERT_NO_FATAL_FAILURE (set (*instance, current));

    // The rewrapping itself is sound: the untouched plug-in state, rewrapped, restores.
    const auto rewrapped = wrap (payload);
    // This moves the parameters to their defaults, hence the second set before the loop.
    instance->setStateInformation (rewrapped.getData(), (int) rewrapped.getSize());
    expectValues (*instance, defaults);
    ASSERT_NO_FATAL_FAILURE (set (*instance, current));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        instance->setStateInformation (c.data.getData(), (int) c.data.getSize());
        // Nothing is reset between cases, so a change made by one shows up in the later ones too;
        // the first trace to fail names the culprit.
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
    // Depths 8 and 9 lie on either side of the bound, so a check that is off by one fails here. At
    // 9 the parser would still cope, so that case shows a refusal rather than a mere lack of a
    // crash.
    const struct
    {
        int depth;
        bool accepted;
    } cases[] { { 3, true }, { bound, true }, { bound + 1, false }, { 28000, false }, { 1000000, false } };

    const ParameterValues current { 0.3f, 0.6f, 1.0f };
    // The constants are gains, while the host sees normalised values. Going by way of decibels
    // lets normalisedGain convert them: gain 0.25 on [0, 1] is -12.04 dB and comes out as 0.5.
    const ParameterValues nested { normalisedGain (juce::Decibels::gainToDecibels (nivo_test::nestedMaster), 1.0f),
                                   normalisedGain (juce::Decibels::gainToDecibels (nivo_test::nestedNoiseLevel), 2.0f),
                                   nivo_test::nestedEnable };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.depth);
        // Set anew for each case, because an accepted state replaces the values a refused one must
        // leave alone.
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

    // The second round shows that closing the editor leaves the instance able to make a new one.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        // The caller owns the editor. While one is active this call returns that same one, so each
        // round must delete its own before the next.
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (instance->getActiveEditor(), editor.get());

        {
            // The inner scope ends the window's life before the editor's. The content is set as
            // non-owned, so deleting it stays with the unique_ptr.
            juce::DocumentWindow window ("Nivo", juce::Colours::black, 0);
            window.setContentNonOwned (editor.get(), true);
            window.setVisible (true);
            // Showing a window takes messages, so the loop runs for 200 ms before anything is
            // checked.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

            EXPECT_TRUE (window.isOnDesktop());
            EXPECT_TRUE (editor->isShowing());
            EXPECT_GT (editor->getWidth(), 0);
            EXPECT_GT (editor->getHeight(), 0);
            window.clearContentComponent();
        }

        editor.reset();
        // A pointer left behind here would be handed out again, dangling, by the next
        // createEditorIfNeeded.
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
        // Released before the new one is made. Assigning straight away would create the next
        // instance while the old one lived, and the module would never be without one.
        instance.reset();

        instance = createInstance();
        ASSERT_NE (instance, nullptr);
        EXPECT_EQ (instance->getName(), "Nivo");
    }
}

INSTANTIATE_TEST_SUITE_P (BuiltModules, PluginHostTest, ::testing::ValuesIn (moduleFormats), formatName);
// A derived fixture is a suite of its own to GoogleTest, so the line above does not run its tests.
INSTANTIATE_TEST_SUITE_P (BuiltModules, PluginHostStateTest, ::testing::ValuesIn (moduleFormats), formatName);
} // namespace
