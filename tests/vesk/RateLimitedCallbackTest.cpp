/*
 * Checks how a callback is held back to one call per interval. Some tests call handleAsyncUpdate
 * and timerCallback by hand with an interval of 100000, too long to end during the test, so they
 * need no message loop. The others go through trigger and let the message loop deliver, which
 * covers coalescing, destruction and requests from other threads.
 */
#include "MessageLoopSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST (RateLimitedCallback, FirstRequestAtOnceLaterOnesFoldedIntoOneAtTheIntervalsEnd)
{
    int calls = 0;
    vesk::RateLimitedCallback limited ([&] { ++calls; }, 100000);

    limited.handleAsyncUpdate();
    EXPECT_EQ (calls, 1) << "served at once after a quiet spell";

    limited.handleAsyncUpdate();
    limited.handleAsyncUpdate();
    EXPECT_EQ (calls, 1) << "held while the interval runs";

    limited.timerCallback();
    EXPECT_EQ (calls, 2) << "one call for both at the interval's end";

    limited.timerCallback();
    EXPECT_EQ (calls, 2) << "nothing left pending";

    // The deferred call starts no interval, so the next request is served at once.
    limited.handleAsyncUpdate();
    EXPECT_EQ (calls, 3);
}

TEST (RateLimitedCallback, IntervalEndWithoutRequestsCallsNothing)
{
    int calls = 0;
    vesk::RateLimitedCallback limited ([&] { ++calls; }, 100000);

    limited.handleAsyncUpdate();
    // The interval ends with nothing held, so the limiter is idle again and the next request does
    // not have to wait.
    limited.timerCallback();
    EXPECT_EQ (calls, 1);

    limited.handleAsyncUpdate();
    EXPECT_EQ (calls, 2);
}

TEST (RateLimitedCallback, TriggersCoalesceAndTheTimerDeliversTheHeldRequest)
{
    int calls = 0;
    vesk::RateLimitedCallback limited ([&] { ++calls; }, 20);

    limited.trigger();
    limited.trigger();
    ASSERT_TRUE (vesk_test::drainMessages());
    EXPECT_EQ (calls, 1) << "two triggers before the update are one request";

    limited.trigger();
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return calls == 2; }));

    // pumpUntil stops as soon as the count reaches 2, so this further drain is what would show a
    // request delivered twice.
    ASSERT_TRUE (vesk_test::drainMessages());
    EXPECT_EQ (calls, 2);
}

TEST (RateLimitedCallback, DestroyedWithARequestPendingCallsNothing)
{
    int calls = 0;

    {
        vesk::RateLimitedCallback limited ([&] { ++calls; }, 20);
        // The scope ends before any message is pumped, so the request is still waiting when
        // limited goes; calls outlives it and would count a late call.
        limited.trigger();
    }

    ASSERT_TRUE (vesk_test::drainMessages());
    EXPECT_EQ (calls, 0);
}

TEST (RateLimitedCallback, EmptyCallbackDoesNothing)
{
    vesk::RateLimitedCallback limited ({}, 100000);
    limited.handleAsyncUpdate();
    limited.handleAsyncUpdate();
    limited.timerCallback();
}

TEST (RateLimitedCallbackThreaded, RequestsFromOtherThreadsAreServedOnTheMessageThreadUpToTheLast)
{
    constexpr int numThreads = 4, perThread = 50;
    std::atomic<int> requested { 0 }, served { 0 }, offMessageThread { 0 }, finished { 0 };

    // Each call serves every request made before it.
    vesk::RateLimitedCallback limited ([&]
    {
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++offMessageThread;
        served = requested.load();
    }, 5);

    std::vector<std::thread> requesters;

    for (int t = 0; t < numThreads; ++t)
        requesters.emplace_back ([&]
        {
            for (int i = 0; i < perThread; ++i)
            {
                // Counted before trigger, so the callback that answers the last trigger reads the
                // full 4 * 50 = 200.
                ++requested;
                limited.trigger();
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }

            ++finished;
        });

    const auto allRequested = vesk_test::pumpUntil ([&] { return finished == numThreads; });

    // Joined before the assertions: a failing ASSERT returns from the test, and destroying a
    // joinable std::thread terminates the process.
    for (auto& r : requesters)
        r.join();

    ASSERT_TRUE (allRequested);
    ASSERT_TRUE (vesk_test::pumpUntil ([&] { return served == numThreads * perThread; }));
    EXPECT_EQ (offMessageThread, 0);
}
