#include "services/TaskManager.h"

#include "services/AuthTaskDispatcher.h"
#include "services/NetworkTaskDispatcher.h"
#include "services/OneShotJobs.h"

TaskManager& TaskManager::getInstance()
{
    static TaskManager instance;
    return instance;
}

TaskManager::TaskManager()
{
    authDispatcher = std::make_unique<AuthTaskDispatcher>();
    networkDispatcher = std::make_unique<NetworkTaskDispatcher>();
}

TaskManager::~TaskManager() = default;

TaskDispatcher* TaskManager::getAuthDispatcher()
{
    const juce::ScopedLock sl (lock);

    if (authDispatcher == nullptr || isShutDown)
        reinitialize();

    return authDispatcher.get();
}

TaskDispatcher* TaskManager::getNetworkDispatcher()
{
    const juce::ScopedLock sl (lock);

    if (networkDispatcher == nullptr || isShutDown)
        reinitialize();

    return networkDispatcher.get();
}

void TaskManager::reinitialize()
{
    isShutDown = false;

    if (authDispatcher == nullptr)
        authDispatcher = std::make_unique<AuthTaskDispatcher>();

    if (networkDispatcher == nullptr)
        networkDispatcher = std::make_unique<NetworkTaskDispatcher>();
}

void TaskManager::addUser()
{
    const juce::ScopedLock sl (lock);

    ++userCount;

    if (isShutDown)
        reinitialize();
}

void TaskManager::removeUser()
{
    {
        const juce::ScopedLock sl (lock);

        const auto previousCount = userCount;
        userCount = previousCount - 1;

        if (previousCount > 1)
            return;

        userCount = 0;

        if (isShutDown)
            return;

        isShutDown = true;

        // Cancelling interrupts running tasks too, so a request blocked on the network ends
        // instead of holding up the caller (the message thread) until its timeout.
        if (networkDispatcher != nullptr)
        {
            networkDispatcher->cancelAllTasks();
            networkDispatcher.reset();
        }

        if (authDispatcher != nullptr)
        {
            authDispatcher->cancelAllTasks();
            authDispatcher.reset();
        }
    }

    // The one-shot jobs (recolouring, wave builds, downloads) run code of this module too: the
    // host may unload it once the last processor is gone, so they end here as well. Outside the
    // lock, since a job may ask the manager for a pool while it winds down.
    OneShotJobs::getInstance().stopAll();
}

int TaskManager::getUserCount() const
{
    const juce::ScopedLock sl (lock);
    return userCount;
}

bool TaskManager::hasShutDown() const
{
    const juce::ScopedLock sl (lock);
    return isShutDown;
}

bool TaskManager::hasDispatchers() const
{
    const juce::ScopedLock sl (lock);
    return authDispatcher != nullptr && networkDispatcher != nullptr;
}
