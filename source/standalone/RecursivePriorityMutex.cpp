/*
 * Wraps a pthread mutex that its owning thread may lock repeatedly, with priority inheritance
 * where the platform grants it.
 */
#include "standalone/RecursivePriorityMutex.h"

RecursivePriorityMutex::RecursivePriorityMutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init (&attributes);
    pthread_mutexattr_settype (&attributes, PTHREAD_MUTEX_RECURSIVE);

    // Priority inheritance is optional in POSIX; a plain recursive mutex is the fallback.
    if (pthread_mutexattr_setprotocol (&attributes, PTHREAD_PRIO_INHERIT) != 0)
        pthread_mutexattr_setprotocol (&attributes, PTHREAD_PRIO_NONE);

    // Initialisation can still reject a protocol that the attributes accepted, so the second
    // attempt asks for none.
    if (pthread_mutex_init (&mutex, &attributes) != 0)
    {
        pthread_mutexattr_setprotocol (&attributes, PTHREAD_PRIO_NONE);
        pthread_mutex_init (&mutex, &attributes);
    }

    pthread_mutexattr_destroy (&attributes);
}

RecursivePriorityMutex::~RecursivePriorityMutex()
{
    pthread_mutex_destroy (&mutex);
}

void RecursivePriorityMutex::lock() noexcept
{
    pthread_mutex_lock (&mutex);
}

bool RecursivePriorityMutex::try_lock() noexcept
{
    // A busy mutex and an error both give false; each success needs its own unlock().
    return pthread_mutex_trylock (&mutex) == 0;
}

void RecursivePriorityMutex::unlock() noexcept
{
    pthread_mutex_unlock (&mutex);
}
