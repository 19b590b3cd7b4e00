/*
 * Requests from trigger() reach the message thread as one update, which either calls at once and
 * starts the timer or, while the timer runs, sets pending for timerCallback() to serve. Only the
 * message thread touches pending.
 */
namespace vesk
{

RateLimitedCallback::RateLimitedCallback (std::function<void()> f, int ms)
    : callback (std::move (f)),
      intervalMs (ms)
{
}

RateLimitedCallback::~RateLimitedCallback()
{
    stopTimer();
    cancelPendingUpdate();
}

void RateLimitedCallback::trigger()
{
    triggerAsyncUpdate();
}

void RateLimitedCallback::setInterval (int ms)
{
    intervalMs = ms;
}

void RateLimitedCallback::handleAsyncUpdate()
{
    if (isTimerRunning())
    {
        pending = true;
        return;
    }

    call();
    startTimer (intervalMs);
}

void RateLimitedCallback::timerCallback()
{
    stopTimer();

    if (pending)
    {
        pending = false;
        call();
    }
}

void RateLimitedCallback::call()
{
    if (callback != nullptr)
        callback();
}

} // namespace vesk
