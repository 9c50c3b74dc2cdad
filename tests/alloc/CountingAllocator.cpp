/*
 * Replaces the C heap functions and wraps four pthread lock calls so that a test can learn how
 * often its own thread allocates or locks. Every replacement except free first bumps a
 * thread-local counter, provided counting is on for the calling thread, and then forwards to the
 * real function. ScopedCount switches the counting on and off and reads the counters.
 */
#include "CountingAllocator.h"

#include <pthread.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

// glibc's own allocator entry points, under names that our replacements can forward to.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);
extern "C" void __libc_free (void*);

// The linker turns every statically linked call of the wrapped functions into a call of
// __wrap_<name>, and __real_<name> into the original.
extern "C" int __real_pthread_mutex_lock (pthread_mutex_t*);
extern "C" int __real_pthread_mutex_trylock (pthread_mutex_t*);
extern "C" int __real_pthread_rwlock_rdlock (pthread_rwlock_t*);
extern "C" int __real_pthread_rwlock_wrlock (pthread_rwlock_t*);

namespace
{
// Plain thread-locals without constructors: reading them never allocates.
thread_local bool countingThisThread = false;
// Both counters record calls, not successes: they go up before the real function runs, so a malloc
// that returns null still counts.
thread_local std::int64_t allocationCount = 0;
thread_local std::int64_t lockCount = 0;

inline void countAllocation() noexcept
{
    if (countingThisThread)
        ++allocationCount;
}

inline void countLock() noexcept
{
    if (countingThisThread)
        ++lockCount;
}
} // namespace

extern "C"
{
    void* malloc (size_t size) noexcept
    {
        countAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size) noexcept
    {
        countAllocation();
        return __libc_calloc (count, size);
    }

    // Counts as one allocation per call, even if the block is resized in place.
    void* realloc (void* pointer, size_t size) noexcept
    {
        countAllocation();
        return __libc_realloc (pointer, size);
    }

    // Not counted, so a thread that only releases memory shows zero allocations.
    void free (void* pointer) noexcept
    {
        __libc_free (pointer);
    }

    void* memalign (size_t alignment, size_t size) noexcept
    {
        countAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size) noexcept
    {
        countAllocation();
        return __libc_memalign (alignment, size);
    }

    // On failure the error is the return value and *result is left untouched.
    int posix_memalign (void** result, size_t alignment, size_t size) noexcept
    {
        countAllocation();
        void* pointer = __libc_memalign (alignment, size);
        if (pointer == nullptr)
            return ENOMEM;
        *result = pointer;
        return 0;
    }

    int __wrap_pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        countLock();
        return __real_pthread_mutex_lock (mutex);
    }

    // Counts the attempt, whether or not the mutex was obtained.
    int __wrap_pthread_mutex_trylock (pthread_mutex_t* mutex)
    {
        countLock();
        return __real_pthread_mutex_trylock (mutex);
    }

    int __wrap_pthread_rwlock_rdlock (pthread_rwlock_t* lock)
    {
        countLock();
        return __real_pthread_rwlock_rdlock (lock);
    }

    int __wrap_pthread_rwlock_wrlock (pthread_rwlock_t* lock)
    {
        countLock();
        return __real_pthread_rwlock_wrlock (lock);
    }
}

namespace CountingAllocator
{
// A nested scope would zero the outer one's figures here, and its destructor would end the
// counting for both.
ScopedCount::ScopedCount() noexcept
{
    allocationCount = 0;
    lockCount = 0;
    countingThisThread = true;
}

ScopedCount::~ScopedCount() noexcept
{
    countingThisThread = false;
}

// Reads the calling thread's counters, so call it on the thread that opened the scope.
Counts ScopedCount::getCounts() const noexcept
{
    return { allocationCount, lockCount };
}
} // namespace CountingAllocator
