/*
 * Reads the balance from the window's two energy sums and sets how fast a readout glides to it.
 */
#include "ui/graphs/stereo/BalanceAccumulator.h"

#include <algorithm>
#include <cmath>

namespace SharedMetering
{
namespace
{
constexpr double MIN_TOTAL = 1.0e-6;
constexpr double BALANCE_SLOWEST_TAU_MS = 210.0;
constexpr double BALANCE_TAU_RANGE_MS = 192.0;
constexpr double FULL_SPEED_DIFFERENCE = 0.35;
} // namespace

float BalanceAccumulator::getTarget() const noexcept
{
    const auto& [sumLeft, sumRight] = sums();
    // A sum slightly below zero would make the root NaN.
    const auto sl = std::sqrt (std::max (sumLeft, 0.0));
    const auto sr = std::sqrt (std::max (sumRight, 0.0));
    const auto total = sl + sr;

    // Sums of 1 and 4 have roots 1 and 2, so the balance is 1/3.
    const auto target = total > MIN_TOTAL ? static_cast<float> ((sr - sl) / total) : 0.0f;
    return std::clamp (target, -1.0f, 1.0f);
}

double BalanceAccumulator::timeConstantMs (float difference) noexcept
{
    // A move of 0.175 gives share 0.5 and 114 ms.
    const auto share = std::min (1.0, std::abs (static_cast<double> (difference)) / FULL_SPEED_DIFFERENCE);
    return std::max (1.0, BALANCE_SLOWEST_TAU_MS - BALANCE_TAU_RANGE_MS * share);
}
} // namespace SharedMetering
