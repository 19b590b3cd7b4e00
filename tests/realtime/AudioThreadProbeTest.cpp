/*
 * Tests the probe itself from both sides: that it notices forbidden calls, and that it stays
 * silent where it should. A table of small functions, each making one known kind of allocation or
 * lock, drives a parameterised test that runs every row inside a Scope and checks which counter
 * moved and, where the row names one, which hook fired first. Two plain tests then check the
 * limits: calls outside a Scope and calls on another thread leave the counts at zero. The counts
 * belong to the calling thread, so each test resets them on the thread it later reads.
 */
#include "AudioThreadProbe.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <semaphore.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <new>
#include <ostream>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Stores the optimiser must keep, so no allocation below is folded away.
void* volatile sink = nullptr;

// Says which counter a row must raise. The test also requires the other counter to stay at exactly
// 0.
enum class Kind
{
    allocation,
    lock
};

struct DeliberateCall
{
    // Also becomes the test's name through callTestName, so two rows must still differ once their
    // punctuation has turned into underscores.
    const char* name;
    Kind kind;

    /** The hook that must see it first; nullptr where the library decides. */
    const char* firstHook;
    // A plain function pointer, so the lambdas in the table cannot capture. All of the body runs
    // inside the Scope, including setup and destructors, so a lock row must not allocate on the
    // way.
    void (*call)();
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the struct's raw bytes.
void PrintTo (const DeliberateCall& c, std::ostream* os) { *os << c.name; }

const DeliberateCall deliberateCalls[] = {
    { "malloc", Kind::allocation, "malloc", [] { sink = std::malloc (24); std::free (sink); } },
    { "calloc", Kind::allocation, "calloc", [] { sink = std::calloc (3, 8); std::free (sink); } },
    { "realloc", Kind::allocation, "realloc", [] {
          // Read through a volatile so realloc (nullptr, n) is not turned into malloc (n).
          void* volatile nothingYet = nullptr;
          sink = std::realloc (nothingYet, 24);
          std::free (sink);
      } },
    { "aligned_alloc", Kind::allocation, "aligned_alloc", [] { sink = aligned_alloc (64, 128); std::free (sink); } },
    { "memalign", Kind::allocation, "memalign", [] { sink = memalign (64, 24); std::free (sink); } },
    { "posix_memalign", Kind::allocation, "posix_memalign", [] {
          void* block = nullptr;
          // Failure is reported by the return value. block starts as null, so the free below is
          // valid on both paths.
          if (posix_memalign (&block, 64, 24) == 0)
              sink = block;
          std::free (block);
      } },
    { "new", Kind::allocation, "operator new", [] { sink = ::operator new (24); ::operator delete (sink); } },
    { "new[]", Kind::allocation, "operator new[]", [] { sink = ::operator new[] (24); ::operator delete[] (sink); } },
    { "new nothrow", Kind::allocation, "operator new (nothrow)", [] {
          sink = ::operator new (24, std::nothrow);
          ::operator delete (sink, std::nothrow);
      } },
    { "new[] nothrow", Kind::allocation, "operator new[] (nothrow)", [] {
          sink = ::operator new[] (24, std::nothrow);
          ::operator delete[] (sink, std::nothrow);
      } },
    { "new aligned", Kind::allocation, "operator new (aligned)", [] {
          sink = ::operator new (24, std::align_val_t (64));
          ::operator delete (sink, std::align_val_t (64));
      } },
    { "new[] aligned", Kind::allocation, "operator new[] (aligned)", [] {
          sink = ::operator new[] (24, std::align_val_t (64));
          ::operator delete[] (sink, std::align_val_t (64));
      } },
    { "new aligned nothrow", Kind::allocation, "operator new (aligned, nothrow)", [] {
          sink = ::operator new (24, std::align_val_t (64), std::nothrow);
          ::operator delete (sink, std::align_val_t (64), std::nothrow);
      } },
    { "new[] aligned nothrow", Kind::allocation, "operator new[] (aligned, nothrow)", [] {
          sink = ::operator new[] (24, std::align_val_t (64), std::nothrow);
          ::operator delete[] (sink, std::align_val_t (64), std::nothrow);
      } },
    // What audio code really writes.
    { "std::vector growth", Kind::allocation, nullptr, [] {
          // An empty vector owns no storage, so it is push_back that allocates. sink keeps only
          // the address, which dangles once the lambda returns and must not be read through.
          std::vector<float> v;
          v.push_back (1.0f);
          sink = v.data();
      } },
    { "std::string", Kind::allocation, nullptr, [] {
          // 100 characters do not fit the string's internal buffer, which forces a heap block.
          std::string s (100, 'x');
          sink = s.data();
      } },
    { "juce::String", Kind::allocation, nullptr, [] {
          juce::String s ("a string too long for any small-string buffer");
          sink = const_cast<char*> (s.toRawUTF8());
      } },
    { "juce::HeapBlock", Kind::allocation, nullptr, [] {
          juce::HeapBlock<float> block (64);
          sink = block.get();
      } },

    { "std::mutex lock", Kind::lock, "pthread_mutex_lock", [] {
          // Nobody competes for this mutex. It must be counted all the same, because the probe
          // counts lock calls and not the time spent waiting.
          std::mutex m;
          std::lock_guard<std::mutex> guard (m);
      } },
    { "std::mutex try_lock", Kind::lock, "pthread_mutex_trylock", [] {
          std::mutex m;
          if (m.try_lock())
              m.unlock();
      } },
    { "std::timed_mutex try_lock_for", Kind::lock, nullptr, [] {
          std::timed_mutex m;
          if (m.try_lock_for (std::chrono::milliseconds (1)))
              m.unlock();
      } },
    { "std::shared_mutex lock", Kind::lock, "pthread_rwlock_wrlock", [] {
          std::shared_mutex m;
          std::unique_lock<std::shared_mutex> guard (m);
      } },
    { "std::shared_mutex lock_shared", Kind::lock, "pthread_rwlock_rdlock", [] {
          std::shared_mutex m;
          std::shared_lock<std::shared_mutex> guard (m);
      } },
    { "std::shared_mutex try_lock", Kind::lock, "pthread_rwlock_trywrlock", [] {
          std::shared_mutex m;
          if (m.try_lock())
              m.unlock();
      } },
    { "std::shared_mutex try_lock_shared", Kind::lock, "pthread_rwlock_tryrdlock", [] {
          std::shared_mutex m;
          if (m.try_lock_shared())
              m.unlock_shared();
      } },
    { "std::condition_variable wait_for", Kind::lock, nullptr, [] {
          std::mutex m;
          std::condition_variable cv;
          std::unique_lock<std::mutex> guard (m);
          // Nothing notifies the variable, so the timeout is what ends this wait and keeps the
          // test from hanging.
          cv.wait_for (guard, std::chrono::microseconds (1));
      } },
    { "sem_wait", Kind::lock, "sem_wait", [] {
          sem_t s;
          // The initial value of 1 lets sem_wait take the semaphore at once; with 0 it would block
          // forever.
          sem_init (&s, 0, 1);
          sem_wait (&s);
          sem_destroy (&s);
      } },
    { "sem_trywait", Kind::lock, "sem_trywait", [] {
          sem_t s;
          sem_init (&s, 0, 1);
          sem_trywait (&s);
          sem_destroy (&s);
      } },
    { "juce::CriticalSection", Kind::lock, "pthread_mutex_lock", [] {
          juce::CriticalSection section;
          const juce::ScopedLock lock (section);
      } },
    { "juce::WaitableEvent wait", Kind::lock, nullptr, [] {
          juce::WaitableEvent event;
          // The event is never signalled, so the wait gives up after 1 ms.
          event.wait (1);
      } },
};

//==============================================================================
class AudioThreadProbeDetects : public ::testing::TestWithParam<DeliberateCall>
{
};

TEST_P (AudioThreadProbeDetects, CallInsideScope)
{
    const auto& c = GetParam();

    AudioThreadProbe::resetCounts();
    {
        const AudioThreadProbe::Scope scope;
        c.call();
    }
    // Read after the Scope has closed, so whatever the expectation macros allocate cannot reach
    // the counts.
    const auto counts = AudioThreadProbe::getCounts();

    if (c.kind == Kind::allocation)
    {
        // A lower bound, since one library operation may make several counted calls. The zero
        // check on the other counter is exact and catches a hook that reports the wrong kind.
        EXPECT_GE (counts.allocations, 1);
        EXPECT_EQ (counts.locks, 0);
    }
    else
    {
        EXPECT_GE (counts.locks, 1);
        EXPECT_EQ (counts.allocations, 0);
    }

    ASSERT_NE (counts.firstCall, nullptr);

    if (c.firstHook != nullptr)
    {
        // Compares the characters, since equal names may be stored at different addresses.
        EXPECT_STREQ (counts.firstCall, c.firstHook);
    }
}

// Builds a name from the characters GoogleTest accepts: "new[] nothrow" becomes "new___nothrow",
// while "new nothrow" becomes "new_nothrow". The cast to unsigned char is needed because isalnum
// is undefined for negative values other than EOF.
std::string callTestName (const ::testing::TestParamInfo<DeliberateCall>& call)
{
    std::string name;

    for (const char* p = call.param.name; *p != 0; ++p)
        name += std::isalnum ((unsigned char) *p) ? *p : '_';

    return name;
}

INSTANTIATE_TEST_SUITE_P (Calls, AudioThreadProbeDetects, ::testing::ValuesIn (deliberateCalls), callTestName);

//==============================================================================
TEST (AudioThreadProbe, CountsNothingOutsideAScope)
{
    AudioThreadProbe::resetCounts();
    sink = std::malloc (24);
    std::free (sink);

    {
        // An empty Scope between the two groups of calls: opening and closing it must count
        // nothing, and the mutex calls after it show that counting really ends with it.
        const AudioThreadProbe::Scope scope;
    }

    std::mutex m;
    m.lock();
    m.unlock();

    const auto counts = AudioThreadProbe::getCounts();
    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.locks, 0);
    EXPECT_EQ (counts.firstCall, nullptr);
}

