#pragma once

#include <utility>

/** Calls a copy of the callback when it is set, so that the callback may clear or replace itself, or
    delete its owner, while it runs. */
template <typename Callback, typename... Args>
void callCopy (const Callback& callback, Args&&... args)
{
    if (callback)
    {
        auto copy = callback;
        copy (std::forward<Args> (args)...);
    }
}
