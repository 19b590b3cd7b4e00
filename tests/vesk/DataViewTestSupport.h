#pragma once

#include "MouseEventSupport.h"
#include "RenderSupport.h"

namespace vesk_test
{

/** A channel source with a fixed scale and no data, so only the view's own drawing shows. */
struct ScaleSource : vesk::DataChannelSource
{
    ScaleSource (double minimumToUse, double maximumToUse) : minimum (minimumToUse), maximum (maximumToUse) {}

    void getColumns (std::vector<vesk::DataChannelColumn>&, double, double, int) override {}
    bool drawsAsLines (double) override { return false; }
    int getVersion() override { return 0; }
    juce::String getName() override { return name; }
    double getMaximum() override { return maximum; }
    double getMinimum() override { return minimum; }

    double minimum, maximum;
    juce::String name { "Level" };
};

/** Makes ModifierKeys::getCurrentModifiersRealtime report the given keys while it lives. */
class ScopedRealtimeModifiers
{
public:
    explicit ScopedRealtimeModifiers (juce::ModifierKeys mods)
        : previous (std::exchange (Peer::getNativeRealtimeModifiers, [mods] { return mods; }))
    {
    }

    ~ScopedRealtimeModifiers() { Peer::getNativeRealtimeModifiers = previous; }

private:
    // The hook is protected; a derived name makes it reachable without a peer.
    struct Peer : juce::ComponentPeer
    {
        using juce::ComponentPeer::getNativeRealtimeModifiers;
    };

    std::function<juce::ModifierKeys()> previous;
};

} // namespace vesk_test
