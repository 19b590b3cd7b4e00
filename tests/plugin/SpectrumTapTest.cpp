#include "dsp/SpectrumTap.h"

#include "../vesk/FifoTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace
{
constexpr double rate = 48000.0;

/** A prepared, active tap with its start-up reset already taken. */
std::unique_ptr<SpectrumTap> makeActiveTap (double sampleRate = rate)
{
    auto tap = std::make_unique<SpectrumTap>();
    tap->prepare (sampleRate);
    tap->setDisplayActive (true);
    tap->processPendingSamples();
    return tap;
}

/** Pushes n samples of a sine (amplitude 0 gives silence) in blocks, draining as the display would. */
void feed (SpectrumTap& tap, int n, float amplitude, double hz = 1000.0, int channels = 1)
{
    static double phase = 0.0;
    juce::AudioBuffer<float> block (channels, 512);

    for (int done = 0; done < n; done += 512)
    {
        const auto count = juce::jmin (512, n - done);
        block.setSize (channels, count, false, false, true);

        for (int s = 0; s < count; ++s)
        {
            const auto v = amplitude * (float) std::sin (phase);
            phase += 2.0 * juce::MathConstants<double>::pi * hz / rate;

            for (int c = 0; c < channels; ++c)
                block.setSample (c, s, v);
        }

        tap.pushSamples (block);
        tap.processPendingSamples();
    }
}
} // namespace

TEST (SpectrumTap, Constants)
{
    SpectrumTap tap;
    EXPECT_NEAR (tap.getWindowGain(), 7.947286e-8f, 1e-13f);
    EXPECT_NEAR (tap.getPowerFloor(), 1.2583e-4f, 1e-8f);
    EXPECT_EQ (tap.speed, SpectrumTap::Speed::medium);
    EXPECT_TRUE (tap.belowFloor);
    EXPECT_FALSE (tap.displayActive.load());
    EXPECT_TRUE (tap.resetRequested.load());
    EXPECT_EQ (tap.sampleRate.load(), 0.0);
}

TEST (SpectrumTap, NothingFlowsWhileNoDisplayIsActive)
{
    auto tap = std::make_unique<SpectrumTap>();
    tap->prepare (rate);
    feed (*tap, 8192, 1.0f);
    EXPECT_EQ (tap->getFramesAveraged(), 0);
    EXPECT_EQ (tap->getBandLevelDb (900.0f, 1100.0f), -110.0f);
}

TEST (SpectrumTap, BeforePrepareNoFrameIsComputed)
{
    SpectrumTap tap;
    tap.setDisplayActive (true);
    feed (tap, 8192, 1.0f);
    EXPECT_EQ (tap.getFramesAveraged(), 0);
    EXPECT_EQ (tap.getBandLevelDb (900.0f, 1100.0f), -110.0f);
}

TEST (SpectrumTap, FullScaleSineReadsMinusThreeDbInItsBand)
{
    // Long enough that the first frames, taken while the ring still held zeros, no longer count.
    for (int channels : { 1, 2 })
    {
        SCOPED_TRACE (channels);
        auto tap = makeActiveTap();
        tap->speed = SpectrumTap::Speed::fast;
        feed (*tap, 2048 * 100, 1.0f, 1000.0, channels);

        EXPECT_NEAR (tap->getBandLevelDb (891.0f, 1122.0f), -3.01f, 0.2f);
        EXPECT_LT (tap->getBandLevelDb (89.1f, 112.2f), -60.0f);
        EXPECT_LT (tap->getBandLevelDb (8913.0f, 11220.0f), -60.0f);
        EXPECT_FALSE (tap->belowFloor);

        // An empty or inverted band has no content.
        EXPECT_EQ (tap->getBandLevelDb (1000.0f, 1000.0f), -110.0f);
        EXPECT_EQ (tap->getBandLevelDb (1100.0f, 900.0f), -110.0f);
    }
}

TEST (SpectrumTap, DigitalSilenceComputesOneFrameThenSkips)
{
    auto tap = makeActiveTap();
    feed (*tap, 2048 * 10, 0.0f);
    EXPECT_EQ (tap->getFramesAveraged(), 1);
    EXPECT_TRUE (tap->belowFloor);
    EXPECT_EQ (tap->getBandLevelDb (20.0f, 20000.0f), -110.0f);

    // One non-zero sample breaks the run.
    juce::AudioBuffer<float> click (1, 2048);
    click.clear();
    click.setSample (0, 100, 0.5f);
    tap->pushSamples (click);
    tap->processPendingSamples();
    EXPECT_EQ (tap->getFramesAveraged(), 2);
}

TEST (SpectrumTap, SilenceAfterASineDecaysWithTheSpeedsTimeConstant)
{
    struct Case
    {
        SpectrumTap::Speed speed;
        float tau;
    };

    for (const auto c : { Case { SpectrumTap::Speed::fast, 1.0f }, Case { SpectrumTap::Speed::medium, 5.0f }, Case { SpectrumTap::Speed::slow, 20.0f } })
    {
        SCOPED_TRACE (c.tau);
        auto tap = makeActiveTap();
        tap->speed = c.speed;

        // Long enough for the running mean to have handed over to the exponential average.
        const auto a = std::exp (-2048.0f / ((float) rate * c.tau));
        const auto meanFrames = (int) std::ceil (1.0f / (1.0f - a)) + 2;
        feed (*tap, 2048 * meanFrames, 1.0f, 1000.0);

        // Four frames of silence clear the ring; from then each frame scales the power by a.
        feed (*tap, 2048 * 4, 0.0f);
        const auto before = tap->getBandLevelDb (891.0f, 1122.0f);
        feed (*tap, 2048 * 10, 0.0f);
        const auto after = tap->getBandLevelDb (891.0f, 1122.0f);
        EXPECT_NEAR (after - before, 10.0f * 10.0f * std::log10 (a), 0.01f);
    }

    // With the fast speed the averages reach the floor and the frames stop.
    auto tap = makeActiveTap();
    tap->speed = SpectrumTap::Speed::fast;
    feed (*tap, 2048 * 8, 1.0f, 1000.0);

    int frames = -1;
    for (int hop = 0; hop < 5000 && tap->getFramesAveraged() != frames; ++hop)
    {
        frames = tap->getFramesAveraged();
        feed (*tap, 2048, 0.0f);
    }

    EXPECT_TRUE (tap->belowFloor);
    const auto stoppedAt = tap->getFramesAveraged();
    feed (*tap, 2048 * 20, 0.0f);
    EXPECT_EQ (tap->getFramesAveraged(), stoppedAt);
    EXPECT_LT (tap->getBandLevelDb (891.0f, 1122.0f), -100.0f);
}

