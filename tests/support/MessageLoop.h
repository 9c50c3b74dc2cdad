#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace TessaryTest
{
/** Runs the message loop of the test's (message) thread for the given time. */
void pumpMessages (int milliseconds);

/** Runs the message loop until the condition holds or the timeout passes; returns the condition's
    last answer. */
bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);
} // namespace TessaryTest
