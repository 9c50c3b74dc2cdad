#include "services/AuthTaskDispatcher.h"
#include "services/NetworkTaskDispatcher.h"
#include "services/TaskDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace
{
constexpr int WAIT_LIMIT_MS = 10000;

/** Blocks a worker until the dispatcher asks its running task to stop. */
void waitUntilCancelled (juce::WaitableEvent& started)
{
    started.signal();

    const auto deadline = juce::Time::getMillisecondCounter() + WAIT_LIMIT_MS;

    while (! TaskDispatcher::isCurrentTaskCancelled() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::yield();
}
} // namespace

TEST (TaskDispatcher, ThreadCountIsAtLeastOne)
{
    struct Row
    {
        int requested;
        int expected;
    };

    for (const auto& row : { Row { 0, 1 }, Row { -3, 1 }, Row { 1, 1 }, Row { 3, 3 } })
    {
        SCOPED_TRACE ("requested " + std::to_string (row.requested));
        TaskDispatcher dispatcher ("Test", row.requested);
        EXPECT_EQ (dispatcher.getNumThreads(), row.expected);
    }

    EXPECT_EQ (AuthTaskDispatcher().getNumThreads(), 2);
    EXPECT_EQ (AuthTaskDispatcher().getName(), "AuthTaskDispatcher");
    EXPECT_EQ (NetworkTaskDispatcher().getNumThreads(), 4);
    EXPECT_EQ (NetworkTaskDispatcher().getName(), "NetworkTaskDispatcher");
}

TEST (TaskDispatcher, RunsQueuedTasksAndMoveOnlyCallables)
{
    TaskDispatcher dispatcher ("Test", 2);
    juce::WaitableEvent done;
    auto payload = std::make_unique<int> (42);
    std::atomic<int> seen { 0 };

    dispatcher.queueTask ([p = std::move (payload), &seen, &done]
                          {
                              seen = *p;
                              done.signal();
                          });

    ASSERT_TRUE (done.wait (WAIT_LIMIT_MS));
    EXPECT_EQ (seen.load(), 42);
}

TEST (TaskDispatcher, TaskCancelledBeforeStartNeverRunsButIsCleanedUp)
{
    TaskDispatcher dispatcher ("Test", 1);
    juce::WaitableEvent blockerStarted;
    std::atomic<bool> bodyRan { false };
    auto capture = std::make_shared<int> (0);

    dispatcher.queueTask ([&blockerStarted] { waitUntilCancelled (blockerStarted); });
    ASSERT_TRUE (blockerStarted.wait (WAIT_LIMIT_MS));

    // The only worker is busy, so this task is still queued when the cancel comes.
    dispatcher.queueTask ([&bodyRan, capture] { bodyRan = true; });
    EXPECT_EQ (capture.use_count(), 2);

    dispatcher.cancelAllTasks();

    EXPECT_FALSE (bodyRan.load());
    EXPECT_EQ (capture.use_count(), 1) << "the cancelled task's captures must be released";

    // The dispatcher keeps working for tasks queued after the cancel.
    juce::WaitableEvent later;
    dispatcher.queueTask ([&later] { later.signal(); });
    EXPECT_TRUE (later.wait (WAIT_LIMIT_MS));
    EXPECT_FALSE (bodyRan.load());
}

TEST (TaskDispatcher, CancelAsksRunningTaskToStopAndWaitsForIt)
{
    TaskDispatcher dispatcher ("Test", 1);
    juce::WaitableEvent started;
    std::atomic<bool> finished { false };

    dispatcher.queueTask ([&]
                          {
                              waitUntilCancelled (started);
                              finished = true;
                          });
    ASSERT_TRUE (started.wait (WAIT_LIMIT_MS));

    dispatcher.cancelAllTasks();
    EXPECT_TRUE (finished.load()) << "cancelAllTasks returned before the running task ended";
}

TEST (TaskDispatcher, ThrowingTaskIsSwallowedAndWorkerGoesOn)
{
    TaskDispatcher dispatcher ("Test", 1);
    juce::WaitableEvent afterwards;

    dispatcher.queueTask ([] { throw std::runtime_error ("standard"); });
    dispatcher.queueTask ([] { throw 7; });
    dispatcher.queueTask ([&afterwards] { afterwards.signal(); });

    EXPECT_TRUE (afterwards.wait (WAIT_LIMIT_MS));
}
