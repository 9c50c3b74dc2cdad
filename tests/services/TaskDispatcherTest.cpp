/*
 * Exercises the worker pool behind the service tasks: thread counts, running, cancelling,
 * exceptions, shutdown and cancel handlers. Tests first bring a worker into a known state,
 * signalled through a WaitableEvent, and then queue or cancel, so the outcome does not hang on
 * thread timing. Waits are bounded by WAIT_LIMIT_MS, which turns a lost signal into a failed check
 * instead of a hang. Captured shared_ptr counts show whether dropped tasks were destroyed.
 */
#include "services/AuthTaskDispatcher.h"
#include "services/NetworkTaskDispatcher.h"
#include "services/ServiceWaitLimit.h"
#include "services/TaskDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
// Longer than the 500 ms after which JUCE 7's own pool kills a worker that has not stopped.
constexpr auto STUBBORN_TASK_DURATION = std::chrono::milliseconds (800);
// Large enough that a worker which went on taking tasks during the shutdown would very likely run
// some of them.
constexpr int QUEUED_BEHIND_COUNT = 1000;

/** Blocks a worker until the dispatcher asks its running task to stop. */
void waitUntilCancelled (juce::WaitableEvent& started)
{
    // Signalled from inside the task, so whoever waits for it knows that the worker is occupied.
    started.signal();

    const auto deadline = juce::Time::getMillisecondCounter() + WAIT_LIMIT_MS;

    // The deadline frees the worker even if the cancel request never arrives.
    while (! TaskDispatcher::isCurrentTaskCancelled() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::yield();
}

/** Keeps every core busy while it lives, as a host scanning plug-ins on a loaded machine does. */
class CpuLoad
{
public:
    CpuLoad()
    {
        // hardware_concurrency may return 0 when the count is unknown, hence the minimum of two
        // threads.
        for (unsigned i = 0; i < std::max (2u, std::thread::hardware_concurrency()); ++i)
            threads.emplace_back (
                [this]
                {
                    // Relaxed order is enough: the flag publishes no other data, and the threads
                    // only need to see it change at some point.
                    while (running.load (std::memory_order_relaxed))
                        ;
                });
    }

    ~CpuLoad()
    {
        // Must be cleared before the joins, since the threads spin until they see it.
        running = false;

        for (auto& thread : threads)
            thread.join();
    }

private:
    std::atomic<bool> running { true };
    std::vector<std::thread> threads;
};
} // namespace

