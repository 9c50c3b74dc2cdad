#include "services/PostToMessageThread.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace PostToMessageThreadTests
{
struct Counter : juce::Component
{
    /** Counts now on the message thread, later when called from elsewhere. */
    void countFromAnyThread()
    {
        if (repostUnlessOnMessageThread (this, [] (Counter& self) { self.countFromAnyThread(); }))
            return;

        ranOnMessageThread = juce::MessageManager::existsAndIsCurrentThread();
        ++calls;
    }

    int calls = 0;
    bool ranOnMessageThread = false;
};

void onWorker (const std::function<void()>& work)
{
    std::thread worker (work);
    worker.join();
}
} // namespace PostToMessageThreadTests

TEST (PostToMessageThread, RepostRunsInPlaceOnTheMessageThreadAndLaterFromAWorker)
{
    PostToMessageThreadTests::Counter counter;
    counter.countFromAnyThread();
    EXPECT_EQ (counter.calls, 1) << "on the message thread the caller goes on";

    PostToMessageThreadTests::onWorker ([&] { counter.countFromAnyThread(); });
    EXPECT_EQ (counter.calls, 1) << "posted, not run on the worker";

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return counter.calls == 2; }));
    EXPECT_TRUE (counter.ranOnMessageThread);

    // Posted calls run in order: once the marker has run, nothing else is queued.
    bool marker = false;
    postToMessageThread ([&] { marker = true; });
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return marker; }));
    EXPECT_EQ (counter.calls, 2) << "once";
}

TEST (PostToMessageThread, ACallForAComponentDeletedBeforeItRunsIsDropped)
{
    using PostToMessageThreadTests::Counter;
    Counter kept;
    int keptRuns = 0, goneRuns = 0;

    // By pointer and through a SafePointer made beforehand, plain and as a repost.
    auto gone = std::make_unique<Counter>();
    const juce::Component::SafePointer<Counter> safeGone (gone.get());
    PostToMessageThreadTests::onWorker (
        [&]
        {
            postToMessageThread (&kept, [&] (Counter&) { ++keptRuns; });
            postToMessageThread (gone.get(), [&] (Counter&) { ++goneRuns; });
            postToMessageThread (safeGone, [&] (Counter&) { ++goneRuns; });
            EXPECT_TRUE (repostUnlessOnMessageThread (safeGone, [&] (Counter&) { ++goneRuns; }));
            EXPECT_TRUE (repostUnlessOnMessageThread (gone.get(), [&] (Counter&) { ++goneRuns; }));
            postToMessageThread (&kept, [&] (Counter&) { ++keptRuns; });
        });
    gone.reset();

    // Posted calls run in order: the second call for the kept one runs last.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return keptRuns == 2; }));
    EXPECT_EQ (goneRuns, 0);
}
