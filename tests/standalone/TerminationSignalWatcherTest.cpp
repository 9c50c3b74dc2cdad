/*
 * Raises SIGTERM twice against a live watcher and checks that its action ran exactly once, on the
 * message thread.
 */
#include "standalone/TerminationSignalWatcher.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
TEST (TerminationSignalWatcherTest, SigtermRunsTheQuitActionOnceOnTheMessageThread)
{
    int calls = 0;
    bool onMessageThread = false;

    {
        TerminationSignalWatcher watcher (
            [&]
            {
                ++calls;
                onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            });

        std::raise (SIGTERM);
        std::raise (SIGTERM);
        EXPECT_TRUE (TerminationSignalWatcher::hasTerminationBeenRequested());
        EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&calls] { return calls > 0; }));
        // Keeps pumping after the first call, so that a second, unwanted one has time to arrive
        // and be counted.
        TessaryTest::pumpMessages (150);
    }

    EXPECT_EQ (calls, 1);
    EXPECT_TRUE (onMessageThread);
}
} // namespace