// Uses stage as a handshake. 1 means this thread is inside its Scope, 2 means the other thread has
// finished allocating and locking, so those calls are certain to happen while the Scope is open.
TEST (AudioThreadProbe, CountsOnlyTheThreadInsideTheScope)
{
    // The message thread allocating while the audio thread is in its callback is fine.
    std::atomic<int> stage { 0 };
    // Starts at -1 so that the final check for 0 passes only if the other thread really stored its
    // result.
    std::atomic<long> otherThreadAllocations { -1 };

    std::thread other ([&] {
        while (stage.load() != 1)
            std::this_thread::yield();

        // Resets the other thread's own counts; the main thread's are untouched.
        AudioThreadProbe::resetCounts();
        std::vector<float> v (1000);
        std::mutex m;
        m.lock();
        m.unlock();
        sink = v.data();
        // Must be stored before stage becomes 2, the signal that lets the main thread leave its
        // Scope.
        otherThreadAllocations = AudioThreadProbe::getCounts().allocations + AudioThreadProbe::getCounts().locks;
        stage = 2;
    });

    AudioThreadProbe::resetCounts();
    {
        const AudioThreadProbe::Scope scope;
        stage = 1;

        // Spins instead of waiting on a condition variable, because such a wait would itself be
        // counted in this Scope.
        while (stage.load() != 2)
            std::this_thread::yield();
    }

    other.join();

    const auto counts = AudioThreadProbe::getCounts();
    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.locks, 0);
    EXPECT_EQ (otherThreadAllocations.load(), 0);
}
} // namespace
