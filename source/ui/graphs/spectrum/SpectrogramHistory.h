#pragma once

#include "ui/graphs/spectrum/SpectrogramRenderSteps.h"

#include <juce_core/juce_core.h>

#include <vector>

/**
    The spectrogram's recent frames of one channel: a fixed ring of rows, each the levels in dB of
    one analysed frame at the analysis's display points.

    Appends never allocate once the rows have the current point count. A paint takes a snapshot of
    only the rows it draws, under the lock, and draws from that copy.

    Used on the message thread; the lock makes it safe to reach from another thread as well.
*/
class SpectrogramHistory
{
public:
    /** Rows kept. */
    static constexpr int CAPACITY = 1080;
    /** Fewest and most rows shown. */
    static constexpr int MIN_LENGTH = 8;
    static constexpr int DEFAULT_LENGTH = 360;

    /** The rows a paint draws, copied out of the ring. */
    struct Snapshot
    {
        /** Rows shown (n): min(rows written, capacity, history length). */
        int shownRows = 0;
        /** Values per copied row. */
        int pointCount = 0;
        /** The drawn rows, oldest first, with their place among the shown rows. */
        std::vector<SpectrogramRenderSteps::SlicePlan> slices;
        /** The copied rows back to back, in the order of `slices`. */
        std::vector<float> values;

        const float* row (size_t slice) const noexcept { return values.data() + slice * (size_t) pointCount; }
    };

    /** Builds rows of `pointCount` values at the floor (-100 dB). */
    explicit SpectrogramHistory (int pointCount);

    /** Replaces every row by `pointCount` values at the floor and forgets every row written. */
    void reset (int pointCount);

    /** Writes the next row from `count` levels. Levels are held within the floor and ceiling (a
        non-finite level becomes the floor); a row shorter than `pointCount` is filled with the
        floor. When the rows were built for another point count they are first re-created, all
        at the floor. */
    void append (const float* levels, int count, int pointCount);

    /** Copies the rows to draw: at most `maxSlices` spread evenly over the newest shown rows. */
    void takeSnapshot (int maxSlices, Snapshot& snapshot) const;

    /** Rows shown, held within 8 … 1080. */
    void setHistoryLength (int rows) noexcept;
    int getHistoryLength() const noexcept { return historyLength; }

    /** The level range stored rows are held in. Rows already written keep their values. */
    void setLevelRange (float floorDb, float ceilingDb) noexcept;
    float getLevelFloorDb() const noexcept { return levelFloorDb; }
    float getLevelCeilingDb() const noexcept { return levelCeilingDb; }

    int getWriteIndex() const noexcept;
    int getFilledCount() const noexcept;
    /** The point count of the rows (that of the first row). */
    int getPointCount() const noexcept;
    /** The values of ring row `index` (0 … 1079), for inspection. */
    std::vector<float> copyRow (int index) const;

private:
    void rebuildRows (int pointCount);

    std::vector<std::vector<float>> rows;
    int writeIndex = 0;
    int filledCount = 0;
    int historyLength = DEFAULT_LENGTH;
    float levelFloorDb = -100.0f;
    float levelCeilingDb = 0.0f;

    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramHistory)
};
