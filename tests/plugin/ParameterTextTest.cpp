/*
 * Checks how parameter values turn into the text a host shows and back, together with the fixed
 * properties the processor reports to its host. The conversion functions are first called directly
 * on tables of cases, then reached through a processor's own parameters, where a value also passes
 * through the normalised 0 to 1 range. The remaining tests pin the parameter list, the accepted
 * bus layouts and the answers to host queries. Tests that need a processor construct their own, so
 * no state passes between them.
 */
#include "ProcessorFixture.h"

#include <cmath>
#include <limits>

namespace
{
// The expected value is a linear gain in the decibel table and 0 or 1 in the on/off table.
struct TextToValueCase
{
    const char* text;
    float expected;
};

struct ValueToTextCase
{
    float value;
    const char* expected;
};
} // namespace

TEST (ParameterText, DecibelTextToGain)
{
    // Decibels become gain as 10^(dB / 20), so -6 gives 0.501187 and 6 gives 1.995262. Text
    // without a usable number reads as 0 dB, gain 1, not as silence; only -inf gives 0. The row
    // "100000" is a finite number, but its gain, 10^5000, overflows a float, so it falls back to 1
    // as well.
    const TextToValueCase cases[] = {
        { "-inf", 0.0f },
        { "  -inf\t", 0.0f },
        { "-6db", 0.501187f },
        { "-6.0db", 0.501187f },
        { "6 db", 1.995262f },
        { "0", 1.0f },
        { "abc", 1.0f },
        { "", 1.0f },
        { "-INF", 1.0f },        // case-sensitive: no number, so 0 dB
        { "-12.0db", 0.251189f },
        // Non-finite numbers never reach a parameter.
        { "nan", 1.0f },
        { "inf", 1.0f },
        { "1e40", 1.0f },
        { "100000", 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto gain = decibelTextToGain (c.text);
        EXPECT_TRUE (std::isfinite (gain));
        // The expected gains are written to six decimals, so an exact comparison would fail on
        // their rounding.
        EXPECT_NEAR (gain, c.expected, 1e-5f);
    }
}

TEST (ParameterText, GainToDecibelText)
{
    // One decimal is kept: 0.9943 is about -0.0497 dB and rounds to zero, while 0.9931 is about
    // -0.0601 dB and rounds to -0.1. Zero, negative and NaN gains all read as -inf, but a tiny
    // positive gain such as 1.0e-6 still shows its number.
    const ValueToTextCase cases[] = {
        { 1.0f, "0.0db" },
        { 0.5f, "-6.0db" },
        { 2.0f, "6.0db" },
        { 0.25f, "-12.0db" },
        { 0.1f, "-20.0db" },
        { 0.0f, "-inf" },
        { -1.0f, "-inf" },
        { std::numeric_limits<float>::quiet_NaN(), "-inf" },
        { 1.0e-6f, "-120.0db" },
        // Within rounding of 0 dB from either side: never a negative zero.
        { 0.99999994f, "0.0db" },
        { 0.9943f, "0.0db" },
        { 1.0000001f, "0.0db" },
        { 0.9931f, "-0.1db" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (gainToDecibelText (c.value), juce::String (c.expected));
    }
}

TEST (ParameterText, ZeroDecibelsReadsWithoutASignThroughTheNormalisedRange)
{
    // Noise Level's range is 0 to 2 with skew 0.5: gain 1 comes back as 0.99999994.
    NivoAudioProcessor processor;

    for (const auto* id : { "master", "noise_level" })
    {
        auto* param = processor.parameters.getParameter (id);

        for (const auto* text : { "0", "0.0db", "-0.0db", "nan", "inf" })
        {
            SCOPED_TRACE (juce::String (id) + " from " + text);
            // Text goes to a normalised value and back to text, so the parser, the skewed range
            // and the formatter are all exercised; 16 is the maximum text length.
            EXPECT_EQ (param->getText (param->getValueForText (text), 16), "0.0db");
        }

        SCOPED_TRACE (juce::String (id) + " stored as 1.0");
        // Starts from the gain itself, bypassing the parser, so a failure here points to the range
        // or the formatter.
        EXPECT_EQ (param->getText (param->convertTo0to1 (1.0f), 16), "0.0db");
    }
}

TEST (ParameterText, OnOff)
{
    // Case and surrounding spaces are ignored, but only the word counts: "1" and "yes" both read
    // as off.
    const TextToValueCase toValue[] = {
        { "on", 1.0f }, { "ON", 1.0f }, { " On ", 1.0f },
        { "off", 0.0f }, { "1", 0.0f }, { "", 0.0f }, { "yes", 0.0f },
    };

    for (const auto& c : toValue)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (onOffTextToValue (c.text), c.expected);
    }

    // The threshold is strict: 0.5 itself is Off and 0.5001 is On.
    const ValueToTextCase toText[] = {
        { 0.51f, "On" }, { 0.5001f, "On" }, { 1.0f, "On" }, { 0.5f, "Off" }, { 0.0f, "Off" },
    };

    for (const auto& c : toText)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (onOffText (c.value), juce::String (c.expected));
    }
}

