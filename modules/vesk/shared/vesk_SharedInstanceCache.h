#pragma once

namespace vesk
{

//==============================================================================
/** A weak reference to a process-wide instance, guarded by a spin lock. get() returns the
    live instance or makes a new one under the lock, so exactly one lives while anybody
    holds it and the next request after the last holder let go builds a fresh one.
    Kept as a function-local static inside an inline getter, one record per type.
    Any thread; the instance itself may not be.
*/
template <typename T>
struct SharedInstanceCache
{
    juce::SpinLock lock;
    std::weak_ptr<T> weak;

    /** The live instance, or one made by make() (which returns a std::shared_ptr<T>). */
    template <typename Make>
    std::shared_ptr<T> get (Make&& make)
    {
        const juce::SpinLock::ScopedLockType scope (lock);

        if (auto live = weak.lock())
            return live;

        std::shared_ptr<T> made (make());
        weak = made;
        return made;
    }

    /** The live instance, or a default-constructed one. */
    std::shared_ptr<T> get()
    {
        // A separate control block, so the object's memory goes with its last holder.
        return get ([] { return std::shared_ptr<T> (new T()); });
    }
};

} // namespace vesk
