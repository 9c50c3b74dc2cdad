#pragma once

#include "ui/graphs/stereo/SlidingSumsAccumulator.h"

namespace SharedMetering
{
/**
    The level balance of the last 256 stereo samples, -1 (all left) … +1 (all right), and the
    smoothed value a readout shows (-1 … +1), from the window's sums of squares.
*/
class BalanceAccumulator : public SlidingSumsAccumulator<BalanceAccumulator, 256, 2>
{
public:
    /** The balance of the window now; positive when the right channel is louder, 0 for silence. */
    float getTarget() const noexcept;

    /** The glide's time constant for a move of the given size: 210 ms for small moves, down to
        18 ms for moves of 0.35 and more. */
    static double timeConstantMs (float difference) noexcept;

    /** A sample's terms: the squares of its left and right values. */
    static std::array<double, 2> termsOf (double left, double right) noexcept { return { left * left, right * right }; }
};
} // namespace SharedMetering
