#pragma once

namespace vesk
{

/**
    Single-producer, single-consumer queue of whole audio blocks of any shape, kept in a
    byte ring. Each block is stored in one piece and read back without copying.
    Pushing neither locks nor allocates.
*/
class AudioBlockFifo
{
public:
    /** The most channels a block may have to be read back. */
    static constexpr int maxChannels = 16;

    /** Makes a fifo of size 32-bit words. */
    explicit AudioBlockFifo (int size);
    ~AudioBlockFifo();

    //==============================================================================
    /** [producer] Queues one block, or refuses it (false). A refusal for lack of space
        raises overflowCount; a block that could never be read back is refused outright. */
    bool push (const float* const* channels, int numChannels, int numSamples);

    /** [producer] Queues the first numSamples samples of every channel of the source. */
    bool push (const juce::AudioBuffer<float>& source, int numSamples);

    /** [producer] Queues the whole block. */
    bool push (const juce::dsp::AudioBlock<float>& source);

    //==============================================================================
    /** [consumer] The next block, referring to the fifo's memory, or null. The same block
        comes back until finishedRead releases it. */
    std::unique_ptr<juce::AudioBuffer<float>> readNext();

    /** [consumer] Releases the block last returned by readNext. */
    void finishedRead();

    //==============================================================================
    /** Consecutive pushes refused for lack of space; written by the producer. */
    int overflowCount = 0;

    /** Byte length of the block last returned by readNext; written by the consumer. */
    int lastBlockBytes = 0;

private:
    static constexpr uint32_t magic = 0x12341234;
    static constexpr int headerBytes = 12;

    juce::AbstractFifo fifo;
    juce::HeapBlock<uint8_t> storage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioBlockFifo)
};

} // namespace vesk