TEST (SpectrumTap, ReactivationDiscardsTheFifoAndRestartsTheMean)
{
    // History, then samples left in the FIFO, then the display switches off and on again:
    // what follows must read exactly as on a fresh tap.
    auto used = makeActiveTap();
    feed (*used, 2048 * 6, 1.0f, 3000.0);

    juce::AudioBuffer<float> pending (1, 4000);
    pending.clear();
    pending.setSample (0, 10, 1.0f);
    used->pushSamples (pending);

    used->setDisplayActive (false);
    used->pushSamples (pending);   // ignored while inactive
    used->setDisplayActive (true);
    used->processPendingSamples();
    EXPECT_EQ (used->getFramesAveraged(), 0);
    EXPECT_EQ (used->getBandLevelDb (900.0f, 1100.0f), -110.0f);

    auto fresh = makeActiveTap();
    juce::AudioBuffer<float> signal (1, 2048 * 3);
    for (int s = 0; s < signal.getNumSamples(); ++s)
        signal.setSample (0, s, std::sin (0.13f * (float) s) * 0.7f);

    for (auto* tap : { used.get(), fresh.get() })
    {
        tap->pushSamples (signal);
        tap->processPendingSamples();
    }

    EXPECT_EQ (used->getFramesAveraged(), 3);
    EXPECT_EQ (fresh->getFramesAveraged(), 3);

    for (float low : { 50.0f, 500.0f, 990.0f, 5000.0f })
        EXPECT_EQ (used->getBandLevelDb (low, low * 1.26f), fresh->getBandLevelDb (low, low * 1.26f)) << low;

    // prepare asks for the same restart.
    used->prepare (rate);
    used->processPendingSamples();
    EXPECT_EQ (used->getFramesAveraged(), 0);
}

TEST (SpectrumTap, WhatDoesNotFitTheFifoIsDropped)
{
    auto tap = makeActiveTap();

    // 40000 samples in one push: 32767 fit, 15 hops of 2048; all of it would give 19.
    juce::AudioBuffer<float> big (1, 40000);
    for (int s = 0; s < big.getNumSamples(); ++s)
        big.setSample (0, s, std::sin (0.05f * (float) s));

    tap->pushSamples (big);
    tap->processPendingSamples();
    EXPECT_EQ (tap->getFramesAveraged(), 15);

    // Once drained, the FIFO takes samples again.
    juce::AudioBuffer<float> more (1, 2048);
    more.makeCopyOf (big);
    more.setSize (1, 2048, true);
    tap->pushSamples (more);
    tap->processPendingSamples();
    EXPECT_EQ (tap->getFramesAveraged(), 16);
}

//==============================================================================
// A host rendering offline with the editor open: its audio thread refills the FIFO, without
// pause, far faster than the frames run. Each call must still return, having taken at most
// one FIFO's worth, and each must find the samples pushed since the last one. Run under
// ThreadSanitizer in CI.
TEST (SpectrumTapThreaded, EveryCallReturnsWhileAFasterProducerRefillsTheFifo)
{
    auto tap = makeActiveTap();
    std::atomic<bool> consumerDone { false };
    std::atomic<juce::int64> pushes { 0 };

    std::thread producer ([&]
    {
        juce::AudioBuffer<float> block (2, 4096);
        for (int s = 0; s < block.getNumSamples(); ++s)
            for (int c = 0; c < 2; ++c)
                block.setSample (c, s, 0.5f * std::sin (0.07f * (float) s));

        // Blocks of pushes without a yield between them; the wait's bound ends the pushing for
        // a consumer that never returns, so that it fails rather than hangs.
        vesk_test::waitUntil ([&]
        {
            for (int i = 0; i < 64; ++i)
            {
                tap->pushSamples (block);
                ++pushes;
            }

            return consumerDone.load();
        });
    });

    // 32767 samples and a hop counter that carries at most 2047 make 16 frames.
    constexpr int mostFramesPerCall = (SpectrumTap::fifoCapacity - 1 + SpectrumTap::hopSize - 1) / SpectrumTap::hopSize;
    int framesSeen = 0;

    for (int call = 0; call < 40 && ! testing::Test::HasFailure(); ++call)
    {
        SCOPED_TRACE (call);

        // Two more pushes: the second began after the last call returned, so at least a hop waits.
        const auto seen = pushes.load();
        ASSERT_TRUE (vesk_test::waitUntil ([&] { return pushes.load() >= seen + 2; }));

        tap->processPendingSamples();
        const auto frames = tap->getFramesAveraged() - framesSeen;
        framesSeen = tap->getFramesAveraged();

        EXPECT_LE (frames, mostFramesPerCall);
        EXPECT_GE (frames, 1) << "the display stays live";
    }

    consumerDone = true;
    producer.join();
    EXPECT_FALSE (tap->belowFloor);
}
