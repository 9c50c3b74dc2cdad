#pragma once

#include <array>
#include <atomic>

/**
    Layout of the twelve loudness values that processBlock publishes after every block: the six
    input values, then the same six for the output. Each value is an atomic float written with
    relaxed ordering; a reader sees every value whole, but the twelve are not a consistent set.
*/
namespace PublishedLoudness
{
/** The six values of one side, in their order within it. */
enum Quantity
{
    MOMENTARY = 0,      ///< momentary loudness, LUFS
    SHORT_TERM = 1,     ///< short-term loudness, LUFS
    INTEGRATED = 2,     ///< integrated loudness, LUFS
    LOUDNESS_RANGE = 3, ///< loudness range, LU
    TRUE_PEAK_LEFT = 4, ///< true peak of the left channel, dBTP
    TRUE_PEAK_RIGHT = 5 ///< true peak of the right channel, dBTP
};

inline constexpr int VALUES_PER_SIDE = 6;
inline constexpr int NUM_VALUES = 2 * VALUES_PER_SIDE;
inline constexpr int INPUT_OFFSET = 0;
inline constexpr int OUTPUT_OFFSET = VALUES_PER_SIDE;

/** Loudness shown when nothing has been measured, LUFS or dBTP. */
inline constexpr float NO_LOUDNESS_DB = -100.0f;
/** Loudness range shown when nothing has been measured, LU. */
inline constexpr float NO_RANGE_LU = 0.0f;

/** Index of an input value. */
constexpr int input (Quantity quantity) noexcept
{
    return INPUT_OFFSET + quantity;
}
/** Index of an output value. */
constexpr int output (Quantity quantity) noexcept
{
    return OUTPUT_OFFSET + quantity;
}

/** The value a quantity holds when nothing has been measured. */
constexpr float noneValue (Quantity quantity) noexcept
{
    return quantity == LOUDNESS_RANGE ? NO_RANGE_LU : NO_LOUDNESS_DB;
}

/** The processor's published values. */
using Values = std::array<std::atomic<float>, NUM_VALUES>;

/** Puts every value to its value for none. */
inline void setAllToNone (Values& values) noexcept
{
    for (int i = 0; i < NUM_VALUES; ++i)
        values[(size_t) i].store (noneValue (static_cast<Quantity> (i % VALUES_PER_SIDE)), std::memory_order_relaxed);
}
} // namespace PublishedLoudness
