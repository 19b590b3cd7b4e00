/*
 * Feeds an audio plug-in's input in chunks to a noise renderer, along with per-sample gains for
 * noise level, master level and enable. The three settings live in a parameter tree; processBlock
 * reads them through pointers cached by the constructor and smooths them with ramps that
 * prepareToPlay sets up, so prepareToPlay has to come first. The same tree is saved as XML, and a
 * restored state has to pass checks on size, nesting, root tag and numbers before it replaces the
 * current one.
 */
#include "PluginProcessor.h"

// The palette is built before this file's own statics, the state identifier among them.
#include "gui/Palette.h"
#include "gui/PluginEditor.h"

#include "StateXmlCheck.h"
#include "dsp/NoiseRenderer.h"

#include <algorithm>
#include <cmath>

namespace
{
// Names the tree and with it the root tag of the saved XML. setStateInformation rejects any other
// tag, so a changed name would make existing saved states unreadable.
const juce::Identifier stateType { "state" };

std::unique_ptr<juce::AudioParameterFloat> makeParameter (const char* id, const char* name,
                                                          float end, float skew, float defaultValue,
                                                          juce::String (*toText) (float),
                                                          float (*fromText) (const juce::String&))
{
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction ([toText] (float v, int) { return toText (v); })
                          .withValueFromStringFunction ([fromText] (const juce::String& t) { return fromText (t); });

    // The interval of 0 makes the range continuous. A skew of 0.5 squares the proportion, giving
    // finer control near zero: half way along the noise range is 2 * 0.5 * 0.5 = 0.5, not 1.
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 },
                                                        name,
                                                        juce::NormalisableRange<float> (0.0f, end, 0.0f, skew),
                                                        defaultValue,
                                                        attributes);
}

/** A restored PARAM value that is not a finite number keeps the parameter's current value. */
void replaceNonFiniteParameterValues (juce::XmlElement& xml, const juce::AudioProcessorValueTreeState& tree)
{
    for (auto* param : xml.getChildWithTagNameIterator ("PARAM"))
    {
        // The raw value is in the parameter's own units, like the saved attribute, so it can be
        // written into the XML as it is. Entries with an unknown id or without a value are left
        // alone.
        const auto id = param->getStringAttribute ("id");
        const auto* current = tree.getRawParameterValue (id);

        if (current == nullptr || ! param->hasAttribute ("value"))
            continue;

        if (! std::isfinite (param->getDoubleAttribute ("value")))
            param->setAttribute ("value", (double) current->load());
    }
}

/** The next n values of a smoother, as n calls of getNextValue give them. */
void fillGains (juce::LinearSmoothedValue<float>& smoother, float* dest, int n) noexcept
{
    // A settled smoother returns its target at every call, so filling the table with the target
    // gives the same values without stepping.
    if (! smoother.isSmoothing())
    {
        std::fill (dest, dest + n, smoother.getTargetValue());
        return;
    }

    for (int s = 0; s < n; ++s)
        dest[s] = smoother.getNextValue();
}
} // namespace

//==============================================================================
juce::String gainToDecibelText (float gain)
{
    // Written as a negation so that NaN, for which every comparison is false, is caught along with
    // zero and negative gains.
    if (! (gain > 0.0f))
        return "-inf";

    auto decibels = 20.0f * std::log10 (gain);

    // A gain a rounding step under 1 (a value that went through a normalised range) would read "-0.0db".
    if (std::abs (decibels) < 0.05f)
        decibels = 0.0f;

    return juce::String (decibels, 1) + "db";
}

float decibelTextToGain (const juce::String& text)
{
    // Zero gain has no finite decibel value, so the text that gainToDecibelText writes for it is
    // matched before any number is read.
    if (text.trim() == "-inf")
        return 0.0f;

    // Reads the leading number and ignores what follows, so "-6.0db" gives -6 and a gain of about
    // 0.501. Text without a number reads as 0 dB, which is gain 1.
    const auto decibels = text.getFloatValue();
    const auto gain = std::pow (10.0f, decibels * 0.05f);

    // A finite input can still overflow: "2000" asks for 10 to the power of 100, beyond what a
    // float holds, and falls back to gain 1.
    return std::isfinite (decibels) && std::isfinite (gain) ? gain : 1.0f;
}

juce::String onOffText (float value)
{
    // Uses the same threshold as processBlock, so the text agrees with what is heard; exactly 0.5
    // counts as off.
    return value > 0.5f ? "On" : "Off";
}

float onOffTextToValue (const juce::String& text)
{
    return text.trim().equalsIgnoreCase ("on") ? 1.0f : 0.0f;
}

//==============================================================================
NivoAudioProcessor::NivoAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, stateType, createParameterLayout())
{
    // These point to atomics owned by the parameter tree. Fetching them once keeps lookups by name
    // out of the audio callback.
    masterValue = parameters.getRawParameterValue (masterId);
    noiseLevelValue = parameters.getRawParameterValue (noiseLevelId);
    enableValue = parameters.getRawParameterValue (enableId);
    jassert (masterValue != nullptr && noiseLevelValue != nullptr && enableValue != nullptr);
}

NivoAudioProcessor::~NivoAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout NivoAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (makeParameter (masterId, "Master", 1.0f, 0.5f, 1.0f, gainToDecibelText, decibelTextToGain),
                makeParameter (noiseLevelId, "Noise Level", 2.0f, 0.5f, 0.25f, gainToDecibelText, decibelTextToGain),
                makeParameter (enableId, "Enable", 1.0f, 1.0f, 1.0f, onOffText, onOffTextToValue));
    return layout;
}

