/*
 * Drives the plugin processor through its public interface and checks two things: what loading a
 * saved state may change, and what the audio path puts out sample by sample. The state tests build
 * a blob, pass it to setStateInformation and read the raw parameter values back. The audio tests
 * set parameters, prepare, in most cases run settle because the gain and enable ramps start from
 * 0, then process a known signal in place. Both suite names are aliases of one fixture, so each
 * test starts with a new processor.
 */
#include "ProcessorFixture.h"
#include "StateBlobSupport.h"

#include <cmath>

namespace
{
juce::MemoryBlock saveState (juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void restoreState (juce::AudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// The text has to be well formed: parseXML gives null otherwise, and the result is dereferenced
// here. copyXmlToBinary writes an 8-byte header before the text, which is all the "header only"
// case below keeps. Malformed text goes through nivo_test::binaryXml in the later tests.
juce::MemoryBlock stateFromXml (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
    return block;
}

/** Lets tests drive channel counts the real bus rules refuse. */
struct AnyLayoutProcessor : public NivoAudioProcessor
{
    // setBusesLayout asks this before it takes a layout, so true admits the 9-channel and the
    // mono-to-stereo layouts used below. The processing is inherited unchanged.
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
};

// A level input lets a gain be read straight off a sample: 0.5 in and 0.25 out means a gain of
// 0.5.
float constantInput (int, int) { return 0.5f; }
} // namespace

//==============================================================================
using ProcessorState = ProcessorFixture;

TEST_F (ProcessorState, RoundTripBringsBackParametersAndAnalyserSpeed)
{
    setParam ("master", 0.3f);
    setParam ("noise_level", 1.7f);
    setParam ("enable", 0.0f);
    // The speed is a property of the tree's root and not a parameter, so it is saved as an
    // attribute and does not count among the three child elements checked below.
    processor->parameters.state.setProperty ("analyserSpeed", 2, nullptr);

    // Saved straight after the change: no timer has run to copy values into the tree.
    const auto saved = saveState (*processor);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("state"));
    EXPECT_EQ (xml->getNumChildElements(), 3);

    // A new instance has not seen the values set above, so a match below means they came out of
    // the blob.
    NivoAudioProcessor other;
    restoreState (other, saved);

    EXPECT_NEAR (getParam (other, "master"), 0.3f, 1e-6f);
    EXPECT_NEAR (getParam (other, "noise_level"), 1.7f, 1e-6f);
    EXPECT_EQ (getParam (other, "enable"), 0.0f);
    EXPECT_EQ ((int) other.parameters.state.getProperty ("analyserSpeed"), 2);
}

TEST_F (ProcessorState, UnusableBlobsChangeNothing)
{
    setParam ("master", 0.4f);
    setParam ("noise_level", 0.9f);
    processor->parameters.state.setProperty ("analyserSpeed", 0, nullptr);
    const auto good = saveState (*processor);

    juce::MemoryBlock garbage (1000);
    // The fixed seed gives the same garbage on each run, so a failure can be repeated.
    juce::Random rng (1234);
    rng.fillBitsRandomly (garbage.getData(), garbage.getSize());

    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
    };

