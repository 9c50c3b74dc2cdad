#include "ui/graphs/stereo/BalanceAccumulator.h"

#include "ui/graphs/stereo/StereoAccumulatorSample.h"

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

void BalanceAccumulator::addSample (float left, float right) noexcept
{
    store ((size_t) writeIndex, left, right, true);

    if (++writeIndex == SIZE)
    {
        writeIndex = 0;
        resum();
    }

    hasNewSamples = true;
}

void BalanceAccumulator::addSamples (const float* left, const float* right, int count) noexcept
{
    if (count <= 0)
        return;

    writeIndex = addWindowBlock (
        writeIndex, SIZE, count,
        [this, left, right] (int slot, int sample, bool updateSums)
        { store ((size_t) slot, left[sample], right[sample], updateSums); },
        [this] { resum(); });

    hasNewSamples = true;
}

void BalanceAccumulator::store (size_t index, float left, float right, bool updateSums) noexcept
{
    const auto l = sanitiseWindowSample (left);
    const auto r = sanitiseWindowSample (right);
    const auto a = l * l;
    const auto b = r * r;

    if (updateSums)
    {
        sumLeft += a - leftSquares[index];
        sumRight += b - rightSquares[index];
    }

    leftSquares[index] = a;
    rightSquares[index] = b;
}

void BalanceAccumulator::resum() noexcept
{
    double left = 0.0, right = 0.0;

    for (size_t i = 0; i < (size_t) SIZE; ++i)
    {
        left += leftSquares[i];
        right += rightSquares[i];
    }

    sumLeft = left;
    sumRight = right;
}

float BalanceAccumulator::getTarget() const noexcept
{
    const auto sl = std::sqrt (std::max (sumLeft, 0.0));
    const auto sr = std::sqrt (std::max (sumRight, 0.0));
    const auto total = sl + sr;

    const auto target = total > MIN_TOTAL ? static_cast<float> ((sr - sl) / total) : 0.0f;
    return std::clamp (target, -1.0f, 1.0f);
}

double BalanceAccumulator::timeConstantMs (float difference) noexcept
{
    const auto share = std::min (1.0, std::abs (static_cast<double> (difference)) / FULL_SPEED_DIFFERENCE);
    return std::max (1.0, BALANCE_SLOWEST_TAU_MS - BALANCE_TAU_RANGE_MS * share);
}

void BalanceAccumulator::step (double nowMs) noexcept
{
    if (! hasNewSamples)
        return;

    const auto target = getTarget();
    const auto previousMs = lastSmoothingMs;
    lastSmoothingMs = nowMs;

    balance = glideTowards (balance, target, nowMs, previousMs, timeConstantMs (target - balance));
    hasNewSamples = false;
}
} // namespace SharedMetering
