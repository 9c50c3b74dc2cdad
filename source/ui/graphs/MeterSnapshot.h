#pragma once

#include <array>
#include <atomic>

namespace VESKVisualization
{
/**
    Twelve smoothed meter readings in dB, published by one metering thread and copied by meters
    without a lock. Values are relaxed atomics; `ready` is stored with release order after them
    and loaded with acquire order before them. A reader may see two consecutive publishes mixed.
*/
struct MeterSnapshot
{
    static constexpr int NUM_VALUES = 12;
    /** Values 0 to 7 (levels) at silence. */
    static constexpr float SILENCE_DB = -100.0f;

    /** Indices of the readings. */
    enum Index : int
    {
        inputPeakLeft = 0,
        inputPeakRight,
        inputRmsLeft,
        inputRmsRight,
        outputPeakLeft,
        outputPeakRight,
        outputRmsLeft,
        outputRmsRight,
        gainReductionLeft,
        gainReductionRight,
        meanGainReductionLeft,
        meanGainReductionRight
    };

    MeterSnapshot() noexcept
    {
        for (int i = 0; i < NUM_VALUES; ++i)
            values[static_cast<size_t> (i)].store (initialValue (i), std::memory_order_relaxed);
    }

    /** The reading a slot holds before its first publish: silence for levels, no reduction. */
    static constexpr float initialValue (int index) noexcept { return index < gainReductionLeft ? SILENCE_DB : 0.0f; }

    std::array<std::atomic<float>, NUM_VALUES> values {};
    std::atomic<bool> ready { false };
};
} // namespace VESKVisualization
