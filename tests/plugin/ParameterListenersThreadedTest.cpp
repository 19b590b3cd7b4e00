// A parameter's listeners are called from the audio thread without a lock (our JUCE patch),
// so removing one must still wait for a call in progress on another thread, and a listener
// that removes itself or another during a call must neither wait for itself nor be called
// once removed.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace
{
using namespace std::chrono_literals;

struct CountingListener : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override
    {
        inside = true;
        std::this_thread::sleep_for (50us);
        ++calls;
        inside = false;

        if (onCall)
            onCall();
    }

    void parameterGestureChanged (int, bool) override {}

    std::atomic<bool> inside { false };
    std::atomic<int> calls { 0 };
    std::function<void()> onCall;
};

juce::AudioParameterFloat makeParameter()
{
    return { juce::ParameterID { "p", 1 }, "P", 0.0f, 1.0f, 0.5f };
}

/** Runs fn on another thread and fails (ending the program) if it has not returned in time. */
void finishesInTime (std::function<void()> fn)
{
    auto done = std::async (std::launch::async, std::move (fn));

    if (done.wait_for (10s) != std::future_status::ready)
    {
        ADD_FAILURE() << "still waiting: a listener call waits for itself";
        std::_Exit (1);
    }
}

TEST (ParameterListenersThreaded, RemovingWaitsForACallInProgressOnTheAudioThread)
{
    auto parameter = makeParameter();
    std::atomic<bool> running { true };

    std::thread audio ([&]
    {
        for (int i = 0; running; ++i)
            parameter.setValueNotifyingHost ((float) (i % 2));
    });

    for (int round = 0; round < 50; ++round)
    {
        CountingListener listener;
        parameter.addListener (&listener);

        while (listener.calls < 2)
            std::this_thread::yield();

        parameter.removeListener (&listener);
        EXPECT_FALSE (listener.inside);

        const auto callsAtRemoval = listener.calls.load();
        std::this_thread::sleep_for (1ms);
        EXPECT_EQ (listener.calls, callsAtRemoval);
    }

    running = false;
    audio.join();
}

TEST (ParameterListenersThreaded, ListenerRemovingItselfDuringACall)
{
    auto parameter = makeParameter();
    CountingListener listener;
    listener.onCall = [&] { parameter.removeListener (&listener); };
    parameter.addListener (&listener);

    finishesInTime ([&] { parameter.setValueNotifyingHost (0.25f); });
    parameter.setValueNotifyingHost (0.75f);
    EXPECT_EQ (listener.calls, 1);
}

TEST (ParameterListenersThreaded, ListenerRemovedByAnotherDuringACallIsNotCalled)
{
    auto parameter = makeParameter();
    CountingListener removed, remover;
    remover.onCall = [&] { parameter.removeListener (&removed); };

    // Listeners are called last added first: the remover runs before the one it removes.
    parameter.addListener (&removed);
    parameter.addListener (&remover);

    finishesInTime ([&] { parameter.setValueNotifyingHost (0.25f); });
    EXPECT_EQ (remover.calls, 1);
    EXPECT_EQ (removed.calls, 0);
}
} // namespace
