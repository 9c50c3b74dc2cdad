#pragma once

#include "processor/PublishedLoudness.h"
#include "processor/PublishedTruePeaks.h"
#include "ui/meters/LoudnessRamp.h"

#include <array>

/**
    The twelve loudness values the loudness panel shows, in the order of the processor's published
    values (input momentary, short-term, integrated, range, true peak L/R; then the output's).
    Each tick takes the published readings, replaces unreadable ones and glides every shown value
    towards its reading over six ticks; a callback that stands for several ticks takes as many
    steps. A true peak is a transient, so it is shown differently: it rises to a higher reading at
    once, stays for PEAK_HOLD_MS and only then glides down to the reading. Its readings are the
    largest of every peak measured since the last tick, through a reader of the processor's true
    peaks of the model's own, so each panel sees every peak whatever the host's block size. Message
    thread only.
*/
class LoudnessDisplayModel
{
public:
    static constexpr int NUM_VALUES = PublishedLoudness::NUM_VALUES;
    /** Shown for loudness before anything was measured, LUFS. */
    static constexpr float RESTING_LOUDNESS_LUFS = -60.0f;
    /** The panel's tick, which the glides and the hold count in. */
    static constexpr int TICK_MS = 16;
    /** How long a true peak stays up before it falls. */
    static constexpr int PEAK_HOLD_MS = 1000;
    /** PEAK_HOLD_MS in whole ticks after the one that showed the peak. */
    static constexpr int PEAK_HOLD_TICKS = (PEAK_HOLD_MS + TICK_MS - 1) / TICK_MS;

    LoudnessDisplayModel() noexcept { reset(); }

    /** `ticks` ticks of the same readings: they become the targets (non-finite ones replaced) and
        every value advances a step per tick. */
    void tick (const std::array<float, NUM_VALUES>& readings, int ticks = 1) noexcept;

    /** `ticks` ticks from the processor's published values (each read once, on its own). */
    void tick (const PublishedLoudness::Values& published, int ticks = 1) noexcept;

    /** The same, with the true peaks raised to the largest that truePeaks took in since this
        model last looked. */
    void tick (const PublishedLoudness::Values& published, const PublishedTruePeaks& truePeaks, int ticks = 1) noexcept;

    /** Shown values, glides and holds back to their starting values; the true peaks published
        until the next tick are not shown. */
    void reset() noexcept;

    /** The true peaks published until the next tick are not shown (the panel was not showing). */
    void restartTruePeaks() noexcept { truePeakReader.restart(); }

    /** True for the four true-peak indices. */
    static constexpr bool isTruePeak (int index) noexcept
    {
        const int quantity = index % PublishedLoudness::VALUES_PER_SIDE;
        return quantity == PublishedLoudness::TRUE_PEAK_LEFT || quantity == PublishedLoudness::TRUE_PEAK_RIGHT;
    }

    float getValue (int index) const noexcept { return displayValues[(size_t) index]; }

    /** Output minus input of one of the four loudness rows (0 momentary … 3 range). */
    float getDelta (int row) const noexcept
    {
        return displayValues[(size_t) (PublishedLoudness::OUTPUT_OFFSET + row)]
               - displayValues[(size_t) (PublishedLoudness::INPUT_OFFSET + row)];
    }

    /** What a non-finite reading of a value counts as: −60 LUFS for loudness, 0 LU for a range,
        −100 dBTP for a true peak. Also the value shown before the first tick. */
    static constexpr float replacementFor (int index) noexcept
    {
        switch (index % PublishedLoudness::VALUES_PER_SIDE)
        {
            case PublishedLoudness::LOUDNESS_RANGE: return PublishedLoudness::NO_RANGE_LU;
            case PublishedLoudness::TRUE_PEAK_LEFT:
            case PublishedLoudness::TRUE_PEAK_RIGHT: return PublishedLoudness::NO_LOUDNESS_DB;
            default: return RESTING_LOUDNESS_LUFS;
        }
    }

private:
    void tickTruePeak (int index, float reading, int ticks) noexcept;

    std::array<float, NUM_VALUES> displayValues {};
    std::array<LoudnessRamp, NUM_VALUES> smoothers {};
    /** Per value, the ticks a true peak still stays up (0 for the loudness values). */
    std::array<int, NUM_VALUES> holdTicksLeft {};
    PublishedTruePeaks::Reader truePeakReader;
};
