#pragma once

#include "ui/graphs/stereo/SlidingSumsAccumulator.h"

namespace SharedMetering
{
/**
    The phase correlation of the last 512 stereo samples and the smoothed value a readout shows,
    from the window's sums of products and squares.
*/
class CorrelationAccumulator : public SlidingSumsAccumulator<CorrelationAccumulator, 512, 3>
{
public:
    /** The correlation of the window now, -1 … +1; 0 for silence or a one-sided signal. */
    float getTarget() const noexcept;

    /** The glide's time constant for a move of the given size: 260 ms for small moves, down to
        28 ms for moves of 0.5 and more. */
    static double timeConstantMs (float difference) noexcept;

    /** A sample's terms: left × right, left² and right². */
    static std::array<double, 3> termsOf (double left, double right) noexcept
    {
        return { left * right, left * left, right * right };
    }
};
} // namespace SharedMetering
