/*
 * Pushes blocks of float samples through a ring buffer and checks that shape and contents come
 * back unchanged. The samples come from a function of channel and stream position, so a shifted or
 * mixed-up block is noticed. A reader calls readNext, uses the block in place and then calls
 * finishedRead, which frees the space for the writer. The last test does this with the producer on
 * a thread of its own.
 */
#include "FifoTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using vesk::AudioBlockFifo;
using vesk_test::makeStream;
using vesk_test::streamValue;

namespace
{

// The argument first is the stream position of the block's sample 0. Samples are copied and not
// calculated, so exact comparison is right. A failed ASSERT leaves this helper only; the calling
// test carries on.
void expectBlock (const juce::AudioBuffer<float>* block, int numChannels, int numSamples, int first)
{
    ASSERT_NE (block, nullptr);
    ASSERT_EQ (block->getNumChannels(), numChannels);
    ASSERT_EQ (block->getNumSamples(), numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            ASSERT_EQ (block->getSample (c, i), streamValue (c, first + i)) << "channel " << c << " sample " << i;
}

} // namespace

TEST (AudioBlockFifo, BlocksOfManyShapesComeBackUnchanged)
{
    struct Case { int channels, samples; };
    // The last two shapes carry no samples at all, yet must come back as blocks with their channel
    // and sample counts, not as an empty fifo.
    const Case cases[] = { { 1, 1 }, { 2, 512 }, { 15, 1940 }, { 16, 100 }, { 3, 0 }, { 0, 10 } };

    AudioBlockFifo fifo (0x10000);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.channels) + " x " + juce::String (c.samples));
        const auto source = makeStream (c.channels, c.samples, 7);

        ASSERT_TRUE (fifo.push (source, c.samples));
        auto block = fifo.readNext();
        expectBlock (block.get(), c.channels, c.samples, 7);
        // A block takes 12 bytes besides its samples: 2 x 512 gives 12 + 4096 = 4108.
        EXPECT_EQ (fifo.lastBlockBytes, 12 + 4 * c.channels * c.samples);
        fifo.finishedRead();
        EXPECT_EQ (fifo.readNext(), nullptr);
    }
}

TEST (AudioBlockFifo, ReadRefersToTheFifosMemory)
{
    AudioBlockFifo fifo (1024);
    ASSERT_TRUE (fifo.push (makeStream (2, 64), 64));

    auto first = fifo.readNext();
    auto again = fifo.readNext();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (again, nullptr);

    // Without finishedRead the same block comes back, in the same memory.
    EXPECT_EQ (first->getReadPointer (1), again->getReadPointer (1));
    expectBlock (again.get(), 2, 64, 0);
}

TEST (AudioBlockFifo, BlockFormStartsAtTheBlocksStartSample)
{
    AudioBlockFifo fifo (1024);
    auto source = makeStream (3, 50);

    // Takes samples 10 to 29 of the 50, so the block read back must start with stream position 10.
    ASSERT_TRUE (fifo.push (juce::dsp::AudioBlock<float> (source).getSubBlock (10, 20)));

    auto block = fifo.readNext();
    expectBlock (block.get(), 3, 20, 10);
}

TEST (AudioBlockFifo, OverflowCountsConsecutiveRefusals)
{
    AudioBlockFifo fifo (64); // 256 bytes, 255 usable
    const auto source = makeStream (1, 40); // 172 bytes a block

    ASSERT_TRUE (fifo.push (source, 40));
    EXPECT_EQ (fifo.overflowCount, 0);

    // A second block would need 344 bytes in all, more than the 255 usable.
    EXPECT_FALSE (fifo.push (source, 40));
    EXPECT_EQ (fifo.overflowCount, 1);
    EXPECT_FALSE (fifo.push (source, 40));
    EXPECT_EQ (fifo.overflowCount, 2);

    ASSERT_NE (fifo.readNext(), nullptr);
    fifo.finishedRead();

    // A successful push sets the count back to zero, so it tells how long the reader has been
    // behind and is not a total.
    EXPECT_TRUE (fifo.push (source, 40));
    EXPECT_EQ (fifo.overflowCount, 0);
}

TEST (AudioBlockFifo, BlockLargerThanTheRingIsRefused)
{
    AudioBlockFifo fifo (64);

    EXPECT_FALSE (fifo.push (makeStream (1, 61), 61)); // 256 bytes: never fits
    EXPECT_EQ (fifo.overflowCount, 1);

    // Sizes whose byte count overflows 32 bits are refused, not wrapped round.
    juce::AudioBuffer<float> tiny (1, 1);
    // Only one sample exists behind this pointer, so the refusal has to come before any sample is
    // read.
    const float* const pointers[] = { tiny.getReadPointer (0) };
    // 0x40000000 samples of 4 bytes are exactly 2^32 bytes, which is 0 in 32 bits; with the 12
    // extra bytes the block would then seem to fit.
    EXPECT_FALSE (fifo.push (pointers, 1, 0x40000000));

    EXPECT_TRUE (fifo.push (makeStream (1, 10), 10));
}