TEST (ParameterLayout, ParametersAsTheHostSeesThem)
{
    struct Expected
    {
        const char* id;
        const char* name;
        float end, skew, defaultValue;
        const char* defaultText;
    };

    // Rows follow the order in which the processor lists its parameters, since they are matched by
    // index. The default text must agree with the default gain: 0.25 is about -12.04 dB, shown as
    // -12.0db.
    const Expected expected[] = {
        { "master", "Master", 1.0f, 0.5f, 1.0f, "0.0db" },
        { "noise_level", "Noise Level", 2.0f, 0.5f, 0.25f, "-12.0db" },
        { "enable", "Enable", 1.0f, 1.0f, 1.0f, "On" },
    };

    NivoAudioProcessor processor;
    const auto& params = processor.getParameters();
    // Stops the test on a different count, as the loop below pairs exactly three parameters with
    // three rows.
    ASSERT_EQ (params.size(), 3);

    for (int i = 0; i < 3; ++i)
    {
        const auto& e = expected[i];
        SCOPED_TRACE (e.id);

        // Enable is a float parameter too, not a bool one, so the same cast must succeed for each
        // row.
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), e.id);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_EQ (p->getName (100), e.name);
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_EQ (p->range.start, 0.0f);
        EXPECT_EQ (p->range.end, e.end);
        EXPECT_EQ (p->range.interval, 0.0f);
        EXPECT_EQ (p->range.skew, e.skew);
        EXPECT_FALSE (p->range.symmetricSkew);
        EXPECT_FLOAT_EQ (p->get(), e.defaultValue);
        EXPECT_EQ (p->getCurrentValueAsText(), e.defaultText);
    }
}

TEST (ParameterLayout, TextRoundTripThroughTheParameter)
{
    NivoAudioProcessor processor;
    auto* master = processor.parameters.getParameter ("master");
    auto* enable = processor.parameters.getParameter ("enable");

    // Skew 0.5: normalised = sqrt (gain / end).
    EXPECT_NEAR (master->getValueForText ("-6.0db"), std::sqrt (0.501187f), 1e-5f);
    EXPECT_EQ (master->getValueForText ("-inf"), 0.0f);
    // Unreadable text means gain 1, which is the top of Master's range and therefore normalised 1.
    EXPECT_EQ (master->getValueForText ("nan"), 1.0f);
    EXPECT_EQ (master->getText (master->getValueForText ("-6.0db"), 16), "-6.0db");
    EXPECT_EQ (enable->getText (0.0f, 16), "Off");
    EXPECT_EQ (enable->getValueForText ("ON"), 1.0f);
}

TEST (BusLayouts, OnlyMatchingMonoOrStereo)
{
    using Set = juce::AudioChannelSet;

    struct Case
    {
        const char* name;
        Set in, out;
        // Separates a layout with no input bus at all from one whose input bus is present but
        // disabled; both must be refused.
        bool hasIn;
        bool accepted;
    };

    const Case cases[] = {
        { "stereo/stereo", Set::stereo(), Set::stereo(), true, true },
        { "mono/mono", Set::mono(), Set::mono(), true, true },
        { "stereo/mono", Set::stereo(), Set::mono(), true, false },
        { "mono/stereo", Set::mono(), Set::stereo(), true, false },
        { "none/stereo", Set(), Set::stereo(), false, false },
        { "disabled/stereo", Set::disabled(), Set::stereo(), true, false },
        { "5.1/5.1", Set::create5point1(), Set::create5point1(), true, false },
        { "lcr/lcr", Set::createLCR(), Set::createLCR(), true, false },
    };

    NivoAudioProcessor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::AudioProcessor::BusesLayout layout;

        if (c.hasIn)
            layout.inputBuses.add (c.in);

        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted);
    }

    // The reverse case, an input with no output bus, does not fit the table because its loop
    // always adds an output.
    juce::AudioProcessor::BusesLayout noOutput;
    noOutput.inputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.checkBusesLayoutSupported (noOutput));
}

TEST (FixedAnswers, HostQueries)
{
    NivoAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Nivo");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    // No layout has been set here, so these are the channel counts of a newly constructed
    // processor.
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Index 3 is outside the single program, and the rename must have no effect either. Both calls
    // come before the checks below, which would otherwise prove nothing about them.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Indices outside the program list, negative ones included, must still give the same name.
    for (int i : { 0, 1, -1, 7 })
        EXPECT_EQ (processor.getProgramName (i), "Default");
}
