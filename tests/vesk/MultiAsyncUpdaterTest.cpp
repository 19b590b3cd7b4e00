/*
 * Checks the order, thread and lifetime rules of callbacks queued on a vesk::MultiAsyncUpdater.
 * Each test posts callbacks that write to its own locals, then pumps the message loop on the
 * test's thread until they have run or a time limit passes, and compares what was recorded.
 */
#include "MessageLoopSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST (MultiAsyncUpdater, RunsPostsInOrderAndLaterPostsInTheNextBatch)
{
    vesk::MultiAsyncUpdater updater;
    std::vector<juce::String> calls;

    updater.callOnMessageThread ([&]
    {
        calls.push_back ("1");
        // Posted while "1" is running, after "2" and "3" were queued, so it must come fourth
        // rather than straight after "1".
        updater.callOnMessageThread ([&] { calls.push_back ("posted by 1"); });
    });
    updater.callOnMessageThread ([&] { calls.push_back ("2"); });
    updater.callOnMessageThread ([&] { calls.push_back ("3"); });

    EXPECT_TRUE (calls.empty()) << "nothing runs before the message loop";
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return calls.size() == 4; }));
    EXPECT_EQ (calls, (std::vector<juce::String> { "1", "2", "3", "posted by 1" }));
}

TEST (MultiAsyncUpdaterThreaded, PostsFromOtherThreadsRunOnTheMessageThreadInEachThreadsOrder)
{
    constexpr int numThreads = 4, perThread = 200;
    vesk::MultiAsyncUpdater updater;
    // Needs no lock: the callbacks fill it on the message thread, and the posters never touch it.
    std::vector<std::vector<int>> seen (numThreads);
    std::atomic<int> offMessageThread { 0 }, done { 0 };

    std::vector<std::thread> posters;
    for (int t = 0; t < numThreads; ++t)
        posters.emplace_back ([&, t]
        {
            for (int i = 0; i < perThread; ++i)
            {
                // t and i are copied because the callback may run after the loop has moved on or
                // the poster has ended.
                updater.callOnMessageThread ([&, t, i]
                {
                    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
                        ++offMessageThread;
                    seen[(size_t) t].push_back (i);
                    ++done;
                });

                // Spread the posts over several batches.
                if (i % 20 == 0)
                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    // Batches run on the message thread while the posters are still adding to the queue.
    const auto allRan = vesk_test::pumpUntil ([&] { return done == numThreads * perThread; });

    // Join before asserting: a failed ASSERT returns, and destroying a joinable std::thread
    // terminates the program.
    for (auto& p : posters)
        p.join();

    ASSERT_TRUE (allRan);
    EXPECT_EQ (offMessageThread, 0);

    for (const auto& s : seen)
    {
        ASSERT_EQ (s.size(), (size_t) perThread);
        EXPECT_TRUE (std::is_sorted (s.begin(), s.end()));
    }
}

TEST (MultiAsyncUpdater, DestroyedWithQueuedCallbacksCallsNone)
{
    // Outlives the updater, so a callback that ran late would still be counted.
    int called = 0;

    {
        vesk::MultiAsyncUpdater updater;
        updater.callOnMessageThread ([&] { ++called; });
        updater.callOnMessageThread ([&] { ++called; });
    }

    ASSERT_TRUE (vesk_test::drainMessages());
    EXPECT_EQ (called, 0);
}

TEST (MultiAsyncUpdater, EmptyCallbackIsIgnored)
{
    vesk::MultiAsyncUpdater updater;
    bool after = false;

    // The callback posted next shows that an empty one does not hold up the queue.
    updater.callOnMessageThread ({});
    updater.callOnMessageThread ([&] { after = true; });

    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return after; }));
}
