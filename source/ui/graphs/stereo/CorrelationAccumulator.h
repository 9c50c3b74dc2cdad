#pragma once

#include <array>
#include <cstddef>

namespace SharedMetering
{
/**
    The phase correlation of the last 512 stereo samples and the smoothed value a readout shows.

    The window keeps the products and squares of its samples in double and running sums of
    them. Running sums pick up rounding with every replaced sample, so each time the write index
    wraps the sums are formed again from the window itself: after a full lap of silence they are
    exactly zero, however long the programme ran before.
*/
class CorrelationAccumulator
{
public:
    /** Samples in the window. */
    static constexpr int SIZE = 512;

    /** Takes one stereo sample; it replaces the oldest one in the window. */
    void addSample (float left, float right) noexcept;

    /** Takes `count` stereo samples in order: the same window and sums as that many addSample
        calls, without the work for samples that a later one in the block replaces. */
    void addSamples (const float* left, const float* right, int count) noexcept;

    /** The correlation of the window now, -1 … +1; 0 for silence or a one-sided signal. */
    float getTarget() const noexcept;

    /** The smoothed value shown, -1 … +1. */
    float getShownValue() const noexcept { return correlation; }

    /** True when samples arrived since the last smoothing step. */
    bool hasPendingSamples() const noexcept { return hasNewSamples; }

    /** One smoothing step at the given high-resolution millisecond time; does nothing unless
        samples arrived since the previous step. */
    void step (double nowMs) noexcept;

    /** The glide's time constant for a move of the given size: 260 ms for small moves, down to
        28 ms for moves of 0.5 and more. */
    static double timeConstantMs (float difference) noexcept;

private:
    void resum() noexcept;
    void store (size_t index, float left, float right, bool updateSums) noexcept;

    std::array<double, SIZE> lrProducts {};
    std::array<double, SIZE> leftSquares {};
    std::array<double, SIZE> rightSquares {};
    int writeIndex = 0;
    double sumLR = 0.0;
    double sumLL = 0.0;
    double sumRR = 0.0;
    float correlation = 0.0f;
    double lastSmoothingMs = 0.0;
    bool hasNewSamples = false;
};
} // namespace SharedMetering
