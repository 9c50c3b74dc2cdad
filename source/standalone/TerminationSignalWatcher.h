#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/**
    Turns SIGTERM into an ordinary quit on the message thread, so that a desktop session ending
    or `kill` saves the state like the close button does.

    The signal handler only sets a lock-free flag; a message-thread timer polls it and runs the
    quit action. One watcher at a time; the previous handler comes back on destruction.
*/
class TerminationSignalWatcher : private juce::Timer
{
public:
    /** Installs the handler and starts polling; onTermination runs once on the message thread. */
    explicit TerminationSignalWatcher (std::function<void()> onTermination);

    ~TerminationSignalWatcher() override;

    /** True once SIGTERM arrived (for tests, which raise the signal themselves). */
    static bool hasTerminationBeenRequested() noexcept;

private:
    void timerCallback() override;

    std::function<void()> onTermination;
    bool handled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TerminationSignalWatcher)
};
