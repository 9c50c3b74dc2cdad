#include "ui/graphs/StereoSampleDrain.h"

#include <cmath>

namespace
{
// A rate far above anything a device runs at; keeps the budget arithmetic inside int.
constexpr double MAX_SAMPLE_RATE_HZ = 1.0e7;
} // namespace

int StereoSampleDrain::budgetFor (double sampleRate) noexcept
{
    if (! (sampleRate > 0.0))
        return MIN_BUDGET_ENTRIES;

    const auto rate = sampleRate < MAX_SAMPLE_RATE_HZ ? sampleRate : MAX_SAMPLE_RATE_HZ;
    const auto twoTicks = static_cast<int> (std::ceil (2.0 * rate * TICK_SECONDS));
    return twoTicks > MIN_BUDGET_ENTRIES ? twoTicks : MIN_BUDGET_ENTRIES;
}

void StereoSampleDrain::setSampleRate (double sampleRate) noexcept
{
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return;

    lastGoodRate = sampleRate;
    budget = budgetFor (sampleRate);
}
