/*
 * Replaces the C allocation functions, the pthread and semaphore waiting functions and operator
 * new with hooks that record a call when the current thread is inside an AudioThreadProbe::Scope,
 * then forward it to glibc. The Scope sets a thread-local flag; the hooks test it and update
 * thread-local counts, so other threads are neither recorded nor disturbed. Allocations forward to
 * __libc_ entry points, locks to a table of pointers filled by dlsym. A test should reset the
 * counts, open a Scope around the code of interest and read the counts on that same thread.
 */
#include "AudioThreadProbe.h"

#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <semaphore.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

// glibc's own allocator entry points: forwarding to them needs no dlsym, which may itself
// allocate and would recurse into these hooks.
extern "C"
{
void* __libc_malloc (size_t size) noexcept;
void* __libc_calloc (size_t count, size_t size) noexcept;
void* __libc_realloc (void* block, size_t size) noexcept;
void* __libc_memalign (size_t alignment, size_t size) noexcept;
void* __libc_valloc (size_t size) noexcept;
void* __libc_pvalloc (size_t size) noexcept;
}

namespace
{
// Constant-initialised: reading them never allocates, even on a thread's first access.
thread_local bool inAudioCallback = false;
// One tally per thread, kept across Scopes until resetCounts, so two Scopes in a row add up.
thread_local AudioThreadProbe::Counts counts;

// Called by each allocation hook before it forwards, so a request that then fails is counted as
// well. Nothing in here may allocate, or it would enter the hooks again.
void noteAllocation (const char* function) noexcept
{
    if (! inAudioCallback)
        return;

    ++counts.allocations;

    // Shared with noteLock, so it names the earliest violation of either kind: a malloc followed
    // by a mutex lock leaves "malloc" here with one count each. The pointer is kept as it is,
    // which suits the string literals the hooks pass.
    if (counts.firstCall == nullptr)
        counts.firstCall = function;

    nivoAudioThreadViolation (function);
}

// The lock counterpart of noteAllocation. It counts the attempt, whether or not the call would
// have waited, so an uncontended lock and a failed trylock both count.
void noteLock (const char* function) noexcept
{
    if (! inAudioCallback)
        return;

    ++counts.locks;

    if (counts.firstCall == nullptr)
        counts.firstCall = function;

    nivoAudioThreadViolation (function);
}

//==============================================================================
// The real locking functions have no __libc_ form; they are looked up once, before main,
// so a first call inside a Scope does not run dlsym.
struct RealLockFunctions
{
    int (*mutexLock) (pthread_mutex_t*);
    int (*mutexTrylock) (pthread_mutex_t*);
    int (*mutexTimedlock) (pthread_mutex_t*, const timespec*);
    int (*mutexClocklock) (pthread_mutex_t*, clockid_t, const timespec*);
    int (*rwlockRdlock) (pthread_rwlock_t*);
    int (*rwlockWrlock) (pthread_rwlock_t*);
    int (*rwlockTryrdlock) (pthread_rwlock_t*);
    int (*rwlockTrywrlock) (pthread_rwlock_t*);
    int (*rwlockTimedrdlock) (pthread_rwlock_t*, const timespec*);
    int (*rwlockTimedwrlock) (pthread_rwlock_t*, const timespec*);
    int (*rwlockClockrdlock) (pthread_rwlock_t*, clockid_t, const timespec*);
    int (*rwlockClockwrlock) (pthread_rwlock_t*, clockid_t, const timespec*);
    int (*condWait) (pthread_cond_t*, pthread_mutex_t*);
    int (*condTimedwait) (pthread_cond_t*, pthread_mutex_t*, const timespec*);
    int (*condClockwait) (pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*);
    int (*semWait) (sem_t*);
    int (*semTrywait) (sem_t*);
    int (*semTimedwait) (sem_t*, const timespec*);
    int (*semClockwait) (sem_t*, clockid_t, const timespec*);
};

// Zero-initialised without running any code, so a hook called during early start-up finds a valid,
// empty table.
RealLockFunctions real {};
bool realResolved = false;

// RTLD_NEXT searches the objects after this one, which skips the hook of the same name. An
// ordinary lookup could return the hook itself, and forwarding to it would never end.
template <typename Function>
void resolve (Function& function, const char* name) noexcept
{
    // dlsym without a version gives the default one (pthread_cond_wait@@GLIBC_2.3.2, not the
    // old ABI's).
    function = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));

    // Stops at once when a function is not found, rather than leaving a null pointer for a hook to
    // call later.
    if (function == nullptr)
        std::abort();
}

