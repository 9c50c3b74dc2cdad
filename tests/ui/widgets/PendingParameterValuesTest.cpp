/*
 * Checks a store with a fixed number of slots that holds posted floats until its owner collects
 * them. Values go in through post, or postFor by identifier, and apply hands out each waiting slot
 * once with its newest value. One case posts from a second thread while the first applies.
 */
#include "ui/widgets/PendingParameterValues.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <utility>
#include <vector>

TEST (PendingParameterValues, TheNewestValueOfEachArrivesOnce)
{
    PendingParameterValues<13> pending;
    pending.post (3, 1.0f);
    pending.post (3, 2.0f);
    pending.post (12, -5.0f);

    std::vector<std::pair<size_t, float>> applied;
    EXPECT_TRUE (pending.apply ([&] (size_t i, float v) { applied.emplace_back (i, v); }));
    EXPECT_EQ (applied, (std::vector<std::pair<size_t, float>> { { 3, 2.0f }, { 12, -5.0f } }));
    EXPECT_FALSE (pending.apply ([&] (size_t, float) { FAIL(); }));

    // From another thread while the owner applies: every last value arrives.
    std::thread writer (
        [&]
        {
            for (int i = 0; i <= 10000; ++i)
                pending.post ((size_t) (i % 13), (float) i);
        });
    std::array<float, 13> last {};
    while (writer.joinable())
    {
        pending.apply ([&] (size_t i, float v) { last[i] = v; });
        // Nothing pending may only mean that the writer is between two posts. The join waits for
        // its end, and the apply after it collects what was posted meanwhile.
        if (! pending.isPending())
        {
            writer.join();
            pending.apply ([&] (size_t i, float v) { last[i] = v; });
        }
    }
    // The expected value is the largest number up to 10000 whose remainder by 13 is i: for slot 4,
    // 9996 % 13 is 12, which gives 9988.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (last[(size_t) i], (float) (10000 - (10000 - i) % 13)) << i;
}

TEST (PendingParameterValues, AnIdentifierPostsUnderItsPlaceInTheList)
{
    constexpr std::array<const char*, 3> ids { "first", "second", "third" };
    PendingParameterValues<3> pending;

    EXPECT_TRUE (pending.postFor (ids, juce::String ("third"), 0.5f));
    EXPECT_FALSE (pending.postFor (ids, juce::String ("fourth"), 1.0f));

    std::vector<std::pair<size_t, float>> applied;
    pending.apply ([&] (size_t i, float v) { applied.emplace_back (i, v); });
    EXPECT_EQ (applied, (std::vector<std::pair<size_t, float>> { { 2, 0.5f } }));
}