    // The cases run on one processor with no reset between them, so a blob that changed a value
    // would fail its own case and the later ones too. The foreign root is valid XML in a valid
    // container: its tag name is the ground for refusing it, and its 0.1 must not replace 0.4.
    const Case cases[] = {
        { "foreign root", stateFromXml (R"(<other><PARAM id="master" value="0.1"/></other>)") },
        { "empty", juce::MemoryBlock() },
        { "truncated", juce::MemoryBlock (good.getData(), good.getSize() / 2) },
        { "header only", juce::MemoryBlock (good.getData(), 8) },
        { "garbage", garbage },
        { "plain xml text", juce::MemoryBlock ("<state/>", 8) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        restoreState (*processor, c.blob);
        EXPECT_NEAR (getParam (*processor, "master"), 0.4f, 1e-6f);
        EXPECT_NEAR (getParam (*processor, "noise_level"), 0.9f, 1e-6f);
        // The fallback of -1 tells a lost property from the stored 0; without it a missing value
        // would also convert to 0.
        EXPECT_EQ ((int) processor->parameters.state.getProperty ("analyserSpeed", -1), 0);
    }

    processor->setStateInformation (nullptr, 0);
    EXPECT_NEAR (getParam (*processor, "master"), 0.4f, 1e-6f);
}

TEST_F (ProcessorState, StateNestedBeyondTheBoundIsIgnoredUnparsed)
{
    // The range asserted below keeps the table meaningful: depth 3 stays under the bound, and
    // bound + 1, at most 65, stays far below the depths that overflow the stack.
    constexpr auto bound = NivoAudioProcessor::maxStateDepth;
    // Small, yet above the depth of 2 that Nivo writes; the parser overflows the stack from
    // about 10,000 levels (under ASan), so 28,000 and 1,000,000 would crash if parsed.
    static_assert (bound >= 4 && bound <= 64);

    const struct
    {
        int depth;
        bool accepted;
    } cases[] { { 3, true }, { bound, true }, { bound + 1, false }, { 28000, false }, { 1000000, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.depth);
        // An accepted case leaves its values behind, so each case gets its own processor. A new
        // one has no analyserSpeed yet, which is why a refusal is expected to read as an empty
        // string.
        processor = std::make_unique<NivoAudioProcessor>();
        setParam ("master", 0.4f);
        setParam ("noise_level", 0.9f);
        setParam ("enable", 1.0f);

        restoreState (*processor, nivo_test::binaryXml (nivo_test::nestedState (c.depth)));

        EXPECT_NEAR (getParam (*processor, "master"), c.accepted ? nivo_test::nestedMaster : 0.4f, 1e-6f);
        EXPECT_NEAR (getParam (*processor, "noise_level"), c.accepted ? nivo_test::nestedNoiseLevel : 0.9f, 1e-6f);
        EXPECT_EQ (getParam (*processor, "enable"), c.accepted ? nivo_test::nestedEnable : 1.0f);
        EXPECT_EQ (processor->parameters.state.getProperty ("analyserSpeed").toString(), c.accepted ? "slow" : "");
    }
}

TEST_F (ProcessorState, TheStateCheckFollowsThePlainXmlThatIsWrittenAndIsNotFooled)
{
    constexpr auto bound = NivoAudioProcessor::maxStateDepth;
    const auto repeat = [] (const char* text, int times)
    {
        juce::String s;

        for (int i = 0; i < times; ++i)
            s << text;

        return s;
    };
    // These differ from the 0.4 and 0.9 set before each load, so a state that was taken can be
    // told from one that was refused.
    const juce::String params = R"(<PARAM id="master" value="0.25"/><PARAM id="noise_level" value="0.5"/>)";
    // One more level than allowed under the root, behind markup that hides the real depth
    // from a counter that does not read comments, CDATA, quotes or entities as the parser does.
    const auto tooDeep = repeat ("<n>", bound) + repeat ("</n>", bound);

    // Depths worked out: with closing tags in a comment, the root and tooDeep make bound + 1
    // levels, yet a counter that took the four hidden tags would end at 1 - 4 + bound = bound - 3.
    // Where an entity swallows a closing tag, the first n stays open for the parser, so the depth
    // is 1 + 1 + (bound - 1) = bound + 1, while a plain tag count gives bound.
    const struct
    {
        const char* name;
        juce::String xml;
        bool accepted;
    } cases[] {
        { "indented, with the declaration and entities",
          "<?xml version=\"1.0\"?>\r\n<state a='&lt;&amp;&#10;&#x3c;'>\n  " + params
              + "\n  <t> &quot;text&gt; &#233;</t>\n</state>\n",
          true },
        { "opening tags inside an attribute", "<state>" + params + "<t a=\"" + repeat ("<n>", 20) + "\"/></state>", true },
        { "whatever follows the root is never parsed", "<state>" + params + "</state>" + repeat ("<n>", 20), true },
        // Markup the parser reads on its own terms: refused even where it would do no harm.
        { "a comment", "<state><!-- c -->" + params + "</state>", false },
        { "a processing instruction inside the root", "<state><?pi x?>" + params + "</state>", false },
        { "a processing instruction before the root", "<?pi x?><state>" + params + "</state>", false },
        { "CDATA", "<state>" + params + "<t><![CDATA[x]]></t></state>", false },
        { "closing tags inside a comment", "<state><!--" + repeat ("</n>", 4) + "-->" + tooDeep + "</state>", false },
        { "closing tags inside CDATA", "<state><n><![CDATA[" + repeat ("</n>", 4) + "]]></n>" + tooDeep + "</state>", false },
        { "closing tags inside attributes", "<state>" + repeat ("<n a=\"</n>\" b='/>'>", bound) + repeat ("</n>", bound) + "</state>", false },
        { "an entity that carries the parser past a quote", "<state>" + repeat ("<n a=\"&#x\"/>\">", bound) + "</state>", false },
        { "an entity that carries the parser past a closing tag",
          "<state><n>&#x</n>" + repeat ("<n>", bound - 1) + repeat ("</n>", bound - 1) + "</n></state>", false },
        { "an unknown entity", "<state>" + params + "&nivo;</state>", false },
        { "a character number beyond Unicode", "<state a=\"&#x110000;\">" + params + "</state>", false },
        { "an end tag without a name", "<state>" + params + "</>", false },
        { "a DOCTYPE, whose entities the parser expands into elements",
          "<!DOCTYPE state [<!ENTITY e \"<n/>\">]><state>" + params + "</state>", false },
        { "a root that never ends", "<state>" + params, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor = std::make_unique<NivoAudioProcessor>();
        setParam ("master", 0.4f);
        setParam ("noise_level", 0.9f);

        restoreState (*processor, nivo_test::binaryXml (c.xml));

        EXPECT_NEAR (getParam (*processor, "master"), c.accepted ? 0.25f : 0.4f, 1e-6f);
        EXPECT_NEAR (getParam (*processor, "noise_level"), c.accepted ? 0.5f : 0.9f, 1e-6f);
    }
}

TEST_F (ProcessorState, BlobsFarLargerThanAnyStateWrittenAreIgnored)
{
    setParam ("master", 0.4f);

    // Flat, and readable as a state, only large.
    for (const auto& [padding, accepted] : { std::pair { 1000, true }, std::pair { NivoAudioProcessor::maxStateBytes, false } })
    {
        SCOPED_TRACE (padding);
        // In the second case the padding alone has maxStateBytes characters, so the markup and
        // header push the blob over the limit. The case with 1000 shows that the extra attribute
        // is not itself a reason to refuse.
        const auto xml = "<state pad=\"" + juce::String::repeatedString ("x", padding) + R"("><PARAM id="master" value="0.25"/></state>)";
        restoreState (*processor, nivo_test::binaryXml (xml));
        EXPECT_NEAR (getParam (*processor, "master"), accepted ? 0.25f : 0.4f, 1e-6f);
        // Undoes the accepted load; otherwise the refused case would still read 0.25 and fail.
        setParam ("master", 0.4f);
    }
}

TEST_F (ProcessorState, NonFiniteStoredValuesKeepTheCurrentValue)
{
    setParam ("master", 0.4f);
    setParam ("noise_level", 0.9f);
    setParam ("enable", 1.0f);

    // Each value is judged by itself: two unusable numbers do not reject the blob, so enable still
    // goes from 1 to 0 and the root's property is still taken.
    restoreState (*processor, stateFromXml (R"(<state analyserSpeed="1">
        <PARAM id="master" value="nan"/>
        <PARAM id="noise_level" value="inf"/>
        <PARAM id="enable" value="0.0"/>
      </state>)"));

    EXPECT_NEAR (getParam (*processor, "master"), 0.4f, 1e-6f);
    EXPECT_NEAR (getParam (*processor, "noise_level"), 0.9f, 1e-6f);
    EXPECT_EQ (getParam (*processor, "enable"), 0.0f);   // the finite value is taken
    EXPECT_EQ ((int) processor->parameters.state.getProperty ("analyserSpeed"), 1);
}

//==============================================================================
using ProcessorAudio = ProcessorFixture;

TEST_F (ProcessorAudio, RampLengthsAt44100)
{
    // master 0, noise 0: output = x (1 - e), so it reaches 0 exactly when the enable ramp ends.
    setParam ("master", 0.0f);
    setParam ("noise_level", 0.0f);
    prepare (44100.0);

    // The enable ramp lasts 0.15 s, 0.15 x 44100 = 6615 samples, so its last step is index 6614.
    // One sample earlier e is 6614/6615, which leaves about 0.000076 of the input. Processing it
    // as a single 8000-sample block makes the ramp end inside a block.
    auto buffer = makeSignal (2, 8000, constantInput);
    process (buffer, 8000);
    EXPECT_NE (buffer.getSample (0, 6613), 0.0f);
    EXPECT_EQ (buffer.getSample (0, 6614), 0.0f);
    EXPECT_EQ (buffer.getSample (1, 7999), 0.0f);

    // Enable settled at 1; master 1 -> 0 over the gain ramp.
    setParam ("master", 1.0f);
    settle();
    setParam ("master", 0.0f);
    buffer = makeSignal (2, 5000, constantInput);
    // The gain ramp lasts 0.1 s, 4410 samples, and reaches 0 at index 4409. In blocks of 100 it
    // has to carry on across 44 block edges; a ramp that restarted at one of them would end late.
    process (buffer, 100);
    EXPECT_NE (buffer.getSample (0, 4408), 0.0f);
    EXPECT_EQ (buffer.getSample (0, 4409), 0.0f);

    // A later prepareToPlay jumps to the last targets: a ramp in progress ends at once.
    setParam ("master", 1.0f);
    buffer = makeSignal (2, 100, constantInput);
    process (buffer);
    // After 100 of 4410 steps the gain is about 0.023 and the output about 0.011, which proves the
    // ramp is still under way when prepare is called again.
    ASSERT_LT (buffer.getSample (0, 99), 0.1f);
    prepare (44100.0);
    buffer = makeSignal (2, 64, constantInput);
    process (buffer);
    EXPECT_EQ (buffer.getSample (0, 0), 0.5f);
    EXPECT_EQ (buffer.getSample (1, 63), 0.5f);
}

TEST_F (ProcessorAudio, OffAndSettledIsBitIdenticalWhateverTheGains)
{
    setParam ("enable", 0.0f);
    prepare();
    settle();

    for (auto [master, noise] : { std::pair { 1.0f, 2.0f }, std::pair { 0.0f, 0.0f }, std::pair { 0.3f, 1.0f } })
    {
        setParam ("master", master);
        setParam ("noise_level", noise);

        const auto input = makeSignal (2, 4096, [] (int c, int s) { return std::sin (0.01f * (float) (s + 7 * c)); });
        auto output = input;
        // 333 does not divide 4096, so the run is 12 full blocks and a last one of 100 samples.
        process (output, 333);

        // Comparing bytes is stricter than comparing values: it also tells -0.0 from 0.0.
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (std::memcmp (input.getReadPointer (c), output.getReadPointer (c), 4096 * sizeof (float)), 0);
    }
}

TEST_F (ProcessorAudio, EnableThreshold)
{
    struct Case
    {
        float enable;
        bool processed;
    };

    // The switch needs more than 0.5: exactly 0.5 stays off and 0.5001 is on. With no noise and
    // master at 0.5, the 0.5 input comes out as 0.25 when processed and as 0.5 when dry.
    for (const auto c : { Case { 0.5f, false }, Case { 0.5001f, true }, Case { 0.0f, false }, Case { 1.0f, true } })
    {
        SCOPED_TRACE (c.enable);
        processor = std::make_unique<NivoAudioProcessor>();
        setParam ("master", 0.5f);
        setParam ("noise_level", 0.0f);
        setParam ("enable", c.enable);
        prepare();
        settle();

        auto buffer = makeSignal (2, 512, constantInput);
        process (buffer);
        EXPECT_FLOAT_EQ (buffer.getSample (0, 511), c.processed ? 0.25f : 0.5f);
    }
}

TEST_F (ProcessorAudio, CrossFadeFromProcessedToDry)
{
    // noise 0, master 0.5: processed = 0.25, dry = 0.5; out = x (1 - e / 2).
    setParam ("master", 0.5f);
    setParam ("noise_level", 0.0f);
    prepare (44100.0);
    settle();

    setParam ("enable", 0.0f);
    auto buffer = makeSignal (2, 8000, constantInput);
    process (buffer, 256);

    // Sample s is step s + 1 of the ramp. For s = 3307, e = 1 - 3308/6615, about 0.49992, and the
    // expected output is 0.5 x (1 - 0.24996) = 0.37502.
    const auto e = [] (int s) { return 1.0f - (float) (s + 1) / 6615.0f; };

    for (int s : { 0, 1000, 3307, 5000, 6613 })
    {
        SCOPED_TRACE (s);
        EXPECT_NEAR (buffer.getSample (0, s), 0.5f * (1.0f - e (s) * 0.5f), 1e-4f);   // float ramp drift
    }

    // The output rises by about 0.25/6615 = 0.000038 per sample, less than the tolerance above, so
    // a gain repeated at a block edge would pass there. The strict comparison catches it.
    for (int s = 1; s < 6615; ++s)
        ASSERT_GT (buffer.getSample (0, s), buffer.getSample (0, s - 1)) << s;

    EXPECT_EQ (buffer.getSample (0, 6614), 0.5f);
    EXPECT_EQ (buffer.getSample (1, 7999), 0.5f);
}

TEST_F (ProcessorAudio, GainExtremes)
{
    // noise 0 and master 1: the input comes back exactly; master 0: silence.
    setParam ("noise_level", 0.0f);
    prepare();
    // Exact equality needs master and enable at precisely 1, which a smoother returns once its
    // ramp has ended. The mix is then (0 + x) x 1 x 1 + 0 x x = x. Master is not set here, so the
    // test relies on its starting value of 1.
    settle();

    const auto input = makeSignal (2, 2048, [] (int c, int s) { return std::cos (0.003f * (float) s) * (c == 0 ? 0.9f : -0.4f); });
    auto output = input;
    process (output);

    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < 2048; ++s)
            ASSERT_EQ (output.getSample (c, s), input.getSample (c, s));

    // Noise at its loudest here makes the silence prove that master scales the noise as well as
    // the input.
    setParam ("noise_level", 2.0f);
    setParam ("master", 0.0f);
    settle();
    output = input;
    process (output);
    EXPECT_EQ (output.getMagnitude (0, 2048), 0.0f);
}

TEST_F (ProcessorAudio, NoiseIsIndependentPerChannelAndPerInstance)
{
    setParam ("noise_level", 1.0f);
    prepare();
    settle();

    juce::AudioBuffer<float> a (2, 8192);
    // With silent input the output is the noise alone, so the correlations below compare nothing
    // else.
    a.clear();
    process (a);

    ProcessorHarness other;
    other.setParam ("noise_level", 1.0f);
    other.prepare();
    other.settle();
    juce::AudioBuffer<float> b (2, 8192);
    b.clear();
    other.process (b);

    // Normalised to the range -1 to 1 whatever the levels. Both instances have run the same number
    // of samples, so equal seeds would give matching sequences and a result near 1, far above the
    // 0.2 allowed.
    const auto correlation = [] (const float* x, const float* y, int n) {
        double xy = 0, xx = 0, yy = 0;
        for (int i = 0; i < n; ++i)
        {
            xy += (double) x[i] * y[i];
            xx += (double) x[i] * x[i];
            yy += (double) y[i] * y[i];
        }
        return xy / std::sqrt (xx * yy);
    };

    EXPECT_GT (a.getRMSLevel (0, 0, 8192), 1e-3f);
    EXPECT_LT (std::abs (correlation (a.getReadPointer (0), a.getReadPointer (1), 8192)), 0.2);
    EXPECT_LT (std::abs (correlation (a.getReadPointer (0), b.getReadPointer (0), 8192)), 0.2);

    for (int s = 0; s < 8192; ++s)
        ASSERT_TRUE (std::isfinite (a.getSample (0, s)));
}

TEST_F (ProcessorAudio, SeedsFollowTheCounter)
{
    EXPECT_EQ (NoiseChannelState::makeSeed (0, 1234), 1234u);
    EXPECT_EQ (NoiseChannelState::makeSeed (1, 0), 0x9E3779B97F4A7C15ull);
    // Twice the value for counter 1 is 0x13C6EF372FE94F82A; the bit beyond the 64th drops out,
    // which leaves the number expected here.
    EXPECT_EQ (NoiseChannelState::makeSeed (2, 0), 0x3C6EF372FE94F82Aull);   // modulo 2^64

    // The difference is checked and not the total, because the fixture's own processor and earlier
    // tests have already moved the shared counter. One construction takes 8 numbers from it.
    const auto before = noiseSeedCounter.load();
    NivoAudioProcessor another;
    EXPECT_EQ (noiseSeedCounter.load() - before, 8u);
}

TEST_F (ProcessorAudio, WideInputPassesUnchangedButReachesTheTap)
{
    // Nine channels are one more than the 8 seeds an instance draws. With noise_level at 2, noise
    // added to a channel would show in the byte comparison.
    AnyLayoutProcessor wide;
    setParam (wide, "noise_level", 2.0f);
    ASSERT_TRUE (wide.setBusesLayout ({ { juce::AudioChannelSet::discreteChannels (9) },
                                        { juce::AudioChannelSet::discreteChannels (9) } }));
    wide.prepareToPlay (48000.0, 2048);
    wide.spectrumTap.setDisplayActive (true);
    // Runs once before audio has been sent, so the one frame expected below comes from the single
    // 2048-sample block.
    wide.spectrumTap.processPendingSamples();

    const auto input = makeSignal (9, 2048, [] (int c, int s) { return 0.1f * (float) c + 0.001f * (float) s; });
    auto output = input;
    process (wide, output, 2048);

    for (int c = 0; c < 9; ++c)
        EXPECT_EQ (std::memcmp (input.getReadPointer (c), output.getReadPointer (c), 2048 * sizeof (float)), 0) << c;

    wide.spectrumTap.processPendingSamples();
    EXPECT_EQ (wide.spectrumTap.getFramesAveraged(), 1);
    EXPECT_GT (wide.spectrumTap.getBandLevelDb (10.0f, 1000.0f), -60.0f);
}

TEST_F (ProcessorAudio, OutputsBeyondTheInputsAreSilent)
{
    AnyLayoutProcessor p;
    ASSERT_TRUE (p.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } }));
    setParam (p, "noise_level", 0.0f);
    p.prepareToPlay (44100.0, 512);

    // Channel 1 has no input behind it but arrives holding 0.5, like leftovers in a host's buffer,
    // and has to come out cleared. No settling is needed for channel 0, since the dry share 1 - e
    // carries the input while enable ramps up.
    auto buffer = makeSignal (2, 512, constantInput);
    process (p, buffer);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 512), 0.0f);
    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.0f);
}

TEST_F (ProcessorAudio, EmptyBlocksAreHarmless)
{
    prepare (48000.0);
    processor->spectrumTap.setDisplayActive (true);
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> none (2, 0);
    processor->processBlock (none, midi);
    // 4096 samples are more than the 2048 that give a frame in the wide test, so a tap that
    // counted the length of a block without channels would report a frame below.
    juce::AudioBuffer<float> noChannels (0, 4096);
    processor->processBlock (noChannels, midi);

    processor->spectrumTap.processPendingSamples();
    EXPECT_EQ (processor->spectrumTap.getFramesAveraged(), 0);
}
