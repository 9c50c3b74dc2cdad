/*
 * Checks how jobs on the shared OneShotJobs instance run, end and are asked to stop. A test
 * launches lambdas or the body of a LoopingJob, waits for them to start, asks them to stop through
 * a handle, stopAll() or the last TaskManager user, and then reads the atomics they set. The jobs
 * work on the test's locals by reference, so they must end before those locals do, and each test
 * must leave the shared instance without a running job.
 */
#include "services/OneShotJobs.h"
#include "services/ServiceWaitLimit.h"
#include "services/TaskManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace
{
/** A job that signals it has started and then works in small steps until it is asked to stop. */
struct LoopingJob
{
    std::atomic<bool> started { false };
    // Set only after the loop has ended, so true means the body got past its last step.
    std::atomic<bool> sawStop { false };
    std::atomic<int> steps { 0 };

    // The returned function keeps a pointer to this object, which must outlive the job that runs
    // it.
    std::function<void()> body()
    {
        return [this]
        {
            started = true;

            while (! OneShotJobs::shouldCurrentJobStop())
            {
                ++steps;
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }

            sawStop = true;
        };
    }

    // Gives up after WAIT_LIMIT_MS and returns false, so a job that never starts fails the test
    // instead of hanging it.
    bool waitForStart() const
    {
        const auto limit = juce::Time::getMillisecondCounter() + WAIT_LIMIT_MS;

        while (! started && juce::Time::getMillisecondCounter() < limit)
            std::this_thread::yield();

        return started;
    }
};

/** Stops and joins every job when a test's body ends, also by a failed assertion, before the
    locals the jobs work on go out of scope. Declared after those locals. */
struct JobsStoppedAtExit
{
    OneShotJobs& jobs;

    ~JobsStoppedAtExit() { jobs.stopAll(); }
};
} // namespace

class OneShotJobsTest : public ::testing::Test
{
protected:
    // Runs after the test body's locals are gone, too late to protect what a job refers to;
    // JobsStoppedAtExit does that. This checks that nothing carries over into the next test.
    void TearDown() override
    {
        jobs.stopAll();
        EXPECT_EQ (jobs.getNumRunningJobs(), 0);
    }

    OneShotJobs& jobs = OneShotJobs::getInstance();
};

TEST_F (OneShotJobsTest, RunsEachJobOnItsOwnThreadAndReportsItsEnd)
{
    std::atomic<bool> ranElsewhere { false };
    const auto caller = std::this_thread::get_id();

    auto handle = jobs.launch ([&] { ranElsewhere = std::this_thread::get_id() != caller; });

    ASSERT_TRUE (handle.waitUntilFinished (WAIT_LIMIT_MS));
    EXPECT_TRUE (ranElsewhere);
    EXPECT_FALSE (handle.isRunning());
    EXPECT_FALSE (handle.isStopRequested());
    EXPECT_FALSE (OneShotJobs::shouldCurrentJobStop()) << "the test thread is no job";

    // What a job throws ends it quietly.
    auto thrower = jobs.launch ([] { throw std::runtime_error ("lost"); });
    EXPECT_TRUE (thrower.waitUntilFinished (WAIT_LIMIT_MS));

    // A handle without a job counts as finished, even with no time to wait.
    EXPECT_TRUE (OneShotJobs::Handle().waitUntilFinished (0));
    EXPECT_FALSE (OneShotJobs::Handle().isRunning());
}

TEST_F (OneShotJobsTest, StopAllAsksEveryJobToStopAndJoinsIt)
{
    LoopingJob first, second;
    const JobsStoppedAtExit stopped { jobs };
    auto a = jobs.launch (first.body());
    auto b = jobs.launch (second.body());
    ASSERT_TRUE (first.waitForStart() && second.waitForStart());
    EXPECT_EQ (jobs.getNumRunningJobs(), 2);

    jobs.stopAll();

    // Joined: both bodies have returned by the time stopAll() does, each having seen the request.
    EXPECT_TRUE (first.sawStop);
    EXPECT_TRUE (second.sawStop);
    EXPECT_FALSE (a.isRunning());
    EXPECT_FALSE (b.isRunning());
    // The handle still reports the request after its job has ended.
    EXPECT_TRUE (a.isStopRequested());
    EXPECT_EQ (jobs.getNumRunningJobs(), 0);

    // The runner stays usable afterwards (the next processor brings new jobs).
    std::atomic<bool> ran { false };
    // The earlier stopAll() must not mark later jobs: this one has to start without a stop
    // request.
    auto c = jobs.launch ([&] { ran = ! OneShotJobs::shouldCurrentJobStop(); });
    ASSERT_TRUE (c.waitUntilFinished (WAIT_LIMIT_MS));
    EXPECT_TRUE (ran);
}

