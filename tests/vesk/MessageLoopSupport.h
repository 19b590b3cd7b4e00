#pragma once

#include <vesk/vesk.h>

namespace vesk_test
{

/** Runs the message loop until done() or a generous bound; true when done. */
template <typename Done>
bool pumpUntil (Done&& done, int boundMs = 20000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) boundMs;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

/** Runs the message loop until every message posted before this call has been handled. */
inline bool drainMessages()
{
    auto reached = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([reached] { *reached = true; });
    return pumpUntil ([reached] { return *reached; });
}

} // namespace vesk_test
