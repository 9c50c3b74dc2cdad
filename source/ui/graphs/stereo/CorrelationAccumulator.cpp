#include "ui/graphs/stereo/CorrelationAccumulator.h"

#include "ui/graphs/stereo/StereoAccumulatorSample.h"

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

void CorrelationAccumulator::addSample (float left, float right) noexcept
{
    store ((size_t) writeIndex, left, right, true);

    if (++writeIndex == SIZE)
    {
        writeIndex = 0;
        resum();
    }

    hasNewSamples = true;
}

void CorrelationAccumulator::addSamples (const float* left, const float* right, int count) noexcept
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

void CorrelationAccumulator::store (size_t index, float left, float right, bool updateSums) noexcept
{
    const auto l = sanitiseWindowSample (left);
    const auto r = sanitiseWindowSample (right);
    const auto p = l * r;
    const auto a = l * l;
    const auto b = r * r;

    if (updateSums)
    {
        sumLR += p - lrProducts[index];
        sumLL += a - leftSquares[index];
        sumRR += b - rightSquares[index];
    }

    lrProducts[index] = p;
    leftSquares[index] = a;
    rightSquares[index] = b;
}

void CorrelationAccumulator::resum() noexcept
{
    double lr = 0.0, ll = 0.0, rr = 0.0;

    for (size_t i = 0; i < (size_t) SIZE; ++i)
    {
        lr += lrProducts[i];
        ll += leftSquares[i];
        rr += rightSquares[i];
    }

    sumLR = lr;
    sumLL = ll;
    sumRR = rr;
}

float CorrelationAccumulator::getTarget() const noexcept
{
    const auto ll = std::max (sumLL, 0.0);
    const auto rr = std::max (sumRR, 0.0);
    const auto root = std::sqrt (ll * rr);

    const auto target = root > MIN_ROOT ? static_cast<float> (sumLR / root) : 0.0f;
    return std::clamp (target, -1.0f, 1.0f);
}

double CorrelationAccumulator::timeConstantMs (float difference) noexcept
{
    const auto share = std::min (1.0, 2.0 * std::abs (static_cast<double> (difference)));
    return std::max (1.0, CORRELATION_SLOWEST_TAU_MS - CORRELATION_TAU_RANGE_MS * share);
}

void CorrelationAccumulator::step (double nowMs) noexcept
{
    if (! hasNewSamples)
        return;

    const auto target = getTarget();
    const auto previousMs = lastSmoothingMs;
    lastSmoothingMs = nowMs;

    correlation = glideTowards (correlation, target, nowMs, previousMs, timeConstantMs (target - correlation));
    hasNewSamples = false;
}
} // namespace SharedMetering