TEST_F (OneShotJobsTest, StopAllOnAJobsOwnThreadStopsTheOthersAndDoesNotWaitForItself)
{
    LoopingJob other;
    std::atomic<bool> returned { false }, otherEnded { false }, askedToStop { false };
    const JobsStoppedAtExit stopped { jobs };
    jobs.launch (other.body());
    ASSERT_TRUE (other.waitForStart());

    auto caller = jobs.launch (
        [&]
        {
            // Waiting for every job here would include the calling thread itself, which could then
            // never return.
            jobs.stopAll();
            returned = true;
            // Copied right after stopAll() returns. Read later from the test thread, the flag
            // could be true although stopAll() had not waited.
            otherEnded = other.sawStop.load();
            askedToStop = OneShotJobs::shouldCurrentJobStop();
        });

    ASSERT_TRUE (caller.waitUntilFinished (WAIT_LIMIT_MS));
    EXPECT_TRUE (returned);
    EXPECT_TRUE (otherEnded) << "the other job had returned when stopAll() did";
    EXPECT_TRUE (askedToStop) << "the calling job is asked to stop like every other";
}

TEST_F (OneShotJobsTest, AHandleStopsOnlyItsJobAndCallsItsStopHandlerOnTheAskingThread)
{
    LoopingJob stopped, kept;
    std::atomic<bool> handlerOnAskingThread { false };
    std::atomic<int> handlerCalls { 0 };
    const auto asker = std::this_thread::get_id();
    // The kept job is never asked to stop through a handle, so this is what ends it before the
    // locals go.
    const JobsStoppedAtExit stopsTheKeptJob { jobs };

    auto handle = jobs.launch (
        [&, body = stopped.body()]
        {
            // Stays in scope while body() loops, so it is registered when the request arrives.
            const OneShotJobs::ScopedStopHandler handler (
                [&]
                {
                    ++handlerCalls;
                    handlerOnAskingThread = std::this_thread::get_id() == asker;
                });
            EXPECT_TRUE (handler.isRegistered());
            body();
        });
    auto other = jobs.launch (kept.body());
    ASSERT_TRUE (stopped.waitForStart() && kept.waitForStart());

    handle.requestStop();
    // A repeated request must not call the handler again: the count stays at 1.
    handle.requestStop();
    ASSERT_TRUE (handle.waitUntilFinished (WAIT_LIMIT_MS));

    EXPECT_EQ (handlerCalls, 1);
    EXPECT_TRUE (handlerOnAskingThread);
    EXPECT_TRUE (other.isRunning());
    EXPECT_FALSE (other.isStopRequested());

    // Outside a job a handler registers nowhere and is never called.
    const OneShotJobs::ScopedStopHandler outside ([&] { ++handlerCalls; });
    EXPECT_FALSE (outside.isRegistered());
}

TEST_F (OneShotJobsTest, AHandlerMadeAfterTheStopIsCalledAtOnceAndALateLaunchStartsStopped)
{
    std::atomic<bool> lateHandlerCalled { false };
    std::atomic<bool> lateJobSawStopAtStart { false };
    LoopingJob looping;
    const JobsStoppedAtExit stopped { jobs };

    // The stop handler of the first job launches a second job while stopAll() is waiting: that
    // job starts already asked to stop, and stopAll() still waits for it.
    jobs.launch (
        [&, body = looping.body()]
        {
            const OneShotJobs::ScopedStopHandler handler (
                [&]
                {
                    jobs.launch (
                        [&]
                        {
                            // Keeps this job running past its launch, so the checks after
                            // stopAll() pass reliably only if stopAll() waits for it too.
                            std::this_thread::sleep_for (std::chrono::milliseconds (20));
                            lateJobSawStopAtStart = OneShotJobs::shouldCurrentJobStop();
                        });
                });
            body();

            // body() returns only once a stop has been requested, so this handler is made on a job
            // already asked to stop and has to be called without a further request.
            const OneShotJobs::ScopedStopHandler late ([&] { lateHandlerCalled = true; });
        });
    ASSERT_TRUE (looping.waitForStart());

    jobs.stopAll();

    EXPECT_TRUE (lateHandlerCalled);
    EXPECT_TRUE (lateJobSawStopAtStart);
    EXPECT_EQ (jobs.getNumRunningJobs(), 0);
}

TEST_F (OneShotJobsTest, TheLastTaskManagerUserStopsAndJoinsTheJobs)
{
    auto& manager = TaskManager::getInstance();
    // The counts below rely on starting from zero: two users are added, the first removal leaves
    // one and the second leaves none. With another user left over, the second removal would not be
    // the last.
    ASSERT_EQ (manager.getUserCount(), 0);

    manager.addUser();
    manager.addUser();

    LoopingJob looping;
    const JobsStoppedAtExit stopped { jobs };
    auto handle = jobs.launch (looping.body());
    ASSERT_TRUE (looping.waitForStart());

    manager.removeUser();
    EXPECT_TRUE (handle.isRunning()) << "another processor still exists";

    manager.removeUser();
    // Checked without waiting, since the last removeUser() has to join the job before it returns.
    EXPECT_FALSE (handle.isRunning());
    EXPECT_TRUE (looping.sawStop);
}
