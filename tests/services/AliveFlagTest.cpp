#include "services/AliveFlag.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST (AliveFlag, TokensReadDeadOnceTheOwnerIsGone)
{
    AliveFlag::Token token;
    EXPECT_FALSE (token.isAlive()) << "a default token belongs to nobody";

    {
        AliveFlag owner;
        token = owner.makeToken();
        auto copy = token;
        EXPECT_TRUE (token.isAlive());
        EXPECT_TRUE (copy.isAlive());
    }

    EXPECT_FALSE (token.isAlive());

    AliveFlag owner;
    auto early = owner.makeToken();
    owner.invalidate();
    EXPECT_FALSE (early.isAlive());
}

// Asserts nothing itself: a token that read freed memory shows as a use-after-free under
// AddressSanitizer or a data race under ThreadSanitizer, and a token that never reads dead keeps the
// worker spinning so that join() hangs and the test times out.
TEST (AliveFlag, TestingOnAWorkerWhileTheOwnerDiesIsSafe)
{
    for (int round = 0; round < 50; ++round)
    {
        auto owner = std::make_unique<AliveFlag>();
        std::atomic<bool> started { false };
        std::thread worker (
            [token = owner->makeToken(), &started]
            {
                started = true;

                while (token.isAlive())
                    std::this_thread::yield();
            });

        while (! started)
            std::this_thread::yield();

        owner.reset();
        worker.join();
    }
}
