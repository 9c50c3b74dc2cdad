#pragma once

#include "services/TaskDispatcher.h"

/** The two-thread pool on which the version check runs. */
class AuthTaskDispatcher : public TaskDispatcher
{
public:
    /** Creates the pool "AuthTaskDispatcher" with two threads. */
    AuthTaskDispatcher();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AuthTaskDispatcher)
};
