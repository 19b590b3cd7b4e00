#pragma once

/** Counts the allocation and lock calls the calling thread makes while a Scope is open.

    This executable interposes malloc and its relatives, every form of operator new, and the
    pthread mutex, rwlock, condition variable and semaphore waits. Each forwards to glibc and,
    on a thread inside a Scope, adds to that thread's counts; other threads are never counted.
*/
class AudioThreadProbe
{
public:
    struct Counts
    {
        long allocations = 0;
        long locks = 0;

        /** The first function counted since the last reset, or nullptr. */
        const char* firstCall = nullptr;
    };

    /** Marks the calling thread as inside an audio callback while it lives. Scopes do not nest. */
    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope() noexcept;

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;
    };

    /** What the calling thread did inside Scopes since its last reset. */
    static Counts getCounts() noexcept;

    /** Zeroes the calling thread's counts. */
    static void resetCounts() noexcept;
};

/** Called for every counted call: `break nivoAudioThreadViolation` in gdb gives the backtrace. */
extern "C" void nivoAudioThreadViolation (const char* function) noexcept;
