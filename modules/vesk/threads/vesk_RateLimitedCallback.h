#pragma once

namespace vesk
{

/** Calls a function on the message thread at most once per interval while requests keep
    coming: the first request after a quiet spell at once, those during the interval as
    one call at its end. */
class RateLimitedCallback : private juce::Timer,
                            private juce::AsyncUpdater
{
public:
    /** An empty callback makes requests do nothing. */
    RateLimitedCallback (std::function<void()> callback, int intervalMs);

    /** Drops a pending request. */
    ~RateLimitedCallback() override;

    /** [any thread] Requests a call; requests before it runs coalesce into one. */
    void trigger();

    /** Sets the spacing of later intervals; a running one is not changed. */
    void setInterval (int ms);

    /** [message thread] Serves a request. */
    void handleAsyncUpdate() override;

    /** [message thread] The end of an interval. */
    void timerCallback() override;

private:
    void call();

    std::function<void()> callback;
    int intervalMs;
    bool pending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateLimitedCallback)
};

} // namespace vesk