// The pointer type comes from the field and the cast accepts anything, so the compiler cannot
// notice a field paired with the wrong name. A new hook needs a field, a line here and a
// forwarding function that agree.
void resolveRealLockFunctions() noexcept
{
    resolve (real.mutexLock, "pthread_mutex_lock");
    resolve (real.mutexTrylock, "pthread_mutex_trylock");
    resolve (real.mutexTimedlock, "pthread_mutex_timedlock");
    resolve (real.mutexClocklock, "pthread_mutex_clocklock");
    resolve (real.rwlockRdlock, "pthread_rwlock_rdlock");
    resolve (real.rwlockWrlock, "pthread_rwlock_wrlock");
    resolve (real.rwlockTryrdlock, "pthread_rwlock_tryrdlock");
    resolve (real.rwlockTrywrlock, "pthread_rwlock_trywrlock");
    resolve (real.rwlockTimedrdlock, "pthread_rwlock_timedrdlock");
    resolve (real.rwlockTimedwrlock, "pthread_rwlock_timedwrlock");
    resolve (real.rwlockClockrdlock, "pthread_rwlock_clockrdlock");
    resolve (real.rwlockClockwrlock, "pthread_rwlock_clockwrlock");
    resolve (real.condWait, "pthread_cond_wait");
    resolve (real.condTimedwait, "pthread_cond_timedwait");
    resolve (real.condClockwait, "pthread_cond_clockwait");
    resolve (real.semWait, "sem_wait");
    resolve (real.semTrywait, "sem_trywait");
    resolve (real.semTimedwait, "sem_timedwait");
    resolve (real.semClockwait, "sem_clockwait");
    realResolved = true;
}

// Libraries' initialisers may lock before this runs; the hooks resolve on demand then.
__attribute__ ((constructor (101))) void resolveAtStartup()
{
    // Priority 101 is the earliest one not reserved for the implementation, so this precedes
    // ordinary static initialisers in the same binary. The table is already full if a hook was
    // reached sooner.
    if (! realResolved)
        resolveRealLockFunctions();
}

const RealLockFunctions& getReal() noexcept
{
    if (! realResolved)
        resolveRealLockFunctions();

    return real;
}

//==============================================================================
bool isValidAlignment (std::size_t alignment) noexcept
{
    // A power of two has a single bit set, so 16 & 15 is 0 while 24 & 23 is 16. Zero would pass
    // the bit test and is excluded separately.
    return alignment != 0 && (alignment & (alignment - 1)) == 0;
}

// Shared body of the operator new overloads; alignment 0 asks for malloc's default. It uses the
// __libc_ functions and not the hooked malloc, so one new expression is noted once, under its own
// name.
void* allocateOrThrow (std::size_t size, std::size_t alignment)
{
    // operator new must return a non-null pointer even for size 0, whereas malloc (0) is allowed
    // to return null, which the loop would take for failure.
    if (size == 0)
        size = 1;

    for (;;)
    {
        auto* block = alignment == 0 ? __libc_malloc (size) : __libc_memalign (alignment, size);

        if (block != nullptr)
            return block;

        // A new-handler may free some memory, install another handler or throw. If it returns, the
        // allocation is tried again, and the handler is fetched afresh each time round.
        if (auto handler = std::get_new_handler())
            handler();
        else
            throw std::bad_alloc();
    }
}

