#pragma once

#include "processor/PublishedLoudness.h"
#include "ui/meters/LoudnessRamp.h"

#include <array>

/**
    The twelve loudness values the loudness panel shows, in the order of the processor's published
    values (input momentary, short-term, integrated, range, true peak L/R; then the output's).
    Each tick takes the published readings, replaces unreadable ones and glides every shown value
    towards its reading over six ticks; a callback that stands for several ticks takes as many
    steps. Message thread only.
*/
class LoudnessDisplayModel
{
public:
    static constexpr int NUM_VALUES = PublishedLoudness::NUM_VALUES;
    /** Shown for loudness before anything was measured, LUFS. */
    static constexpr float RESTING_LOUDNESS_LUFS = -60.0f;

    LoudnessDisplayModel() noexcept { reset(); }

    /** `ticks` ticks of the same readings: they become the targets (non-finite ones replaced) and
        every value advances a step per tick. */
    void tick (const std::array<float, NUM_VALUES>& readings, int ticks = 1) noexcept;

    /** `ticks` ticks from the processor's published values (each read once, on its own). */
    void tick (const PublishedLoudness::Values& published, int ticks = 1) noexcept;

    /** Shown values and glides back to their starting values. */
    void reset() noexcept;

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
    std::array<float, NUM_VALUES> displayValues {};
    std::array<LoudnessRamp, NUM_VALUES> smoothers {};
};
