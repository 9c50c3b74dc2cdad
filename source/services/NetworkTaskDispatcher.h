#pragma once

#include "services/TaskDispatcher.h"

/** The four-thread pool for network jobs; created and shut down together with the auth pool. */
class NetworkTaskDispatcher : public TaskDispatcher
{
public:
    /** Creates the pool "NetworkTaskDispatcher" with four threads. */
    NetworkTaskDispatcher();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NetworkTaskDispatcher)
};
