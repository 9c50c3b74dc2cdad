/*
 * Normalises the window's cross sum by its two energies and sets the readout's glide time.
 */
#include "ui/graphs/stereo/CorrelationAccumulator.h"

#include <algorithm>
#include <cmath>

namespace SharedMetering
{
namespace
{
constexpr double MIN_ROOT = 1.0e-9;
constexpr double CORRELATION_SLOWEST_TAU_MS = 260.0;
constexpr double CORRELATION_TAU_RANGE_MS = 232.0;
} // namespace

float CorrelationAccumulator::getTarget() const noexcept
{
    const auto& [sumLR, sumLL, sumRR] = sums();
    // Negative rounding residue would make the root NaN.
    const auto ll = std::max (sumLL, 0.0);
    const auto rr = std::max (sumRR, 0.0);
    const auto root = std::sqrt (ll * rr);

    // With one channel silent the root is 0, so the threshold also prevents a division by zero.
    const auto target = root > MIN_ROOT ? static_cast<float> (sumLR / root) : 0.0f;
    return std::clamp (target, -1.0f, 1.0f);
}

double CorrelationAccumulator::timeConstantMs (float difference) noexcept
{
    // A move of 0.25 gives share 0.5 and 144 ms.
    const auto share = std::min (1.0, 2.0 * std::abs (static_cast<double> (difference)));
    return std::max (1.0, CORRELATION_SLOWEST_TAU_MS - CORRELATION_TAU_RANGE_MS * share);
}
} // namespace SharedMetering
