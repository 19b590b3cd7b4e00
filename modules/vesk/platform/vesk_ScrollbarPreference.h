#pragma once

namespace vesk
{

/** True when scroll bars should always be shown; false when the user lets them appear
    only when needed. Falls back to true when the setting cannot be read. Any thread. */
bool readDynamicScrollbarsSetting();

/** Announces the user's scroll-bar preference to its listeners. [message thread] */
class ScrollbarPreference : public juce::DeletedAtShutdown
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void scrollbarPreferenceChanged (bool alwaysShowScrollbars) = 0;
    };

    ScrollbarPreference() = default;
    ~ScrollbarPreference() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Tells every listener. */
    void notify (bool alwaysShowScrollbars);

    JUCE_DECLARE_SINGLETON (ScrollbarPreference, false)

private:
    juce::ListenerList<Listener, juce::Array<Listener*, juce::DummyCriticalSection>> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollbarPreference)
};

} // namespace vesk
