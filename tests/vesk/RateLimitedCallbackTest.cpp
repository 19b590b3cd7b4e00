#include "MessageLoopSupport.h"

#include <gtest/gtest.h>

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

    ASSERT_TRUE (vesk_test::drainMessages());
    EXPECT_EQ (calls, 2);
}

TEST (RateLimitedCallback, DestroyedWithARequestPendingCallsNothing)
{
    int calls = 0;

    {
        vesk::RateLimitedCallback limited ([&] { ++calls; }, 20);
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
