#pragma once

namespace vesk
{

/**
    Single-producer, single-consumer queue of audio frames with a fixed channel count,
    stored interleaved. Writes neither lock nor allocate.
*/
class InterleavedAudioFifo
{
public:
    /** Makes a fifo for the given channel count holding up to capacityFrames - 1 frames. */
    InterleavedAudioFifo (int numChannels, int capacityFrames);
    ~InterleavedAudioFifo();

    //==============================================================================
    /** [producer] Writes the first numFrames samples of every channel, or nothing and false
        when the channel count differs or fewer frames are free. */
    bool write (const juce::AudioBuffer<float>& source, int numFrames);

    /** [producer] Writes the whole block, or nothing and false. */
    bool write (const juce::dsp::AudioBlock<float>& source);

    //==============================================================================
    /** [consumer] Releases the previous region, then points region at the next contiguous
        run of ready interleaved frames and returns its length (0 when none is ready).
        The run stays valid until the next call. */
    int readNext (const float** region);

    /** [consumer] Reads exactly destination.getNumSamples() frames, or nothing and false. */
    bool read (juce::AudioBuffer<float>& destination);

    /** [consumer] Reads every ready frame, resizing the destination to fit. */
    bool readAll (juce::AudioBuffer<float>& destination);

private:
    template <typename GetChannel>
    bool writeFrames (GetChannel&& channelPointer, int numFrames);

    juce::AbstractFifo fifo;
    juce::HeapBlock<float> buffer;
    int numChannels;
    int pendingRead = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InterleavedAudioFifo)
};

} // namespace vesk
