#pragma once

#include <cstdint>
#include <tuple>

/** One sample frame of the level meters' ring: the input, the crossfeed's output and its
    per-sample gain. Written only by the audio thread; readers get whole copies from the ring. */
struct LevelFifoEntry
{
    /** Odd while the writer fills the record, even once it is complete. */
    std::int32_t sequence = 0;
    /** The unprocessed input sample, linear. */
    float inputLeft = 0.0f;
    float inputRight = 0.0f;
    /** The sample after the crossfeed stage, linear. */
    float outputLeft = 0.0f;
    float outputRight = 0.0f;
    /** The crossfeed's gain for this sample, linear (1.0 with no gain reduction). */
    float gainLeft = 0.0f;
    float gainRight = 0.0f;

    /** The payload fields, in order, for the ring's field-by-field atomic copy. */
    static constexpr auto dataFields() noexcept
    {
        return std::tuple { &LevelFifoEntry::inputLeft,   &LevelFifoEntry::inputRight, &LevelFifoEntry::outputLeft,
                            &LevelFifoEntry::outputRight, &LevelFifoEntry::gainLeft,   &LevelFifoEntry::gainRight };
    }
};