TEST (TaskDispatcher, ThreadCountIsAtLeastOne)
{
    struct Row
    {
        int requested;
        int expected;
    };

    // Requests below one are raised to one, as a pool without workers would never run a task: 0
    // and -3 both give 1, while 3 stays 3.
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
    // The unique_ptr makes the lambda move-only, which a queue built on std::function could not
    // store.
    auto payload = std::make_unique<int> (42);
    std::atomic<int> seen { 0 };

    dispatcher.queueTask (
        [p = std::move (payload), &seen, &done]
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
    // Serves as a probe: its use count tells how many closures holding a copy are still alive.
    auto capture = std::make_shared<int> (0);

    dispatcher.queueTask ([&blockerStarted] { waitUntilCancelled (blockerStarted); });
    ASSERT_TRUE (blockerStarted.wait (WAIT_LIMIT_MS));

    // The only worker is busy, so this task is still queued when the cancel comes.
    dispatcher.queueTask ([&bodyRan, capture] { bodyRan = true; });
    // One owner is this test, the other the task waiting in the queue.
    EXPECT_EQ (capture.use_count(), 2);

    dispatcher.cancelAllTasks();

    // Checked without a wait: when cancelAllTasks returns, the queued task must already be gone,
    // together with its captures.
    EXPECT_FALSE (bodyRan.load());
    EXPECT_EQ (capture.use_count(), 1) << "the cancelled task's captures must be released";

    // The dispatcher keeps working for tasks queued after the cancel.
    juce::WaitableEvent later;
    dispatcher.queueTask ([&later] { later.signal(); });
    EXPECT_TRUE (later.wait (WAIT_LIMIT_MS));
    // Looked at again after the worker has run another task, in case the cancelled one had merely
    // been put off.
    EXPECT_FALSE (bodyRan.load());
}

TEST (TaskDispatcher, CancelAsksRunningTaskToStopAndWaitsForIt)
{
    TaskDispatcher dispatcher ("Test", 1);
    juce::WaitableEvent started;
    std::atomic<bool> finished { false };

    dispatcher.queueTask (
        [&]
        {
            waitUntilCancelled (started);
            // Set after the stop request was seen, so a cancel that returned without waiting could
            // find it still false.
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
    // An int does not derive from std::exception, so a handler for that type alone would let it
    // end the worker.
    dispatcher.queueTask ([] { throw 7; });
    // With a single worker, this signal can come only if the same pool still has a working thread
    // after both throws.
    dispatcher.queueTask ([&afterwards] { afterwards.signal(); });

    EXPECT_TRUE (afterwards.wait (WAIT_LIMIT_MS));
}

TEST (TaskDispatcher, DestructionUnderLoadWaitsForStubbornTasksAndDropsTheQueue)
{
    // Declared first and therefore destroyed last, so the cores stay busy throughout the shutdown.
    const CpuLoad load;
    constexpr int workerCount = 2;
    std::atomic<int> started { 0 };
    std::atomic<int> completed { 0 };
    std::atomic<int> sawStop { 0 };
    std::atomic<int> queuedRan { 0 };
    auto capture = std::make_shared<int> (0);
    juce::WaitableEvent allStarted;

    auto dispatcher = std::make_unique<TaskDispatcher> ("Test", workerCount);

    for (int i = 0; i < workerCount; ++i)
        dispatcher->queueTask (
            [&]
            {
                // The pre-increment returns the new value, so the second of the two tasks gives
                // the signal. From then on no worker is free.
                if (++started == workerCount)
                    allStarted.signal();

                // Busy work that never looks at the stop request.
                const auto end = std::chrono::steady_clock::now() + STUBBORN_TASK_DURATION;

                while (std::chrono::steady_clock::now() < end)
                    ;

                // Read after the 800 ms of work. The destructor is called well within that time,
                // so each task should find the request already made.
                if (TaskDispatcher::isCurrentTaskCancelled())
                    ++sawStop;

                ++completed;
            });

    ASSERT_TRUE (allStarted.wait (WAIT_LIMIT_MS));

    // Both workers are spinning at this point, so these tasks can only wait in the queue.
    for (int i = 0; i < QUEUED_BEHIND_COUNT; ++i)
        dispatcher->queueTask ([&queuedRan, capture] { ++queuedRan; });

    // Has to block until both running tasks have ended; they refer to locals of this test, and the
    // counters are read right after it.
    dispatcher.reset();

    EXPECT_EQ (completed.load(), workerCount) << "a running task was cut short instead of joined";
    EXPECT_EQ (sawStop.load(), workerCount) << "the shutdown did not ask the running tasks to stop";
    EXPECT_EQ (queuedRan.load(), 0) << "a queued task ran during the shutdown";
    EXPECT_EQ (capture.use_count(), 1) << "the dropped tasks' captures must be released";
}

TEST (TaskDispatcher, CancelHandlerIsCalledOnTheCancellingThreadWhileRegistered)
{
    // Cancelling and destroying must treat handlers alike, so the whole scenario runs once for
    // each.
    for (const bool byDestruction : { false, true })
    {
        SCOPED_TRACE (byDestruction ? "destruction" : "cancelAllTasks");
        auto dispatcher = std::make_unique<TaskDispatcher> ("Test", 1);
        juce::WaitableEvent started;
        juce::WaitableEvent unblock;
        std::atomic<bool> registered { false };
        std::atomic<int> calls { 0 };
        std::atomic<int> expiredCalls { 0 };
        // Needs no atomic: the handler is expected on the test thread, which is also the one that
        // reads it.
        std::thread::id callingThread;

        dispatcher->queueTask (
            [&]
            {
                {
                    // Registered and removed again before the cancel can come, because the inner
                    // scope ends ahead of started.signal().
                    const TaskDispatcher::ScopedCancelHandler expired ([&expiredCalls] { ++expiredCalls; });
                }

                const TaskDispatcher::ScopedCancelHandler handler (
                    [&]
                    {
                        ++calls;
                        callingThread = std::this_thread::get_id();
                        unblock.signal();
                    });
                // Stored before the signal below. The test cancels only after that signal, so the
                // handler is in place when the cancel arrives.
                registered = handler.isRegistered();
                started.signal();

                // Blocked like a request inside the network library: only the
                // handler frees it.
                unblock.wait (WAIT_LIMIT_MS);
            });
        ASSERT_TRUE (started.wait (WAIT_LIMIT_MS));

        if (byDestruction)
            dispatcher.reset();
        else
            dispatcher->cancelAllTasks();

        EXPECT_TRUE (registered.load());
        EXPECT_EQ (calls.load(), 1);
        // The worker is blocked in its wait and could not run the handler itself, so the thread
        // that cancels has to.
        EXPECT_EQ (callingThread, std::this_thread::get_id());
        EXPECT_EQ (expiredCalls.load(), 0) << "a handler that went out of scope was called";
    }

    // The test thread runs no dispatcher task, so there is nothing to attach the handler to and it
    // stays unregistered.
    const TaskDispatcher::ScopedCancelHandler outsideATask ([] {});
    EXPECT_FALSE (outsideATask.isRegistered());
}
