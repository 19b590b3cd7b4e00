/*
 * Sends blocks of known bit patterns through both fifos and checks that every sample returns in
 * its own channel and place. The pattern helpers are first checked against each other without a
 * fifo, so that a later mismatch points to the fifo. Each block is read back before the next is
 * sent.
 */
namespace vesk
{

/** Both audio fifos, with every sample carrying its own channel and sample number. */
class InterleavedFifoTest : public juce::UnitTest
{
public:
    InterleavedFifoTest() : juce::UnitTest ("AudioStreamFifoInterleaved", {}) {}

    void runTest() override
    {
        beginTest ("fifo test code test");
        {
            juce::AudioBuffer<float> buffer (3, 44100);
            fillWithPattern (buffer);
            checkPattern (buffer);
        }

        beginTest ("interleaved fifo");
        for (int numChannels = 1; numChannels <= 7; ++numChannels)
        {
            auto fifo = std::make_unique<InterleavedAudioFifo> (numChannels, 8192);

            // The sizes run from 20 to 1940 and add up to 32340 frames, so the 8192-frame ring
            // wraps three times, each time in the middle of a block.
            for (int size = 20; size < 2000; size += 60)
            {
                juce::AudioBuffer<float> sent (numChannels, size);
                fillWithPattern (sent);
                expect (fifo->write (sent, size), "failed to send");

                juce::AudioBuffer<float> received (numChannels, size);
                expect (fifo->read (received), "failed to receieve");
                checkPattern (received);
            }
        }

        beginTest ("block fifo");
        {
            auto fifo = std::make_unique<AudioBlockFifo> (0x10000);
            // The fixed seed gives the same channel counts on every run, so a failure can be
            // repeated.
            juce::Random random (1234);

            for (int size = 20; size < 2000; size += 60)
            {
                // The range's end is excluded: this gives 1 to 15 channels, within the block
                // fifo's limit of 16.
                const int numChannels = random.nextInt (juce::Range<int> (1, 16));
                juce::AudioBuffer<float> sent (numChannels, size);
                fillWithPattern (sent);
                expect (fifo->push (sent, size), "failed to send");

                auto block = fifo->readNext();
                expect (block != nullptr, "failed to receieve");

                if (block != nullptr)
                {
                    checkPattern (*block);
                    // Without this release, readNext would return the same block again on the next
                    // round.
                    fifo->finishedRead();
                }
            }
        }
    }

private:
    static uint32_t pattern (int channel, int sample)
    {
        // Channel 1, sample 5 gives 0x01000005. Sample numbers have to stay below 2^24 or they
        // would run into the channel bits.
        return ((uint32_t) channel << 24) | (uint32_t) sample;
    }

    static void fillWithPattern (juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            auto* data = buffer.getWritePointer (c);

            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto bits = pattern (c, i);
                std::memcpy (data + i, &bits, sizeof (bits));
            }
        }
    }

    void checkPattern (const juce::AudioBuffer<float>& buffer)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            for (int c = 0; c < buffer.getNumChannels(); ++c)
            {
                uint32_t actual;
                // Compared as integers, not floats: the patterns of channel 0 are denormal floats,
                // which could be flushed to zero in a float comparison.
                std::memcpy (&actual, buffer.getReadPointer (c) + i, sizeof (actual));
                const auto expected = pattern (c, i);

                // The text is only built for a failure: the run checks a million samples.
                expect (actual == expected,
                        actual == expected ? juce::String()
                                           : "error in returned buffer: expected " + juce::String (expected)
                                                 + " but got " + juce::String (actual));
            }
        }
    }
};

// Constructing a juce::UnitTest adds it to the global list that the test runner goes through.
static InterleavedFifoTest interleavedFifoTest;

} // namespace vesk