TEST (AudioBlockFifo, BlocksItCouldNeverReturnAreRefusedAndDoNotBlockTheFifo)
{
    // A stored block of more than 16 channels would never be returned nor released,
    // and every block behind it would be stuck.
    struct Case { const char* form; int channels; };
    const Case cases[] = { { "pointers", 17 }, { "buffer", 17 }, { "buffer", 32 }, { "block", 17 }, { "block", 33 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.form) + " " + juce::String (c.channels));
        AudioBlockFifo fifo (0x1000);
        auto wide = makeStream (c.channels, 8);
        const juce::String form (c.form);

        bool pushed = true;
        // The three forms of push are separate overloads, and each has to apply the channel limit.
        if (form == "pointers")
            pushed = fifo.push (wide.getArrayOfReadPointers(), c.channels, 8);
        else if (form == "buffer")
            pushed = fifo.push (wide, 8);
        else
            pushed = fifo.push (juce::dsp::AudioBlock<float> (wide));

        EXPECT_FALSE (pushed);
        EXPECT_EQ (fifo.overflowCount, 0) << "not a lack of space";

        // A normal block must go in and come out first, which shows that nothing of the refused
        // one was left in the ring.
        ASSERT_TRUE (fifo.push (makeStream (2, 8), 8));
        auto block = fifo.readNext();
        expectBlock (block.get(), 2, 8, 0);
    }
}

TEST (AudioBlockFifo, BlocksStayWholeAcrossTheRingEnd)
{
    AudioBlockFifo fifo (100); // 400 bytes
    int first = 0;

    // Block lengths that are not divisors of the ring, so the blocks start all over it.
    for (int round = 0; round < 200; ++round)
    {
        // The largest shape is 3 channels of 29 samples, as in round 62: 12 + 348 = 360 bytes.
        // That fits the 400-byte ring because each round empties it again.
        const int channels = 1 + round % 3;
        const int samples = 1 + (round * 7) % 29;
        SCOPED_TRACE (round);

        ASSERT_TRUE (fifo.push (makeStream (channels, samples, first), samples));
        auto block = fifo.readNext();
        expectBlock (block.get(), channels, samples, first);
        fifo.finishedRead();
        first += samples;
    }
}

//==============================================================================
// One producer thread and one consumer thread through a small ring that wraps and fills
// up all the time; the producer retries refused blocks. Run under ThreadSanitizer in CI.
TEST (AudioBlockFifoThreaded, ProducerAndConsumerKeepEveryBlock)
{
    constexpr int numBlocks = 5000;
    AudioBlockFifo fifo (256); // 1 KiB ring

    // Both threads derive a block's shape from its index, so they need to share no list. The
    // largest, such as index 23 with 4 x 49 samples, takes 796 bytes and fits the ring; index 0
    // has no samples.
    auto shapeOf = [] (int index) { return std::pair<int, int> (1 + index % 4, (index * 13) % 50); };

    std::atomic<bool> producerDone { false }, consumerGaveUp { false };

    std::thread producer ([&]
    {
        int index = 0;

        producerDone = vesk_test::waitUntil ([&]
        {
            const auto [channels, samples] = shapeOf (index);

            // The index advances only on success, so a refused block is built and offered again on
            // the next pass.
            if (fifo.push (makeStream (channels, samples, index), samples))
                ++index;

            return index == numBlocks || consumerGaveUp;
        });
    });

    int received = 0;
    bool intact = true;

    const bool consumerDone = vesk_test::waitUntil ([&]
    {
        if (auto block = fifo.readNext())
        {
            const auto [channels, samples] = shapeOf (received);
            intact = block->getNumChannels() == channels && block->getNumSamples() == samples;

            // The shape is compared first and the loop depends on it, so no sample is read outside
            // a block of the wrong size.
            for (int c = 0; c < channels && intact; ++c)
                for (int i = 0; i < samples; ++i)
                    intact = intact && block->getSample (c, i) == streamValue (c, received + i);

            // The block refers to the ring's own memory, so it is released only after the
            // comparison; the producer may overwrite it from here on.
            fifo.finishedRead();
            ++received;
        }

        return received == numBlocks || ! intact;
    });

    // Set before the join: with nobody reading, the producer would otherwise go on retrying
    // against a full ring until its own wait ran out.
    consumerGaveUp = ! consumerDone || ! intact;
    producer.join();

    EXPECT_TRUE (producerDone);
    EXPECT_TRUE (consumerDone);
    EXPECT_TRUE (intact) << "block " << received - 1 << " came back wrong";
    EXPECT_EQ (received, numBlocks);
}
