#pragma once

namespace vesk
{

/** Tells whether the user has moved the mouse lately, ticking once a second. */
class ApplicationActivtyMonitor : public juce::Timer,
                                  private juce::MouseListener
{
public:
    /** Counts the user as inactive after idleSeconds ticks without mouse movement. */
    explicit ApplicationActivtyMonitor (int idleSeconds);
    ~ApplicationActivtyMonitor() override;

    bool isActive() const noexcept { return active; }

    /** Called when the user becomes active again, never on becoming inactive. */
    void setActivityCallback (std::function<void()> callback);

    /** Any movement counts as activity; clicks, drags and wheel turns do not. */
    void mouseMove (const juce::MouseEvent&) override;

    /** The one-second tick. */
    void timerCallback() override;

private:
    bool active = true;
    int idleSeconds;
    int ticksSinceActivity = 0;
    std::function<void()> activityCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApplicationActivtyMonitor)
};

} // namespace vesk
