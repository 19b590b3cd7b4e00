#pragma once

namespace vesk
{

/** Runs one function on a thread of its own, started at construction. */
class LightweightThread : public juce::Thread
{
public:
    /** The function receives the thread, so that it can poll threadShouldExit(). */
    LightweightThread (std::function<void (LightweightThread*)> function, int stopTimeoutMs);

    /** Asks the thread to exit and waits for it. A function that is still running after
        stopTimeoutMs is waited for, not killed: killing could leave its locks held. */
    ~LightweightThread() override;

    void run() override;

private:
    std::function<void (LightweightThread*)> function;
    int stopTimeoutMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LightweightThread)
};

} // namespace vesk
