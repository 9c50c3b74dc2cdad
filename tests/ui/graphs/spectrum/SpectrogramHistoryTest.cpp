/*
 * Checks how a SpectrogramHistory stores rows of levels in a ring of 1080 and hands them back.
 * Rows go in through append, which clamps them to the level range of that moment. They come out by
 * storage index through copyRow, or oldest first through takeSnapshot, which shows no more than
 * the history length and copies only the rows asked for.
 */
#include "ui/graphs/spectrum/SpectrogramHistory.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
/** Appends rows whose every value is the row's number (as dB, so kept small). */
void appendNumberedRows (SpectrogramHistory& history, int first, int count, int points = 4)
{
    for (int r = first; r < first + count; ++r)
    {
        // The remainder keeps levels between -99 and 0, inside the default range, so none is
        // clamped and a row can be recognised by its value: row 1640 is stored as -40.
        const std::vector<float> levels ((size_t) points, -(float) (r % 100));
        history.append (levels.data(), points, points);
    }
}

std::vector<float> firstValues (const SpectrogramHistory::Snapshot& snapshot)
{
    std::vector<float> values;
    // All points of a numbered row are equal, so the first one identifies it.
    for (size_t s = 0; s < snapshot.slices.size(); ++s)
        values.push_back (snapshot.row (s)[0]);
    return values;
}
} // namespace

TEST (SpectrogramHistory, SnapshotShowsTheNewestRowsOldestFirstAcrossTheWrap)
{
    SpectrogramHistory history (4);
    SpectrogramHistory::Snapshot snapshot;

    history.takeSnapshot (1080, snapshot);
    EXPECT_EQ (snapshot.shownRows, 0);
    EXPECT_TRUE (snapshot.slices.empty());

    appendNumberedRows (history, 0, 10);
    history.takeSnapshot (1080, snapshot);
    EXPECT_EQ (snapshot.shownRows, 10);
    EXPECT_EQ (firstValues (snapshot), (std::vector<float> { 0, -1, -2, -3, -4, -5, -6, -7, -8, -9 }));

    // 2000 rows: the ring has wrapped; the newest 360 are shown, oldest first.
    appendNumberedRows (history, 10, 1990);
    EXPECT_EQ (history.getFilledCount(), 1080);
    history.takeSnapshot (1080, snapshot);
    ASSERT_EQ (snapshot.shownRows, 360);
    // The newest 360 of 2000 rows are 1640 to 1999, so the first one shown holds -40.
    EXPECT_EQ (snapshot.row (0)[0], -(float) (1640 % 100));
    EXPECT_EQ (snapshot.row (359)[0], -(float) (1999 % 100));

    // The length limits only what is shown. Rows beyond the old 360 were still stored and reappear
    // at once, from row 920.
    history.setHistoryLength (1080);
    history.takeSnapshot (1080, snapshot);
    EXPECT_EQ (snapshot.shownRows, 1080);
    EXPECT_EQ (snapshot.row (0)[0], -(float) (920 % 100));

    // Only the rows drawn are copied: rows 0, 540 (539.5 rounds to even) and 1079 of the shown ones.
    history.takeSnapshot (3, snapshot);
    EXPECT_EQ (snapshot.values.size(), 3u * 4u);
    EXPECT_EQ (firstValues (snapshot), (std::vector<float> { -20, -60, -99 }));

    history.reset (4);
    history.takeSnapshot (1080, snapshot);
    EXPECT_EQ (snapshot.shownRows, 0);
}

TEST (SpectrogramHistory, LengthIsHeldWithinItsRange)
{
    SpectrogramHistory history (4);
    for (auto [asked, held] : { std::pair { 0, 8 }, { 7, 8 }, { 540, 540 }, { 1080, 1080 }, { 5000, 1080 } })
    {
        history.setHistoryLength (asked);
        EXPECT_EQ (history.getHistoryLength(), held) << asked;
    }
}

TEST (SpectrogramHistory, StoredLevelsAreHeldInTheRangeOfTheirTime)
{
    SpectrogramHistory history (5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    const float levels[] = { -130.0f, -50.0f, 3.0f, nan, -inf };
    history.append (levels, 5, 5);
    EXPECT_EQ (history.copyRow (0), (std::vector<float> { -100, -50, 0, -100, -100 }));

    // A raised floor leaves older rows alone and clamps the new ones.
    history.setLevelRange (-40.0f, 0.0f);
    // The range is applied when a row is stored, not when it is read, so the same input now gives
    // a different row while row 0 keeps its values.
    history.append (levels, 5, 5);
    EXPECT_EQ (history.copyRow (0), (std::vector<float> { -100, -50, 0, -100, -100 }));
    EXPECT_EQ (history.copyRow (1), (std::vector<float> { -40, -40, 0, -40, -40 }));

    // A short row is filled with the floor.
    history.append (levels, 2, 5);
    EXPECT_EQ (history.copyRow (2), (std::vector<float> { -40, -40, -40, -40, -40 }));
}

TEST (SpectrogramHistory, RowsOfAnotherPointCountAreRebuiltBeforeTheNextRow)
{
    SpectrogramHistory history (4);
    appendNumberedRows (history, 1, 3);

    const std::vector<float> wide (8, -10.0f);
    // A new point count makes the old rows unusable, so they are refilled with the floor at the
    // new width. They still count, which gives 3 + 1 = 4 rows and puts the new one at index 3.
    history.append (wide.data(), 8, 8);

    EXPECT_EQ (history.getPointCount(), 8);
    EXPECT_EQ (history.copyRow (0), std::vector<float> (8, -100.0f)) << "older rows are all at the floor";
    EXPECT_EQ (history.copyRow (3), wide);
    EXPECT_EQ (history.getFilledCount(), 4);
}
