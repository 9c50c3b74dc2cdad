#pragma once

#include <juce_core/juce_core.h>

#include <pthread.h>

/**
    A recursive mutex with priority inheritance: while the audio thread waits for it, the thread
    that holds it runs at the audio thread's priority, so a preparation on the message thread
    cannot stall the device for longer than the preparation itself.

    Meets the standard Lockable requirements (lock, try_lock, unlock), so std::scoped_lock and
    std::unique_lock work with it.
*/
class RecursivePriorityMutex
{
public:
    RecursivePriorityMutex();
    ~RecursivePriorityMutex();

    /** Blocks until the calling thread holds the mutex; a thread that holds it already may
        lock it again and must unlock it as often. */
    void lock() noexcept;

    /** Takes the mutex when it is free or already held by the calling thread. */
    bool try_lock() noexcept;

    /** Releases one level of ownership. */
    void unlock() noexcept;

private:
    pthread_mutex_t mutex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecursivePriorityMutex)
};
