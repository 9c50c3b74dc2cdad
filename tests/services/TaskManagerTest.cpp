/*
 * Follows the process-wide TaskManager through its life cycle: users register, the last one to
 * leave shuts the dispatchers down, and a later use brings them back. Because the tests share one
 * instance, the fixture checks a user count of 0 before and after each. A pool counts as working
 * when a task queued on it really runs, which runsATask finds out.
 */
#include "services/ServiceWaitLimit.h"
#include "services/TaskManager.h"

#include <gtest/gtest.h>

namespace
{
// Returns false for a null dispatcher or when the task has not run within the limit, so a pool
// that exists but has no live worker fails as well.
bool runsATask (TaskDispatcher* dispatcher)
{
    if (dispatcher == nullptr)
        return false;

    juce::WaitableEvent done;
    dispatcher->queueTask ([&done] { done.signal(); });
    return done.wait (WAIT_LIMIT_MS);
}
} // namespace

// The manager is process-wide: each test starts and ends with no registered user.
class TaskManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ (manager.getUserCount(), 0) << "a user leaked from another test"; }
    void TearDown() override { EXPECT_EQ (manager.getUserCount(), 0); }

    TaskManager& manager = TaskManager::getInstance();
};

TEST_F (TaskManagerTest, LastOfTwoUsersShutsThePoolsDownAndTheNextRevivesThem)
{
    manager.addUser();
    manager.addUser();
    EXPECT_TRUE (manager.hasDispatchers());
    EXPECT_EQ (manager.getUserCount(), 2);

    manager.removeUser();
    EXPECT_EQ (manager.getUserCount(), 1);
    EXPECT_TRUE (manager.hasDispatchers());
    EXPECT_FALSE (manager.hasShutDown());
    EXPECT_TRUE (runsATask (manager.getAuthDispatcher()));

    manager.removeUser();
    EXPECT_EQ (manager.getUserCount(), 0);
    EXPECT_TRUE (manager.hasShutDown());
    EXPECT_FALSE (manager.hasDispatchers());

    // acquire revives the pools as a new user would, and the release at the end brings the count
    // back to the 0 that TearDown expects.
    manager.acquire();
    EXPECT_FALSE (manager.hasShutDown());
    EXPECT_TRUE (manager.hasDispatchers());
    EXPECT_TRUE (runsATask (manager.getAuthDispatcher()));
    EXPECT_TRUE (runsATask (manager.getNetworkDispatcher()));
    manager.release();
}

TEST_F (TaskManagerTest, UnmatchedRemoveKeepsCountAtZeroAndDoesNotShutDownTwice)
{
    manager.addUser();
    manager.removeUser();
    ASSERT_TRUE (manager.hasShutDown());

    // Has no matching addUser: the count must stay at 0 and not become -1, which would make the
    // next user look like none.
    manager.removeUser();
    EXPECT_EQ (manager.getUserCount(), 0);
    EXPECT_TRUE (manager.hasShutDown());
}

TEST_F (TaskManagerTest, GetAuthDispatcherAfterShutdownReturnsAWorkingPool)
{
    manager.addUser();
    manager.removeUser();
    ASSERT_TRUE (manager.hasShutDown());

    // Asking for a dispatcher is enough to rebuild the pools. It registers no user, so the count
    // remains 0.
    auto* dispatcher = manager.getAuthDispatcher();
    ASSERT_NE (dispatcher, nullptr);
    EXPECT_EQ (dispatcher->getName(), "AuthTaskDispatcher");
    EXPECT_FALSE (manager.hasShutDown());
    EXPECT_TRUE (manager.hasDispatchers());
    EXPECT_TRUE (runsATask (dispatcher));
}

TEST_F (TaskManagerTest, ShutdownInterruptsARunningTask)
{
    manager.addUser();
    juce::WaitableEvent started;
    std::atomic<bool> sawCancel { false };

    manager.getAuthDispatcher()->queueTask (
        [&]
        {
            started.signal();
            const auto deadline = juce::Time::getMillisecondCounter() + WAIT_LIMIT_MS;

            while (! TaskDispatcher::isCurrentTaskCancelled() && juce::Time::getMillisecondCounter() < deadline)
                juce::Thread::yield();

            // Tells the two ways out of the loop apart: true after a cancel, false when the
            // deadline passed.
            sawCancel = TaskDispatcher::isCurrentTaskCancelled();
        });
    ASSERT_TRUE (started.wait (WAIT_LIMIT_MS));

    // Must not return before the task has ended, because the task uses locals of this test and
    // sawCancel is read at once.
    manager.removeUser();
    EXPECT_TRUE (sawCancel.load());
}
