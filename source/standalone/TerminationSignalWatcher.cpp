/*
 * Carries SIGTERM from the signal handler to the message thread through one process-wide atomic
 * flag, which timerCallback polls every 50 ms. Construction installs the handler and destruction
 * puts the previous one back.
 */
#include "standalone/TerminationSignalWatcher.h"

#include <atomic>
#include <csignal>

namespace
{
constexpr int POLL_INTERVAL_MS = 50;

std::atomic<bool> terminationRequested { false };
static_assert (std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

struct sigaction previousAction
{
};

extern "C" void handleTerminationSignal (int)
{
    terminationRequested.store (true, std::memory_order_relaxed);
}
} // namespace

TerminationSignalWatcher::TerminationSignalWatcher (std::function<void()> action)
    : onTermination (std::move (action))
{
    // Cleared before the handler goes in, so a signal seen by an earlier watcher does not fire
    // this one, and a new signal is not wiped out.
    terminationRequested.store (false, std::memory_order_relaxed);

    struct sigaction handler
    {
    };
    handler.sa_handler = handleTerminationSignal;
    sigemptyset (&handler.sa_mask);
    // System calls that can be restarted resume after the signal instead of failing with EINTR.
    handler.sa_flags = SA_RESTART;
    sigaction (SIGTERM, &handler, &previousAction);

    startTimer (POLL_INTERVAL_MS);
}

TerminationSignalWatcher::~TerminationSignalWatcher()
{
    stopTimer();
    sigaction (SIGTERM, &previousAction, nullptr);
}

bool TerminationSignalWatcher::hasTerminationBeenRequested() noexcept
{
    return terminationRequested.load (std::memory_order_relaxed);
}

void TerminationSignalWatcher::timerCallback()
{
    if (handled || ! terminationRequested.load (std::memory_order_relaxed))
        return;

    // Set before the action runs, so that a callback during it cannot start the action again.
    handled = true;
    stopTimer();

    if (onTermination)
        onTermination();
}
