#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>

/** Queues a call for the message thread. Every form below posts through this one, so they all
    keep one rule: with no message loop, or once it has been told to stop (after which nothing
    more is dispatched), the call is dropped and released at once, on the calling thread. */
inline void postToMessageThread (std::function<void()> call)
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();

    if (manager != nullptr && ! manager->hasStopMessageBeenSent())
        juce::MessageManager::callAsync (std::move (call));
}

/** Queues call (component) for the message thread; dropped when the component is deleted first. */
template <typename ComponentType, typename Call>
void postToMessageThread (juce::Component::SafePointer<ComponentType> component, Call call)
{
    postToMessageThread (std::function<void()> (
        [component = std::move (component), call = std::move (call)]() mutable
        {
            if (component != nullptr)
                call (*component);
        }));
}

template <typename ComponentType, typename Call>
void postToMessageThread (ComponentType* component, Call call)
{
    postToMessageThread (juce::Component::SafePointer<ComponentType> (component), std::move (call));
}

/** For a method that may be called from any thread. On the message thread it returns false and the
    caller goes on; elsewhere it queues call (component) for the message thread (dropped when the
    component is deleted first) and returns true, so the caller returns:

    @code
    if (repostUnlessOnMessageThread (this, [] (auto& self) { self.localeChanged(); }))
        return;
    @endcode

    The first SafePointer to a component creates the record they share: a component that may be
    called on another thread before it has handed one out passes a SafePointer it made earlier.
*/
template <typename ComponentType, typename Call>
bool repostUnlessOnMessageThread (juce::Component::SafePointer<ComponentType> component, Call call)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        return false;

    postToMessageThread (std::move (component), std::move (call));
    return true;
}

template <typename ComponentType, typename Call>
bool repostUnlessOnMessageThread (ComponentType* component, Call call)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        return false;

    postToMessageThread (component, std::move (call));
    return true;
}
