/*
 * Checks a ring buffer that takes audio as separate channels and stores it interleaved, first on
 * one thread and then with a producer and a consumer running at once. Test samples encode their
 * channel and frame number, so a lost, repeated or swapped frame shows up as a wrong value.
 * Reading is covered in its copying forms, read() and readAll(), and through readNext(), which
 * hands out a pointer into the ring.
 */
#include "FifoTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using vesk::InterleavedAudioFifo;
using vesk_test::makeStream;
using vesk_test::streamValue;

namespace
{

// The first parameter is the stream frame expected at index 0. A failed ASSERT leaves this helper
// alone, not the test that called it.
void expectStream (const juce::AudioBuffer<float>& buffer, int numChannels, int first)
{
    ASSERT_GE (buffer.getNumChannels(), numChannels);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_EQ (buffer.getSample (c, i), streamValue (c, first + i)) << "channel " << c << " frame " << i;
}

// Frame i of channel c lies at i * numChannels + c: with two channels, frame 3 of channel 1 is at
// index 7.
void expectInterleaved (const float* region, int numFrames, int numChannels, int first)
{
    for (int i = 0; i < numFrames; ++i)
        for (int c = 0; c < numChannels; ++c)
            ASSERT_EQ (region[i * numChannels + c], streamValue (c, first + i)) << "channel " << c << " frame " << i;
}

} // namespace

TEST (InterleavedAudioFifo, HoldsOneFrameLessThanItsCapacity)
{
    InterleavedAudioFifo fifo (2, 8192);

    EXPECT_TRUE (fifo.write (makeStream (2, 8191), 8191));
    // One frame stays free, as a ring whose read and write positions meet could otherwise be
    // either full or empty.
    EXPECT_FALSE (fifo.write (makeStream (2, 1, 8191), 1));

    juce::AudioBuffer<float> received (2, 8191);
    ASSERT_TRUE (fifo.read (received));
    expectStream (received, 2, 0);
}

TEST (InterleavedAudioFifo, RefusedWriteLeavesTheFifoUnchanged)
{
    InterleavedAudioFifo fifo (2, 8192);
    ASSERT_TRUE (fifo.write (makeStream (2, 100), 100));

    // 100 + 8100 exceeds the 8191 frames that fit. The write is refused whole, although 8091 of
    // its frames would have had room.
    EXPECT_FALSE (fifo.write (makeStream (2, 8100, 100), 8100));

    juce::AudioBuffer<float> received;
    ASSERT_TRUE (fifo.readAll (received));
    EXPECT_EQ (received.getNumSamples(), 100);
    expectStream (received, 2, 0);
}

TEST (InterleavedAudioFifo, ZeroFramesAndEmptyReads)
{
    InterleavedAudioFifo fifo (1, 64);
    const float* region = nullptr;

    EXPECT_TRUE (fifo.write (makeStream (1, 10), 0));
    EXPECT_EQ (fifo.readNext (&region), 0);

    juce::AudioBuffer<float> one (1, 1);
    EXPECT_FALSE (fifo.read (one));
}

TEST (InterleavedAudioFifo, RefusesAnotherChannelCount)
{
    InterleavedAudioFifo fifo (2, 64);
    auto mono = makeStream (1, 8);
    auto triple = makeStream (3, 8);

    EXPECT_FALSE (fifo.write (mono, 8));
    // The block overload has to check its channel count as well, here with too many channels
    // instead of too few.
    EXPECT_FALSE (fifo.write (juce::dsp::AudioBlock<float> (triple)));

    const float* region = nullptr;
    EXPECT_EQ (fifo.readNext (&region), 0);
}

TEST (InterleavedAudioFifo, ReadLongerThanReadyConsumesNothing)
{
    InterleavedAudioFifo fifo (2, 64);
    ASSERT_TRUE (fifo.write (makeStream (2, 10), 10));

    juce::AudioBuffer<float> tooLong (2, 11);
    // clear() sets a flag that asking for a write pointer resets, so the flag tells whether read()
    // touched the buffer even though it failed.
    tooLong.clear();
    EXPECT_FALSE (fifo.read (tooLong));
    EXPECT_FALSE (tooLong.hasBeenCleared()) << "the destination is written through either way";

    juce::AudioBuffer<float> exact (2, 10);
    ASSERT_TRUE (fifo.read (exact));
    expectStream (exact, 2, 0);
}

TEST (InterleavedAudioFifo, FramesAcrossTheRingEndComeBackInOrder)
{
    InterleavedAudioFifo fifo (2, 16);
    juce::AudioBuffer<float> first (2, 10);
    ASSERT_TRUE (fifo.write (makeStream (2, 10), 10));
    // Writing and reading ten frames moves both positions to 10 in the ring of 16, which leaves
    // six slots before the end.
    ASSERT_TRUE (fifo.read (first));

    // Six frames fit before the ring's end, six more wrap to its start.
    ASSERT_TRUE (fifo.write (makeStream (2, 12, 10), 12));

    const float* region = nullptr;
    // A region has to be contiguous, so readNext() stops at the ring's end: frames 10 to 15 come
    // first, and the next call gives 16 to 21.
    ASSERT_EQ (fifo.readNext (&region), 6);
    expectInterleaved (region, 6, 2, 10);

    ASSERT_EQ (fifo.readNext (&region), 6);
    expectInterleaved (region, 6, 2, 16);

    EXPECT_EQ (fifo.readNext (&region), 0);
}