void* allocateOrNull (std::size_t size, std::size_t alignment) noexcept
{
    // Catches whatever a new-handler throws as well as bad_alloc, since an exception leaving a
    // noexcept function would end the program.
    try
    {
        return allocateOrThrow (size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace

//==============================================================================
AudioThreadProbe::Scope::Scope() noexcept { inAudioCallback = true; }
// Clears the flag instead of restoring an earlier value, so Scopes are not for nesting: the end of
// an inner one also stops recording for the rest of the outer one.
AudioThreadProbe::Scope::~Scope() noexcept { inAudioCallback = false; }

AudioThreadProbe::Counts AudioThreadProbe::getCounts() noexcept { return counts; }
// Clears only the calling thread's tally and leaves the Scope flag as it is.
void AudioThreadProbe::resetCounts() noexcept { counts = {}; }

extern "C" __attribute__ ((noinline)) void nivoAudioThreadViolation (const char* function) noexcept
{
    // Kept as a real call so a breakpoint here always triggers.
    asm volatile ("" : : "r"(function) : "memory");
}

//==============================================================================
// Allocation functions. free is left alone: releasing memory is not what these tests look for.
extern "C"
{
// The block comes from glibc's own heap, as with every hook below, so the untouched free can
// release it.
void* malloc (size_t size) noexcept
{
    noteAllocation ("malloc");
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size) noexcept
{
    noteAllocation ("calloc");
    return __libc_calloc (count, size);
}

void* realloc (void* block, size_t size) noexcept
{
    // Counted even when the block could be shrunk or grown in place, because the caller cannot
    // rely on that.
    noteAllocation ("realloc");
    return __libc_realloc (block, size);
}

void* reallocarray (void* block, size_t count, size_t size) noexcept
{
    noteAllocation ("reallocarray");

    // Dividing avoids the overflow that count * size could cause, and the test for size 0 guards
    // the division. With size 16, any count above SIZE_MAX / 16 is refused; the old block then
    // stays valid and still belongs to the caller.
    if (size != 0 && count > SIZE_MAX / size)
    {
        errno = ENOMEM;
        return nullptr;
    }

    return __libc_realloc (block, count * size);
}

void* aligned_alloc (size_t alignment, size_t size) noexcept
{
    noteAllocation ("aligned_alloc");
    return __libc_memalign (alignment, size);
}

void* memalign (size_t alignment, size_t size) noexcept
{
    noteAllocation ("memalign");
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size) noexcept
{
    noteAllocation ("posix_memalign");

    // The alignment must be a power of two and a multiple of the pointer size. With 8-byte
    // pointers, 16 passes, 4 fails the second test and 24 fails the first. Errors are returned,
    // not put in errno, and *result is left unchanged.
    if (! isValidAlignment (alignment) || alignment % sizeof (void*) != 0)
        return EINVAL;

    auto* block = __libc_memalign (alignment, size);

    if (block == nullptr)
        return ENOMEM;

    *result = block;
    return 0;
}

void* valloc (size_t size) noexcept
{
    noteAllocation ("valloc");
    return __libc_valloc (size);
}

void* pvalloc (size_t size) noexcept
{
    noteAllocation ("pvalloc");
    return __libc_pvalloc (size);
}

//==============================================================================
int pthread_mutex_lock (pthread_mutex_t* m) noexcept
{
    // Noted before forwarding, so a lock that then waits for long, or for ever, has already been
    // recorded.
    noteLock ("pthread_mutex_lock");
    return getReal().mutexLock (m);
}

int pthread_mutex_trylock (pthread_mutex_t* m) noexcept
{
    // Counted like a blocking lock although it returns at once.
    noteLock ("pthread_mutex_trylock");
    return getReal().mutexTrylock (m);
}

int pthread_mutex_timedlock (pthread_mutex_t* m, const timespec* t) noexcept
{
    noteLock ("pthread_mutex_timedlock");
    return getReal().mutexTimedlock (m, t);
}

int pthread_mutex_clocklock (pthread_mutex_t* m, clockid_t c, const timespec* t) noexcept
{
    noteLock ("pthread_mutex_clocklock");
    return getReal().mutexClocklock (m, c, t);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l) noexcept
{
    noteLock ("pthread_rwlock_rdlock");
    return getReal().rwlockRdlock (l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l) noexcept
{
    noteLock ("pthread_rwlock_wrlock");
    return getReal().rwlockWrlock (l);
}

int pthread_rwlock_tryrdlock (pthread_rwlock_t* l) noexcept
{
    noteLock ("pthread_rwlock_tryrdlock");
    return getReal().rwlockTryrdlock (l);
}

int pthread_rwlock_trywrlock (pthread_rwlock_t* l) noexcept
{
    noteLock ("pthread_rwlock_trywrlock");
    return getReal().rwlockTrywrlock (l);
}

int pthread_rwlock_timedrdlock (pthread_rwlock_t* l, const timespec* t) noexcept
{
    noteLock ("pthread_rwlock_timedrdlock");
    return getReal().rwlockTimedrdlock (l, t);
}

int pthread_rwlock_timedwrlock (pthread_rwlock_t* l, const timespec* t) noexcept
{
    noteLock ("pthread_rwlock_timedwrlock");
    return getReal().rwlockTimedwrlock (l, t);
}

int pthread_rwlock_clockrdlock (pthread_rwlock_t* l, clockid_t c, const timespec* t) noexcept
{
    noteLock ("pthread_rwlock_clockrdlock");
    return getReal().rwlockClockrdlock (l, c, t);
}

int pthread_rwlock_clockwrlock (pthread_rwlock_t* l, clockid_t c, const timespec* t) noexcept
{
    noteLock ("pthread_rwlock_clockwrlock");
    return getReal().rwlockClockwrlock (l, c, t);
}

// Not noexcept, unlike the mutex hooks: this is a cancellation point, and glibc cancels a thread
// by unwinding its stack, which a noexcept function would turn into termination. The other
// condition waits and the blocking semaphore waits follow the same rule.
int pthread_cond_wait (pthread_cond_t* cv, pthread_mutex_t* m)
{
    noteLock ("pthread_cond_wait");
    return getReal().condWait (cv, m);
}

int pthread_cond_timedwait (pthread_cond_t* cv, pthread_mutex_t* m, const timespec* t)
{
    noteLock ("pthread_cond_timedwait");
    return getReal().condTimedwait (cv, m, t);
}

int pthread_cond_clockwait (pthread_cond_t* cv, pthread_mutex_t* m, clockid_t c, const timespec* t)
{
    noteLock ("pthread_cond_clockwait");
    return getReal().condClockwait (cv, m, c, t);
}

int sem_wait (sem_t* s)
{
    noteLock ("sem_wait");
    return getReal().semWait (s);
}

int sem_trywait (sem_t* s) noexcept
{
    noteLock ("sem_trywait");
    return getReal().semTrywait (s);
}

int sem_timedwait (sem_t* s, const timespec* t)
{
    noteLock ("sem_timedwait");
    return getReal().semTimedwait (s, t);
}

int sem_clockwait (sem_t* s, clockid_t c, const timespec* t)
{
    noteLock ("sem_clockwait");
    return getReal().semClockwait (s, c, t);
}
} // extern "C"

//==============================================================================
// Every replaceable operator new. The deletes are replaced with them so each pair matches.
void* operator new (std::size_t size)
{
    noteAllocation ("operator new");
    return allocateOrThrow (size, 0);
}

void* operator new[] (std::size_t size)
{
    noteAllocation ("operator new[]");
    return allocateOrThrow (size, 0);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation ("operator new (nothrow)");
    return allocateOrNull (size, 0);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation ("operator new[] (nothrow)");
    return allocateOrNull (size, 0);
}

// The compiler picks the aligned overloads for types stricter than the default new alignment; an
// alignas (64) type, for example, arrives here with alignment 64.
void* operator new (std::size_t size, std::align_val_t alignment)
{
    noteAllocation ("operator new (aligned)");
    return allocateOrThrow (size, static_cast<std::size_t> (alignment));
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    noteAllocation ("operator new[] (aligned)");
    return allocateOrThrow (size, static_cast<std::size_t> (alignment));
}

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    noteAllocation ("operator new (aligned, nothrow)");
    return allocateOrNull (size, static_cast<std::size_t> (alignment));
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    noteAllocation ("operator new[] (aligned, nothrow)");
    return allocateOrNull (size, static_cast<std::size_t> (alignment));
}

// All the deletes can share free, because glibc's free accepts blocks from both malloc and
// memalign. The size and alignment arguments are therefore not needed.
void operator delete (void* block) noexcept { std::free (block); }
void operator delete[] (void* block) noexcept { std::free (block); }
void operator delete (void* block, std::size_t) noexcept { std::free (block); }
void operator delete[] (void* block, std::size_t) noexcept { std::free (block); }
// The nothrow forms are called when a constructor throws after a nothrow new has already obtained
// the memory.
void operator delete (void* block, const std::nothrow_t&) noexcept { std::free (block); }
void operator delete[] (void* block, const std::nothrow_t&) noexcept { std::free (block); }
void operator delete (void* block, std::align_val_t) noexcept { std::free (block); }
void operator delete[] (void* block, std::align_val_t) noexcept { std::free (block); }
void operator delete (void* block, std::size_t, std::align_val_t) noexcept { std::free (block); }
void operator delete[] (void* block, std::size_t, std::align_val_t) noexcept { std::free (block); }
void operator delete (void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free (block); }
void operator delete[] (void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free (block); }
