#pragma once

#include <array>
#include <cstddef>

namespace SharedMetering
{
/**
    The level balance of the last 256 stereo samples, -1 (all left) … +1 (all right), and the
    smoothed value a readout shows.

    Like CorrelationAccumulator it keeps its squares in double and forms its sums again from the
    window each time the write index wraps, so rounding never accumulates.
*/
class BalanceAccumulator
{
public:
    /** Samples in the window. */
    static constexpr int SIZE = 256;

    /** Takes one stereo sample; it replaces the oldest one in the window. */
    void addSample (float left, float right) noexcept;

    /** Takes `count` stereo samples in order: the same window and sums as that many addSample
        calls, without the work for samples that a later one in the block replaces. */
    void addSamples (const float* left, const float* right, int count) noexcept;

    /** The balance of the window now; positive when the right channel is louder, 0 for silence. */
    float getTarget() const noexcept;

    /** The smoothed value shown, -1 … +1. */
    float getShownValue() const noexcept { return balance; }

    /** True when samples arrived since the last smoothing step. */
    bool hasPendingSamples() const noexcept { return hasNewSamples; }

    /** One smoothing step at the given high-resolution millisecond time; does nothing unless
        samples arrived since the previous step. */
    void step (double nowMs) noexcept;

    /** The glide's time constant for a move of the given size: 210 ms for small moves, down to
        18 ms for moves of 0.35 and more. */
    static double timeConstantMs (float difference) noexcept;

private:
    void resum() noexcept;
    void store (size_t index, float left, float right, bool updateSums) noexcept;

    std::array<double, SIZE> leftSquares {};
    std::array<double, SIZE> rightSquares {};
    int writeIndex = 0;
    double sumLeft = 0.0;
    double sumRight = 0.0;
    float balance = 0.0f;
    double lastSmoothingMs = 0.0;
    bool hasNewSamples = false;
};
} // namespace SharedMetering
