/*
 * Keeps recent rows of levels in a ring of fixed size. append() overwrites the slot at writeIndex
 * and advances it, and takeSnapshot() counts back from there to copy out the rows a paint needs.
 * Both hold the lock while they touch the ring, so drawing can continue from the copy after it is
 * released.
 */
#include "ui/graphs/spectrum/SpectrogramHistory.h"

#include <algorithm>
#include <cmath>

SpectrogramHistory::SpectrogramHistory (int pointCount)
{
    reset (pointCount);
}

void SpectrogramHistory::reset (int pointCount)
{
    const juce::ScopedLock sl (lock);
    rebuildRows (pointCount);
    writeIndex = 0;
    filledCount = 0;
}

// Takes no lock itself, so reset() and append() call it with the lock held. It leaves writeIndex
// and filledCount alone: after a rebuild in append() the earlier rows still count as written but
// read as floor.
void SpectrogramHistory::rebuildRows (int pointCount)
{
    rows.assign ((size_t) CAPACITY, std::vector<float> ((size_t) std::max (pointCount, 0), levelFloorDb));
}

void SpectrogramHistory::append (const float* levels, int count, int pointCount)
{
    const juce::ScopedLock sl (lock);

    if (rows.empty() || (int) rows.front().size() != pointCount)
        rebuildRows (pointCount);

    auto& row = rows[(size_t) writeIndex];
    row.resize ((size_t) pointCount, levelFloorDb);

    for (int i = 0; i < pointCount; ++i)
    {
        float value = i < count ? levels[i] : levelFloorDb;
        if (! std::isfinite (value))
            value = levelFloorDb;

        // A ceiling below the floor would give jlimit an inverted range, so the upper bound is
        // raised to the floor.
        row[(size_t) i] = juce::jlimit (levelFloorDb, std::max (levelFloorDb, levelCeilingDb), value);
    }

    writeIndex = (writeIndex + 1) % CAPACITY;
    filledCount = std::min (filledCount + 1, CAPACITY);
}

void SpectrogramHistory::takeSnapshot (int maxSlices, Snapshot& snapshot) const
{
    const juce::ScopedLock sl (lock);

    const int n = std::min ({ filledCount, CAPACITY, historyLength });
    snapshot.shownRows = std::max (n, 0);
    snapshot.pointCount = rows.empty() ? 0 : (int) rows.front().size();
    SpectrogramRenderSteps::planSlices (snapshot.shownRows, maxSlices, snapshot.slices);

    const auto points = (size_t) snapshot.pointCount;
    snapshot.values.resize (snapshot.slices.size() * points);

    // Adding CAPACITY keeps the sum from going negative: with writeIndex 5 and 8 rows shown, start
    // is 1077, and the newest row, frame 7, wraps to index 4.
    const int start = (writeIndex - n + CAPACITY) % CAPACITY;
    for (size_t s = 0; s < snapshot.slices.size(); ++s)
    {
        const auto& row = rows[(size_t) ((start + snapshot.slices[s].frameIndex) % CAPACITY)];
        // Every row has the first row's length (rows are rebuilt together when it changes).
        std::copy_n (row.begin(), std::min (points, row.size()),
                     snapshot.values.begin() + (std::ptrdiff_t) (s * points));
    }
}

void SpectrogramHistory::setHistoryLength (int rowsShown) noexcept
{
    // Changes only how much a snapshot shows. No rows are dropped, so a longer setting brings
    // older ones back.
    historyLength = juce::jlimit (MIN_LENGTH, CAPACITY, rowsShown);
}

void SpectrogramHistory::setLevelRange (float floorDb, float ceilingDb) noexcept
{
    levelFloorDb = floorDb;
    levelCeilingDb = ceilingDb;
}

int SpectrogramHistory::getWriteIndex() const noexcept
{
    const juce::ScopedLock sl (lock);
    return writeIndex;
}

int SpectrogramHistory::getFilledCount() const noexcept
{
    const juce::ScopedLock sl (lock);
    return filledCount;
}

int SpectrogramHistory::getPointCount() const noexcept
{
    const juce::ScopedLock sl (lock);
    return rows.empty() ? 0 : (int) rows.front().size();
}

std::vector<float> SpectrogramHistory::copyRow (int index) const
{
    const juce::ScopedLock sl (lock);
    return rows[(size_t) juce::jlimit (0, CAPACITY - 1, index)];
}
