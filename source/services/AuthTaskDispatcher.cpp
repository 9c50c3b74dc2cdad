/*
 * Fixes the task pool's name and its size of two threads.
 */
#include "services/AuthTaskDispatcher.h"

namespace
{
constexpr int AUTH_THREAD_COUNT = 2;
}

AuthTaskDispatcher::AuthTaskDispatcher()
    : TaskDispatcher ("AuthTaskDispatcher", AUTH_THREAD_COUNT)
{
}
