/*
 * Checks the life of vesk::LightweightThread: it starts on construction, runs the given function
 * once with itself as argument, and on destruction asks the function to exit and waits for it. The
 * functions report through atomics captured by reference, so the thread must end before those
 * locals do.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

TEST (LightweightThreadThreaded, RunsTheFunctionOnceWithItselfAndEndsOnItsOwn)
{
    std::atomic<int> runs { 0 };
    std::atomic<vesk::LightweightThread*> received { nullptr };
    std::atomic<bool> onOwnThread { false };

    auto thread = std::make_unique<vesk::LightweightThread> ([&] (vesk::LightweightThread* self)
    {
        received = self;
        onOwnThread = juce::Thread::getCurrentThread() == self;
        ++runs;
    }, 1000);

    // Fatal and first, since the results below are settled only once the thread has ended.
    ASSERT_TRUE (thread->waitForThreadToExit (20000));
    EXPECT_EQ (runs, 1);
    EXPECT_EQ (received, thread.get());
    EXPECT_TRUE (onOwnThread);
    EXPECT_EQ (thread->getThreadName(), juce::String ("xq lightweight thread"));
    thread.reset();
}

TEST (LightweightThreadThreaded, DestructorAsksTheFunctionToExit)
{
    std::atomic<bool> started { false }, sawExit { false };

    auto thread = std::make_unique<vesk::LightweightThread> ([&] (vesk::LightweightThread* self)
    {
        started = true;
        while (! self->threadShouldExit())
            juce::Thread::yield();
        sawExit = true;
    }, 20000);

    while (! started)
        std::this_thread::yield();

    // The destructor returns after the function has, so the flag can be read without further
    // waiting.
    thread.reset();
    EXPECT_TRUE (sawExit);
}

TEST (LightweightThreadThreaded, SlowFunctionIsWaitedForNotKilled)
{
    // Killed while holding the lock, the function would leave it locked for good.
    std::mutex lock;
    std::atomic<bool> sawExit { false }, release { false }, finished { false };

    auto thread = std::make_unique<vesk::LightweightThread> ([&] (vesk::LightweightThread* self)
    {
        const std::lock_guard<std::mutex> held (lock);

        while (! self->threadShouldExit())
            juce::Thread::yield();

        sawExit = true;

        // About 20 seconds at most, so a release that does not come fails the test instead of
        // hanging it.
        for (int i = 0; i < 20000 && ! release; ++i) // bounded
            juce::Thread::sleep (1);

        finished = true;
    }, 1);

    // A second thread is needed because reset() below blocks this one until the function returns,
    // and that in turn waits for the release.
    std::thread releaser ([&]
    {
        while (! sawExit)
            std::this_thread::yield();

        // Well past the 1 ms stop timeout before the function may finish.
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        release = true;
    });

    thread.reset();
    releaser.join();

    EXPECT_TRUE (finished);
    EXPECT_TRUE (lock.try_lock());
    lock.unlock();
}

TEST (LightweightThreadThreaded, EmptyFunctionDoesNothing)
{
    vesk::LightweightThread thread ({}, 1000);
    EXPECT_TRUE (thread.waitForThreadToExit (20000));
}
