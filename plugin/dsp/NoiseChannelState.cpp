/*
 * Mixes a fresh counter value with the clock to seed each generator; clearing a filter leaves that
 * seed alone.
 */
#include "NoiseChannelState.h"

std::atomic<std::uint64_t> noiseSeedCounter { 0 };

NoiseChannelState::NoiseChannelState()
{
    const auto ticks = (std::uint64_t) juce::Time::getHighResolutionTicks();
    const auto k = noiseSeedCounter.fetch_add (1);
    random.setSeed ((juce::int64) makeSeed (k, ticks));
}

void NoiseChannelState::resetFilter() noexcept
{
    b0 = b1 = b2 = b3 = b4 = b5 = b6 = 0.0;
}
