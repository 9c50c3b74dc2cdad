#include "ui/meters/MeterLevelSource.h"

#include <algorithm>
#include <cmath>

MeterLevelSource::MeterLevelSource (LevelFifo& fifoToRead, int cursor, int slot)
    : fifo (fifoToRead)
    , cursorIndex (cursor)
    , snapshotSlot (slot)
{
    jassert (cursor >= 0 && cursor < LevelFifo::NUM_CURSORS);
    jassert (slot >= 0 && slot < VESKVisualization::SharedVisualizationData::NUM_METER_SLOTS);
    reset();
}

MeterLevelSource::Path MeterLevelSource::update (const VESKVisualization::SharedVisualizationData* sharedData) noexcept
{
    if (sharedData != nullptr)
    {
        const auto& snapshot = sharedData->meterSnapshots[(size_t) snapshotSlot];

        if (snapshot.ready.load (std::memory_order_acquire))
        {
            for (int i = 0; i < NUM_VALUES; ++i)
                values[(size_t) i] = snapshot.values[(size_t) snapshotIndexFor (i)].load (std::memory_order_relaxed);

            return Path::snapshot;
        }
    }

    drainRing();
    return Path::ring;
}

void MeterLevelSource::drainRing() noexcept
{
    float inputLeft = SILENCE_DB, inputRight = SILENCE_DB, outputLeft = SILENCE_DB, outputRight = SILENCE_DB;

    // The ring's pass takes at most the budget of what was waiting when it began, and ends early at
    // an entry still being written after one retry; the next tick starts on that entry again.
    lastDrainCount = fifo.read (cursorIndex, DRAIN_BUDGET_ENTRIES,
                                [&] (const LevelFifoEntry& entry) noexcept
                                {
                                    inputLeft = std::max (inputLeft, toDecibels (entry.inputLeft));
                                    inputRight = std::max (inputRight, toDecibels (entry.inputRight));
                                    outputLeft = std::max (outputLeft, toDecibels (entry.outputLeft));
                                    outputRight = std::max (outputRight, toDecibels (entry.outputRight));
                                });

    values[inputPeakLeft] = inputLeft;
    values[inputPeakRight] = inputRight;
    values[outputPeakLeft] = outputLeft;
    values[outputPeakRight] = outputRight;
}

void MeterLevelSource::reset() noexcept
{
    for (int i = 0; i < NUM_VALUES; ++i)
        values[(size_t) i] = restingValue (i);
}

std::function<float()> MeterLevelSource::getter (int index) const
{
    jassert (index >= 0 && index < NUM_VALUES);
    return [this, index] { return values[(size_t) index]; };
}

float MeterLevelSource::toDecibels (float sample) noexcept
{
    if (! std::isfinite (sample) || sample == 0.0f)
        return SILENCE_DB;

    return std::max (20.0f * std::log10 (std::abs (sample)), SILENCE_DB);
}
