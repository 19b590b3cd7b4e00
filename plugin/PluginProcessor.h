#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "StateXmlCheck.h"
#include "dsp/NoiseChannelState.h"
#include "dsp/NoiseHighPass.h"
#include "dsp/SpectrumTap.h"

#include <array>

//==============================================================================
// Parameter text forms.

/** "0.0db" style text with one decimal; "-inf" for 0, negative or NaN gains. */
juce::String gainToDecibelText (float gain);

/** "-inf" gives 0; otherwise the leading number is read as dB. Text whose number is not
    finite ("nan", "inf") reads as 0 dB, so nothing non-finite reaches a parameter.
*/
float decibelTextToGain (const juce::String& text);

/** "On" above 0.5, else "Off". */
juce::String onOffText (float value);

/** 1 for "on" in any case (white space trimmed), else 0. */
float onOffTextToValue (const juce::String& text);

//==============================================================================
/** Adds 1/f noise to its input under the "master", "noise_level" and "enable" parameters. */
class NivoAudioProcessor : public juce::AudioProcessor
{
public:
    /** The parameters' identifiers, which hosts store in their sessions. */
    static constexpr const char* masterId = "master";
    static constexpr const char* noiseLevelId = "noise_level";
    static constexpr const char* enableId = "enable";

    static constexpr int maxNoiseChannels = 8;
    static constexpr float noiseScale = 0.14927943f;
    static constexpr double highPassHz = 15.0;
    static constexpr double gainRampSeconds = 0.1;
    static constexpr double enableRampSeconds = 0.15;

    /** setStateInformation ignores a blob larger than this, or whose XML nests deeper than
        maxStateDepth or is not plain XML as JUCE writes it (checkedStateXmlText), before
        parsing it. The state Nivo writes is about 200 bytes, nested two deep (the root and its
        PARAM children). The parser recurses once per level, so a
        damaged blob some ten thousand deep overflows the stack, and the state tree's change
        messages grow with the square of the depth. Both bounds leave ample room above what
        Nivo writes and keep a parse cheap.
    */
    static constexpr int maxStateBytes = maxSavedStateBytes;
    static constexpr int maxStateDepth = maxSavedStateDepth;

    NivoAudioProcessor();
    ~NivoAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    /** [audio thread] No allocation and no lock. Channels are processed in order, each on
        what the ones before it left, also where two of them are the same memory; channels
        that overlap only in part are not supported.
    */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** A channel's noise generator, for tests that need a known random sequence. */
    NoiseChannelState& getNoiseState (int channel) noexcept { return noiseStates[(size_t) channel]; }

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;
    SpectrumTap spectrumTap;

    /** What the editor keeps from one opening to the next (its knob theme and render
        caches, its still images), released with the processor. Message thread only.
    */
    std::shared_ptr<void> editorResources;

    /** Blocks are processed in stretches of at most this many samples, the length of the
        per-sample gain tables, so any block size works without allocating.
    */
    static constexpr int gainChunkSize = 512;

private:
    std::array<NoiseChannelState, maxNoiseChannels> noiseStates;
    std::array<NoiseHighPass, maxNoiseChannels> highPassFilters;
    juce::LinearSmoothedValue<float> masterSmoother;
    juce::LinearSmoothedValue<float> noiseSmoother;
    juce::LinearSmoothedValue<float> enableSmoother;

    // The smoothers' values for each sample of the current stretch, shared by all channels.
    std::array<float, gainChunkSize> noiseGains {}, masterGains {}, enableGains {};

    // Looked up once: no string lookups on the audio thread.
    std::atomic<float>* masterValue = nullptr;
    std::atomic<float>* noiseLevelValue = nullptr;
    std::atomic<float>* enableValue = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NivoAudioProcessor)
};
