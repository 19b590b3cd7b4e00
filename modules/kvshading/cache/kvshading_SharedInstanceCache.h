namespace kvshading
{

//==============================================================================
/** A weak reference to a process-wide instance, guarded by a spin lock: get() returns the live
    instance or makes a new one, so one lives while anybody holds it. Kept here rather than
    shared with the framework library, which this module must not depend on. Any thread.
*/
template <typename T>
struct SharedInstanceCache
{
    juce::SpinLock lock;
    std::weak_ptr<T> weak;

    /** The live instance, or a new one made under the lock. May allocate. */
    std::shared_ptr<T> get()
    {
        const juce::SpinLock::ScopedLockType scope (lock);

        if (auto live = weak.lock())
            return live;

        std::shared_ptr<T> made (new T());
        weak = made;
        return made;
    }
};

} // namespace kvshading
