#pragma once

namespace vesk
{

/** Runs posted callbacks later on the message thread, in posting order, with one
    asynchronous update for however many are waiting. */
class MultiAsyncUpdater : private juce::AsyncUpdater
{
public:
    MultiAsyncUpdater() = default;

    /** Destroys the queued callbacks without calling them. */
    ~MultiAsyncUpdater() override;

    /** [any thread] Queues the callback; an empty one is ignored. */
    void callOnMessageThread (std::function<void()> callback);

private:
    void handleAsyncUpdate() override;

    juce::CriticalSection lock;
    std::vector<std::function<void()>> queue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiAsyncUpdater)
};

} // namespace vesk
