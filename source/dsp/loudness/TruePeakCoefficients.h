#pragma once

#include <vector>

namespace coder
{
/** The Kaiser-windowed sinc interpolators of the true-peak measurement, one per power-of-two
    oversampling factor L from 2 to 256, each with 24 taps per phase.
*/
class TruePeakCoefficients
{
public:
    /** Taps of every factor's filter per phase. */
    static constexpr int TAPS_PER_PHASE = 24;
    static constexpr int MAX_FACTOR = 256;

    /** sin(πt)/(πt), 1 at 0 and exactly 0 at every other whole t. */
    static double sinc (double t);

    /** Modified Bessel function of the first kind, order zero. */
    static double besselI0 (double x);

    /** The filter of factor L in natural order: b[j] for j = 0 … 24·L − 1. */
    static const std::vector<double>& taps (int factor);

    /** The same taps for polyphase evaluation: entry [i·L + p] is b[p + L·(23 − i)], so output
        phase p of a frame is the dot product of the 24 newest input frames (oldest first) with
        entries i·L + p.
    */
    static const std::vector<double>& polyphaseTaps (int factor);
};
} // namespace coder
