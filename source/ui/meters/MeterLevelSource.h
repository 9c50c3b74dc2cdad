#pragma once

#include "analysis/AnalysisRings.h"
#include "ui/graphs/SharedVisualizationData.h"

#include <array>
#include <functional>

/**
    The eighteen meter values (dB) of one level-meter panel and how they are refreshed on a tick:
    copied from the visualisation engine's meter snapshot while its slot is ready, otherwise
    condensed from the level ring through the panel's own read cursor.

    Order of the values: input peak L/R, RMS L/R, readout L/R (0–5); the same for the output (6–11);
    gain reduction peak L/R, mean L/R, readout L/R (12–17). Levels rest at −100 dB, reductions at 0.

    Message thread only; nothing here allocates after construction.
*/
class MeterLevelSource
{
public:
    static constexpr int NUM_VALUES = 18;
    /** Ring entries one tick takes at most (enough for about 64 kHz at 16 ms ticks). */
    static constexpr int DRAIN_BUDGET_ENTRIES = 1024;
    /** What silence and unreadable levels show, dB. */
    static constexpr float SILENCE_DB = -100.0f;

    /** Indices of the values. */
    enum Index : int
    {
        inputPeakLeft = 0,
        inputPeakRight,
        inputRmsLeft,
        inputRmsRight,
        inputReadoutLeft,
        inputReadoutRight,
        outputPeakLeft,
        outputPeakRight,
        outputRmsLeft,
        outputRmsRight,
        outputReadoutLeft,
        outputReadoutRight,
        reductionPeakLeft,
        reductionPeakRight,
        reductionMeanLeft,
        reductionMeanRight,
        reductionReadoutLeft,
        reductionReadoutRight
    };

    /** What one update did. */
    enum class Path
    {
        snapshot, ///< the engine's snapshot was copied; the ring was not touched
        ring      ///< the ring was drained (possibly finding nothing)
    };

    /** A source that drains `fifo` through `cursorIndex` and copies snapshot slot `snapshotSlot`. */
    MeterLevelSource (LevelFifo& fifo, int cursorIndex, int snapshotSlot);

    /** The refresh of a tick that stands for `ticks` ticks (the ring then takes as many budgets).
        `sharedData` is the engine's result record, or null when there is no engine (or no record)
        yet. */
    Path update (const VESKVisualization::SharedVisualizationData* sharedData, int ticks = 1) noexcept;

    /** Levels back to silence and reductions back to none (the ballistics of the meters that
        show them are theirs and stay). */
    void reset() noexcept;

    /** Value `index`. */
    float getValue (int index) const noexcept { return values[(size_t) index]; }

    /** Overwrites value `index` (tests, and owners that drive a meter themselves). */
    void setValue (int index, float value) noexcept { values[(size_t) index] = value; }

    /** A getter bound to value `index`, for a meter's sources; it must not outlive this source. */
    std::function<float()> getter (int index) const;

    /** Entries the last ring pass took. */
    int getLastDrainCount() const noexcept { return lastDrainCount; }

    /** The value a slot holds initially and after a reset. */
    static constexpr float restingValue (int index) noexcept { return index < reductionPeakLeft ? SILENCE_DB : 0.0f; }

    /** dB of a linear sample: 20·log10|x|, floored at −100; 0 and non-finite samples (a NaN or an
        infinity from a broken stream) read as −100, so that one bad sample cannot poison a meter. */
    static float toDecibels (float sample) noexcept;

    /** The snapshot value copied into meter value `index`. */
    static constexpr int snapshotIndexFor (int index) noexcept
    {
        // Each group of six: peak L, peak R, RMS L, RMS R, readout L (= RMS L), readout R (= RMS R).
        const int group = index / 6, within = index % 6;
        return group * 4 + (within < 4 ? within : within - 2);
    }

private:
    void drainRing (int ticks) noexcept;

    LevelFifo& fifo;
    const int cursorIndex;
    const int snapshotSlot;
    std::array<float, NUM_VALUES> values {};
    int lastDrainCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterLevelSource)
};
