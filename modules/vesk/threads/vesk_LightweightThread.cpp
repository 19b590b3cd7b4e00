/*
 * Ties a thread's life to its object: the constructor starts it and the destructor returns only
 * once it has ended.
 */
namespace vesk
{

LightweightThread::LightweightThread (std::function<void (LightweightThread*)> f, int timeoutMs)
    : juce::Thread ("xq lightweight thread"),
      function (std::move (f)),
      stopTimeoutMs (timeoutMs)
{
    startThread();
}

LightweightThread::~LightweightThread()
{
    signalThreadShouldExit();

    if (! waitForThreadToExit (stopTimeoutMs))
    {
        juce::Logger::writeToLog ("A lightweight thread did not stop within " + juce::String (stopTimeoutMs)
                                  + " ms; waiting for it to finish");
        // -1 waits without limit, because run() uses a member that is destroyed after this.
        waitForThreadToExit (-1);
    }
}

void LightweightThread::run()
{
    if (function != nullptr)
        function (this);
}

} // namespace vesk