//==============================================================================
const juce::String NivoAudioProcessor::getName() const
{
    return "Nivo";
}

void NivoAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // Besides setting the ramp length for this sample rate, reset() jumps to the current target,
    // so no half-finished ramp carries over from earlier playback.
    masterSmoother.reset (sampleRate, gainRampSeconds);
    noiseSmoother.reset (sampleRate, gainRampSeconds);
    enableSmoother.reset (sampleRate, enableRampSeconds);

    for (auto& filter : highPassFilters)
    {
        filter.setCoefficients (juce::IIRCoefficients::makeHighPass (sampleRate, highPassHz));
        // Clears the filter's memory, which would otherwise let samples from before the restart
        // leak into the first output.
        filter.reset();
    }

    for (auto& state : noiseStates)
        state.resetFilter();

    spectrumTap.prepare (sampleRate);
}

void NivoAudioProcessor::releaseResources() {}

void NivoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    const auto ins = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels());
    const auto outs = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    // Output channels without an input may hold leftover data. They are cleared before either
    // early return below, so neither path can send it out.
    for (auto channel = ins; channel < outs; ++channel)
        buffer.clear (channel, 0, numSamples);

    // The display sees the input whatever happens to it below.
    spectrumTap.pushSamples (juce::AudioBuffer<float> (buffer.getArrayOfWritePointers(), ins, numSamples));

    // The noise states and filters are indexed by channel further down, so a wider input passes
    // through unprocessed instead.
    if (ins > maxNoiseChannels)
        return;

    // The target is set before the check for being off. Just after switching off, the smoother is
    // still ramping, so rendering goes on until the gain has faded to 0; switching on passes the
    // check at once.
    enableSmoother.setTargetValue (enableValue->load() > 0.5f ? 1.0f : 0.0f);
    noiseSmoother.setTargetValue (noiseLevelValue->load());
    masterSmoother.setTargetValue (masterValue->load());

    // Off and settled: the input passes untouched.
    if (! enableSmoother.isSmoothing() && enableSmoother.getTargetValue() != 1.0f)
        return;

    auto* const* channels = buffer.getArrayOfWritePointers();

    for (int start = 0; start < numSamples; start += gainChunkSize)
    {
        // Limits each pass to gainChunkSize entries per gain table, whatever block size the host
        // sends. A block of two and a half chunks takes three passes, the last with half a chunk.
        const auto n = juce::jmin (gainChunkSize, numSamples - start);

        // Each smoother steps once per sample whatever the channel count; they are
        // independent, so each fills its own table.
        fillGains (noiseSmoother, noiseGains.data(), n);
        fillGains (masterSmoother, masterGains.data(), n);
        fillGains (enableSmoother, enableGains.data(), n);

        const NoiseGains gains { noiseGains.data(), masterGains.data(), enableGains.data() };
        int c = 0;

        // Takes channels two at a time and leaves c at the first one not yet rendered. Stereo is
        // one pair; mono skips the loop and is handled by the single-channel call below with c =
        // 0.
        for (; c + 1 < ins; c += 2)
            renderNoisePair (noiseStates[(size_t) c], noiseStates[(size_t) c + 1],
                             highPassFilters[(size_t) c], highPassFilters[(size_t) c + 1],
                             channels[c] + start, channels[c + 1] + start, gains, noiseScale, n);

        if (c < ins)
            renderNoise (noiseStates[(size_t) c], highPassFilters[(size_t) c], channels[c] + start, gains, noiseScale, n);
    }
}

double NivoAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool NivoAudioProcessor::acceptsMidi() const { return false; }
bool NivoAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* NivoAudioProcessor::createEditor()
{
    // The caller takes ownership of the editor and deletes it.
    return new NivoAudioProcessorEditor (*this);
}

bool NivoAudioProcessor::hasEditor() const { return true; }

// One program is reported even though there are no presets, because some hosts cope badly with
// none.
int NivoAudioProcessor::getNumPrograms() { return 1; }
int NivoAudioProcessor::getCurrentProgram() { return 0; }
void NivoAudioProcessor::setCurrentProgram (int) {}
const juce::String NivoAudioProcessor::getProgramName (int) { return "Default"; }
void NivoAudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
void NivoAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState flushes the latest parameter values into the tree first; the tree itself
    // is only brought up to date from a timer.
    if (const auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

// Each rejection returns before replaceState, so an unusable state leaves the current parameters
// as they are.
void NivoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (sizeInBytes > maxStateBytes)
        return;

    const auto text = xmlTextFromBinary (data, sizeInBytes);

    // The nesting is checked on the raw text, so text that is too deep never reaches the parser.
    if (! isNestedWithin (text, maxStateDepth))
        return;

    const auto xml = juce::parseXML (text);

    if (xml == nullptr || ! xml->hasTagName (stateType.toString()))
        return;

    // Has to come before replaceState, which passes the restored values on to the parameters.
    replaceNonFiniteParameterValues (*xml, parameters);
    parameters.replaceState (juce::ValueTree::fromXml (*xml));
}

bool NivoAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    // Input and output must have the same layout: mono to mono and stereo to stereo are accepted,
    // while mono to stereo or a disabled input is refused.
    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new NivoAudioProcessor();
}
