/*
 * Makes a single delayed call out of a timer by stopping it at its first tick.
 */
#include "services/DeferredCall.h"

#include "services/CallCopy.h"

DeferredCall::DeferredCall (std::function<void()> callbackToRun)
    : callback (std::move (callbackToRun))
{
}

DeferredCall::~DeferredCall()
{
    stopTimer();
}

void DeferredCall::requestIfIdle (int delayMs)
{
    if (! isTimerRunning())
        startTimer (juce::jmax (1, delayMs));
}

void DeferredCall::cancel()
{
    stopTimer();
}

void DeferredCall::timerCallback()
{
    // Stopped before the callback, so that a request made inside it can start a new wait.
    stopTimer();

    // The callback may destroy this object's owner.
    callCopy (callback);
}
