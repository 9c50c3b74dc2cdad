#include "services/PostToMessageThread.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

/** Posts a call in every form after the stop message and exits with 0 when each was released
    before its post returned (naming on stderr any form that kept its call). */
[[noreturn]] void postEveryFormAfterTheStopMessageAndExit()
{
    Counter counter;
    const juce::Component::SafePointer<Counter> safe (&counter);
    const auto held = std::make_shared<int> (0);

    const struct
    {
        const char* form;
        std::function<void()> post;
    } forms[] = {
        { "plain", [held] { postToMessageThread ([held] {}); } },
        { "through a SafePointer", [&, held] { postToMessageThread (safe, [held] (Counter&) {}); } },
        { "by pointer", [&, held] { postToMessageThread (&counter, [held] (Counter&) {}); } },
        { "a repost through a SafePointer",
          [&, held] { onWorker ([&, held] { repostUnlessOnMessageThread (safe, [held] (Counter&) {}); }); } },
        { "a repost by pointer",
          [&, held] { onWorker ([&, held] { repostUnlessOnMessageThread (&counter, [held] (Counter&) {}); }); } },
    };

    // Before the stop message a post holds its call until it runs.
    const auto queued = std::make_shared<int> (0);
    postToMessageThread ([queued] {});
    bool dropped = queued.use_count() == 2;

    juce::MessageManager::getInstance()->stopDispatchLoop();

    for (const auto& row : forms)
    {
        const auto before = held.use_count();
        row.post();

        if (held.use_count() != before)
        {
            std::fprintf (stderr, "kept: %s\n", row.form);
            dropped = false;
        }
    }

    std::_Exit (dropped ? 0 : 1);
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

TEST (PostToMessageThread, AfterTheStopMessageEveryFormDropsItsCallAtOnce)
{
    // Once the loop is told to stop nothing more is dispatched, so a call posted then is released
    // at once, on the posting thread, whichever form posted it. The stop message cannot be taken
    // back: this runs in a child process of its own.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (PostToMessageThreadTests::postEveryFormAfterTheStopMessageAndExit(), ::testing::ExitedWithCode (0),
                 "");
}
