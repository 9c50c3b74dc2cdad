#include "ui/meters/MeterLevelSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

MeterLevelSource::MeterLevelSource (LevelFifo& fifoToRead, int cursor, int slot)
    : fifo (fifoToRead)
    , cursorIndex (cursor)
    , snapshotSlot (slot)
{
    jassert (cursor >= 0 && cursor < LevelFifo::NUM_CURSORS);
    jassert (slot >= 0 && slot < VESKVisualization::SharedVisualizationData::NUM_METER_SLOTS);
    reset();
}

MeterLevelSource::Path MeterLevelSource::update (const VESKVisualization::SharedVisualizationData* sharedData,
                                                 int ticks) noexcept
{
    if (sharedData != nullptr)
    {
        // Keeps the engine's thread for this slot awake; it sleeps while no meter reads the slot.
        sharedData->meterDemands[(size_t) snapshotSlot].noteRead();
        const auto& snapshot = sharedData->meterSnapshots[(size_t) snapshotSlot];

        if (snapshot.ready.load (std::memory_order_acquire))
        {
            for (int i = 0; i < NUM_VALUES; ++i)
                values[(size_t) i] = snapshot.values[(size_t) snapshotIndexFor (i)].load (std::memory_order_relaxed);

            return Path::snapshot;
        }
    }

    drainRing (ticks);
    return Path::ring;
}

void MeterLevelSource::drainRing (int ticks) noexcept
{
    // dB is monotonic in the magnitude, so the loudest sample of the pass is found first and only
    // its level is taken: four logarithms a tick instead of four an entry. Unreadable samples count
    // as silence.
    float inputLeft = 0.0f, inputRight = 0.0f, outputLeft = 0.0f, outputRight = 0.0f;
    const auto raise = [] (float& peak, float sample) noexcept
    {
        const float magnitude = std::abs (sample);
        if (magnitude > peak && magnitude <= std::numeric_limits<float>::max())
            peak = magnitude;
    };

    // The ring's pass takes at most a budget per tick of what was waiting when it began, and ends
    // early at an entry still being written after one retry; the next tick starts on that entry.
    lastDrainCount = fifo.read (cursorIndex, DRAIN_BUDGET_ENTRIES * juce::jmax (ticks, 1),
                                [&] (const LevelFifoEntry& entry) noexcept
                                {
                                    raise (inputLeft, entry.inputLeft);
                                    raise (inputRight, entry.inputRight);
                                    raise (outputLeft, entry.outputLeft);
                                    raise (outputRight, entry.outputRight);
                                });

    values[inputPeakLeft] = toDecibels (inputLeft);
    values[inputPeakRight] = toDecibels (inputRight);
    values[outputPeakLeft] = toDecibels (outputLeft);
    values[outputPeakRight] = toDecibels (outputRight);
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