TEST (InterleavedAudioFifo, CopyingReadAcrossTheRingEnd)
{
    InterleavedAudioFifo fifo (3, 16);
    juce::AudioBuffer<float> received (3, 10);
    ASSERT_TRUE (fifo.write (makeStream (3, 10), 10));
    ASSERT_TRUE (fifo.read (received));

    ASSERT_TRUE (fifo.write (makeStream (3, 12, 10), 12));
    // read() takes as many frames as the buffer is long, so the buffer is sized to the twelve that
    // are waiting.
    received.setSize (3, 12);
    ASSERT_TRUE (fifo.read (received));
    expectStream (received, 3, 10);
}

TEST (InterleavedAudioFifo, ReadAllResizesTheDestination)
{
    InterleavedAudioFifo fifo (2, 8192);
    ASSERT_TRUE (fifo.write (makeStream (2, 100), 100));

    // Wrong in both channel count and length, so readAll() has to correct both.
    juce::AudioBuffer<float> destination (1, 7);
    ASSERT_TRUE (fifo.readAll (destination));

    EXPECT_EQ (destination.getNumChannels(), 2);
    EXPECT_EQ (destination.getNumSamples(), 100);
    expectStream (destination, 2, 0);
}

TEST (InterleavedAudioFifo, BlockWriteStartsAtTheBlocksStartSample)
{
    InterleavedAudioFifo fifo (2, 64);
    auto source = makeStream (2, 20);
    juce::dsp::AudioBlock<float> block (source);

    // The sub-block covers frames 5 to 12 of the source.
    ASSERT_TRUE (fifo.write (block.getSubBlock (5, 8)));

    juce::AudioBuffer<float> received (2, 8);
    ASSERT_TRUE (fifo.read (received));
    expectStream (received, 2, 5);
}

//==============================================================================
// One producer thread and one consumer thread through a small ring, so that writes wrap
// and run into a full fifo all the time. Run under ThreadSanitizer in CI.
class InterleavedAudioFifoThreaded : public ::testing::TestWithParam<bool>
{
};

TEST_P (InterleavedAudioFifoThreaded, ProducerAndConsumerKeepTheStream)
{
    const bool zeroCopy = GetParam();
    constexpr int numChannels = 3;
    // Below the 1000000 frames after which streamValue() repeats; the largest value, 2199999, is
    // still exact in a float.
    constexpr int totalFrames = 200000;
    // Holds 256 frames at most, so the stream goes round the ring hundreds of times.
    InterleavedAudioFifo fifo (numChannels, 257);

    std::atomic<bool> producerDone { false }, consumerGaveUp { false };

    std::thread producer ([&]
    {
        int written = 0;
        int chunk = 1;

        producerDone = vesk_test::waitUntil ([&]
        {
            // Trims the last chunk so that the total is met exactly.
            const int size = juce::jmin (chunk, totalFrames - written);

            if (fifo.write (makeStream (numChannels, size, written), size))
            {
                written += size;
                // Chunk sizes run from 1 to 97 and start again. After a refused write neither
                // counter moves, so the next turn retries the same frames.
                chunk = chunk % 97 + 1;
            }

            // Without the second condition, a producer facing a full fifo would spin until its
            // time limit after the consumer had stopped.
            return written == totalFrames || consumerGaveUp;
        });
    });

    int readFrames = 0;
    bool inOrder = true;
    int chunk = 1;

    const bool consumerDone = vesk_test::waitUntil ([&]
    {
        if (zeroCopy)
        {
            const float* region = nullptr;
            // Gives 0 while the fifo is empty; the turn then changes nothing and waitUntil()
            // yields. The region is checked before the next call.
            const int n = fifo.readNext (&region);

            for (int i = 0; i < n && inOrder; ++i)
                for (int c = 0; c < numChannels; ++c)
                    inOrder = inOrder && region[i * numChannels + c] == streamValue (c, readFrames + i);

            readFrames += n;
        }
        else
        {
            // read() is all or nothing, so a request beyond the frames still to come would never
            // succeed.
            juce::AudioBuffer<float> received (numChannels, juce::jmin (chunk, totalFrames - readFrames));

            if (fifo.read (received))
            {
                for (int c = 0; c < numChannels; ++c)
                    for (int i = 0; i < received.getNumSamples(); ++i)
                        inOrder = inOrder && received.getSample (c, i) == streamValue (c, readFrames + i);

                readFrames += received.getNumSamples();
                // A cycle of 61 against the producer's 97 keeps the two sides' chunk sizes
                // shifting against each other.
                chunk = chunk % 61 + 1;
            }
        }

        return readFrames == totalFrames || ! inOrder;
    });

    // Has to be set before join(), or a producer stuck on a full fifo would hold the test up until
    // its own limit.
    consumerGaveUp = ! consumerDone || ! inOrder;
    producer.join();

    EXPECT_TRUE (producerDone);
    EXPECT_TRUE (consumerDone);
    EXPECT_TRUE (inOrder) << "stream broken near frame " << readFrames;
    EXPECT_EQ (readFrames, totalFrames);
}

// Runs the threaded test once for each way of reading: false copies with read(), true uses
// readNext(). The lambda turns the flag into a readable test name.
INSTANTIATE_TEST_SUITE_P (ReadForms, InterleavedAudioFifoThreaded, ::testing::Values (false, true),
                          [] (const auto& paramInfo) { return paramInfo.param ? "ReadNext" : "Read"; });
