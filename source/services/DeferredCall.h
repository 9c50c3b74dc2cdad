#pragma once

#include "services/SharedTimer.h"

#include <juce_events/juce_events.h>

#include <functional>

/** Runs a callback once, on the message thread, a while after it was asked for: the debounce of a
    write that follows a burst of resizes or edits.

    A request while one is pending keeps the first one's time, so a steady stream of requests still
    runs the callback at the first request's delay. The pending call belongs to this object: it is
    cancelled when the object goes, so nothing outlives its owner (a posted timer of JUCE's own would
    run, or at exit leak, after the editor is gone). */
class DeferredCall final : private SharedTimer
{
public:
    explicit DeferredCall (std::function<void()> callbackToRun);
    ~DeferredCall() override;

    /** Runs the callback delayMs from now, unless a call is pending already. */
    void requestIfIdle (int delayMs);

    /** Drops a pending call. */
    void cancel();

    /** True while a requested call has not yet run. */
    bool isPending() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;

    std::function<void()> callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredCall)
};
