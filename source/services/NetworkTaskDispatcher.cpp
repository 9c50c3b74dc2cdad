/*
 * Only hands the base TaskDispatcher its name and thread count; all other behaviour is inherited.
 */
#include "services/NetworkTaskDispatcher.h"

namespace
{
constexpr int NETWORK_THREAD_COUNT = 4;
}

NetworkTaskDispatcher::NetworkTaskDispatcher()
    : TaskDispatcher ("NetworkTaskDispatcher", NETWORK_THREAD_COUNT)
{
}
