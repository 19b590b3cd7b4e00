namespace vesk
{

MultiAsyncUpdater::~MultiAsyncUpdater()
{
    cancelPendingUpdate();
}

void MultiAsyncUpdater::callOnMessageThread (std::function<void()> callback)
{
    if (callback == nullptr)
        return;

    const juce::ScopedLock sl (lock);
    queue.push_back (std::move (callback));
    triggerAsyncUpdate();
}

void MultiAsyncUpdater::handleAsyncUpdate()
{
    std::vector<std::function<void()>> batch;

    {
        const juce::ScopedLock sl (lock);
        batch.swap (queue);
    }

    // Without the lock: a callback may post more, which run in the next update.
    for (auto& callback : batch)
        callback();
}

} // namespace vesk
