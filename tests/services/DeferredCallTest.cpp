#include "services/DeferredCall.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int DELAY_MS = 30;
}

TEST (DeferredCall, ABurstOfRequestsRunsTheCallbackOnce)
{
    int runs = 0;
    DeferredCall call ([&runs] { ++runs; });

    for (int i = 0; i < 10; ++i)
        call.requestIfIdle (DELAY_MS);

    EXPECT_TRUE (call.isPending());
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&runs] { return runs > 0; }));
    TessaryTest::pumpMessages (3 * DELAY_MS);
    EXPECT_EQ (runs, 1);
    EXPECT_FALSE (call.isPending());

    // Once it has run, the next request schedules again.
    call.requestIfIdle (DELAY_MS);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&runs] { return runs == 2; }));
}

TEST (DeferredCall, NothingRunsOnceCancelledOrDestroyed)
{
    int runs = 0;
    DeferredCall cancelled ([&runs] { ++runs; });
    cancelled.requestIfIdle (DELAY_MS);
    cancelled.cancel();

    auto destroyed = std::make_unique<DeferredCall> ([&runs] { ++runs; });
    destroyed->requestIfIdle (DELAY_MS);
    destroyed.reset();

    TessaryTest::pumpMessages (4 * DELAY_MS);
    EXPECT_EQ (runs, 0);
}

TEST (DeferredCall, TheCallbackMayDestroyItsOwner)
{
    struct Owner
    {
        std::unique_ptr<Owner>* holder = nullptr;
        DeferredCall call { [this] { holder->reset(); } };
    };

    auto owner = std::make_unique<Owner>();
    owner->holder = &owner;
    owner->call.requestIfIdle (1);

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&owner] { return owner == nullptr; }));
}
