#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace VESKVisualization
{
/** One point per waveform pass (dB), in a circular history written by one waveform thread. */
struct WaveformHistory
{
    static constexpr int LENGTH = 8192;

    std::array<std::atomic<float>, LENGTH> inputLevel {};
    std::array<std::atomic<float>, LENGTH> outputLevel {};
    std::array<std::atomic<float>, LENGTH> gainLevel {};
    /** The next point, modulo LENGTH. */
    std::atomic<std::int32_t> writeIndex { 0 };
    /** Points appended so far. */
    std::atomic<std::int32_t> appendCount { 0 };
    std::atomic<bool> ready { false };
};
} // namespace VESKVisualization
