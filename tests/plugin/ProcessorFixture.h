#pragma once

#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

/** Sets plain parameter values and runs blocks through a prepared processor. */
struct ProcessorHarness
{
    void setParam (NivoAudioProcessor& p, const char* id, float plainValue)
    {
        auto* param = p.parameters.getParameter (id);
        ASSERT_NE (param, nullptr) << id;
        param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
    }

    void setParam (const char* id, float plainValue) { setParam (*processor, id, plainValue); }

    float getParam (NivoAudioProcessor& p, const char* id) const
    {
        return p.parameters.getRawParameterValue (id)->load();
    }

    void prepare (double sampleRate = 44100.0, int blockSize = 512)
    {
        processor->setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
    }

    /** Fills every channel from fn (channel, sample index counted over the whole run). */
    juce::AudioBuffer<float> makeSignal (int channels, int samples, std::function<float (int, int)> fn)
    {
        juce::AudioBuffer<float> b (channels, samples);

        for (int c = 0; c < channels; ++c)
            for (int s = 0; s < samples; ++s)
                b.setSample (c, s, fn (c, s));

        return b;
    }

    /** Processes the whole buffer in place, blockSize samples at a time. */
    void process (juce::AudioBuffer<float>& buffer, int blockSize = 512)
    {
        process (*processor, buffer, blockSize);
    }

    static void process (juce::AudioProcessor& p, juce::AudioBuffer<float>& buffer, int blockSize = 512)
    {
        juce::MidiBuffer midi;

        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            const auto n = juce::jmin (blockSize, buffer.getNumSamples() - start);
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
            p.processBlock (block, midi);
        }
    }

    /** Runs silence through the processor long enough for every ramp to settle. */
    void settle (double sampleRate = 44100.0)
    {
        juce::AudioBuffer<float> silence (2, (int) (sampleRate * 0.2));
        silence.clear();
        process (silence);
    }

    std::unique_ptr<NivoAudioProcessor> processor = std::make_unique<NivoAudioProcessor>();
};

struct ProcessorFixture : public ::testing::Test, public ProcessorHarness
{
};
