#pragma once

#include "services/TaskDispatcher.h"

#include <cstdint>
#include <memory>

/** The process-wide owner of the two worker pools. Every processor counts itself as a user; the
    last user to leave shuts both pools down, and the next user or request brings them back. */
class TaskManager
{
public:
    /** The singleton; the first call creates both dispatchers. */
    static TaskManager& getInstance();

    /** The auth pool, re-created first when it is missing or the manager has been shut down.
        Queue on it after this call returns (the manager's lock is not held then). */
    TaskDispatcher* getAuthDispatcher();

    /** The network pool, re-created like the auth pool when needed. */
    TaskDispatcher* getNetworkDispatcher();

    /** Registers one user (a processor); revives the pools after a shutdown. */
    void addUser();

    /** Deregisters one user; the last one cancels what is queued, shuts both pools down and
        stops and joins every one-shot job (OneShotJobs). */
    void removeUser();

    /** Same as addUser(). */
    void acquire() { addUser(); }

    /** Same as removeUser(). */
    void release() { removeUser(); }

    /** The number of registered users. */
    int getUserCount() const;

    /** True between the last user's deregistration and the next revival. */
    bool hasShutDown() const;

    /** True while both dispatchers exist. */
    bool hasDispatchers() const;

private:
    TaskManager();
    ~TaskManager();

    /** Clears the shut-down state and creates whichever dispatcher is missing. Callers hold the lock. */
    void reinitialize();

    std::unique_ptr<TaskDispatcher> authDispatcher;
    std::unique_ptr<TaskDispatcher> networkDispatcher;
    bool isShutDown = false;
    std::int32_t userCount = 0;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TaskManager)
};
