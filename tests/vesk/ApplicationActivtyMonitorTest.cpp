/*
 * Steps an idle monitor by calling its timer callback by hand, so the tests count ticks and wait
 * for no real time. Movement is only noted when it happens; the following tick turns it into the
 * active state and calls the callback if the monitor was idle.
 */
#include <vesk/vesk.h>

#include <gtest/gtest.h>

namespace
{

juce::MouseEvent moveEvent()
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    juce::Component component;
    return { source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
             juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 0, false };
}

} // namespace

TEST (ApplicationActivtyMonitor, GoesIdleAfterItsTicksAndReturnsOnMovement)
{
    // The limit is the number of ticks without movement that still count as active: with 3, ticks
    // 1 to 3 stay active and tick 4 goes idle.
    vesk::ApplicationActivtyMonitor monitor (3);
    int returns = 0;
    monitor.setActivityCallback ([&] { ++returns; });

    EXPECT_TRUE (monitor.isActive());

    for (int tick = 1; tick <= 3; ++tick)
    {
        monitor.timerCallback();
        EXPECT_TRUE (monitor.isActive()) << "tick " << tick;
    }

    monitor.timerCallback();
    EXPECT_FALSE (monitor.isActive()) << "tick 4";

    monitor.timerCallback();
    EXPECT_FALSE (monitor.isActive());
    EXPECT_EQ (returns, 0) << "no call on becoming inactive";

    monitor.mouseMove (moveEvent());
    EXPECT_FALSE (monitor.isActive()) << "only the next tick reports it";

    monitor.timerCallback();
    EXPECT_TRUE (monitor.isActive());
    EXPECT_EQ (returns, 1);

    // Movement while active calls nothing, and restarts the count.
    monitor.timerCallback();
    monitor.mouseMove (moveEvent());
    for (int tick = 0; tick < 3; ++tick)
        monitor.timerCallback();
    // One tick had passed before the movement and three after it. Without the restart the limit of
    // 3 would have been exceeded by now.
    EXPECT_TRUE (monitor.isActive());
    monitor.timerCallback();
    EXPECT_FALSE (monitor.isActive());
    EXPECT_EQ (returns, 1);
}

TEST (ApplicationActivtyMonitor, ReturnWithoutACallbackJustReportsActive)
{
    // With a limit of 1 the second tick is already idle. No callback is ever set, so the return to
    // active must cope with having none to call.
    vesk::ApplicationActivtyMonitor monitor (1);

    monitor.timerCallback();
    monitor.timerCallback();
    ASSERT_FALSE (monitor.isActive());

    monitor.mouseMove (moveEvent());
    monitor.timerCallback();
    EXPECT_TRUE (monitor.isActive());
}
