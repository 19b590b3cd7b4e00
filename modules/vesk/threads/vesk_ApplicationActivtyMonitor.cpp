/*
 * Mouse movement zeroes a counter that the one-second tick reads: zero means movement since the
 * last tick, which revives an inactive monitor and calls the callback.
 */
namespace vesk
{

ApplicationActivtyMonitor::ApplicationActivtyMonitor (int idle)
    : idleSeconds (idle)
{
    startTimer (1000);
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

ApplicationActivtyMonitor::~ApplicationActivtyMonitor()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void ApplicationActivtyMonitor::setActivityCallback (std::function<void()> callback)
{
    activityCallback = std::move (callback);
}

void ApplicationActivtyMonitor::mouseMove (const juce::MouseEvent&)
{
    ticksSinceActivity = 0;
}

void ApplicationActivtyMonitor::timerCallback()
{
    if (ticksSinceActivity != 0)
    {
        // With idleSeconds 3, the tick after a movement sets 1, the next two reach 3, and the
        // fourth clears active.
        if (ticksSinceActivity < idleSeconds)
            ++ticksSinceActivity;
        else
            active = false;

        return;
    }

    if (! active)
    {
        active = true;

        if (activityCallback != nullptr)
            activityCallback();
    }

    ticksSinceActivity = 1;
}

} // namespace vesk
