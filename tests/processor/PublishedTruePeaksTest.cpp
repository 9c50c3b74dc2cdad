#include "processor/PublishedTruePeaks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace PublishedTruePeaksTests
{
using Peaks = PublishedTruePeaks::Peaks;

Peaks uniform (float dbtp)
{
    return { dbtp, dbtp, dbtp, dbtp };
}

TEST (PublishedTruePeaks, EveryReaderTakesEveryPeakWhateverItsPace)
{
    auto published = std::make_unique<PublishedTruePeaks>();

    // Readers looking after every entry, every third and once at the end.
    struct Case
    {
        int every;
        PublishedTruePeaks::Reader reader;
        Peaks loudest = uniform (-INFINITY);
        int looks = 0;
    };
    Case cases[] = { { 1, {} }, { 3, {} }, { 1000, {} } };

    for (auto& c : cases)
        EXPECT_FALSE (c.reader.takeNew (*published).has_value()) << "a first look only finds its place";

    const auto look = [&] (Case& c)
    {
        if (const auto taken = c.reader.takeNew (*published))
        {
            ++c.looks;
            for (size_t k = 0; k < taken->size(); ++k)
                c.loudest[k] = std::max (c.loudest[k], (*taken)[k]);
        }
    };

    for (int entry = 1; entry <= 20; ++entry)
    {
        auto peaks = uniform (-60.0f);
        if (entry == 7)
            peaks = { -3.0f, -12.0f, NAN, -6.0f }; // one entry with the peaks; no number never wins
        published->publish (peaks);

        for (auto& c : cases)
            if (entry % c.every == 0)
                look (c);
    }

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.every);
        look (c);
        EXPECT_EQ (c.loudest, (Peaks { -3.0f, -12.0f, -60.0f, -6.0f })) << "each reader took all of them";
        EXPECT_FALSE (c.reader.takeNew (*published).has_value()) << "and nothing twice";
    }
    EXPECT_EQ (cases[0].looks, 20);
}

TEST (PublishedTruePeaks, AReaderFarBehindGetsTheLatestEntriesAndAClearOrARestartForgets)
{
    auto published = std::make_unique<PublishedTruePeaks>();
    PublishedTruePeaks::Reader reader;
    (void) reader.takeNew (*published);

    // A whole ring of entries after the loudest: the loudest is overwritten, the rest count.
    published->publish (uniform (-1.0f));
    published->publish (uniform (-20.0f));
    for (int i = 1; i < PublishedTruePeaks::CAPACITY; ++i)
        published->publish (uniform (-50.0f));
    auto taken = reader.takeNew (*published);
    ASSERT_TRUE (taken.has_value());
    EXPECT_EQ (*taken, uniform (-20.0f));

    // A loudness reset: what was published before it is gone for every reader.
    published->publish (uniform (-2.0f));
    published->clear();
    EXPECT_FALSE (reader.takeNew (*published).has_value());
    published->publish (uniform (-30.0f));
    taken = reader.takeNew (*published);
    ASSERT_TRUE (taken.has_value());
    EXPECT_EQ (*taken, uniform (-30.0f));

    // A reader restarted (its panel was not showing) begins again from the newest entry.
    published->publish (uniform (-4.0f));
    reader.restart();
    EXPECT_FALSE (reader.takeNew (*published).has_value());
    published->publish (uniform (-40.0f));
    taken = reader.takeNew (*published);
    ASSERT_TRUE (taken.has_value());
    EXPECT_EQ (*taken, uniform (-40.0f));
}
} // namespace PublishedTruePeaksTests
