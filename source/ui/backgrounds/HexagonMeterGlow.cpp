/*
 * Turns meter readings in decibels into the strengths of the hexagon glints. Each update averages
 * left and right, moves a smoothed value part of the way towards the result, and maps that value
 * to a limited range. The smoothing advances per call, not per second, so its speed follows the
 * paint rate.
 */
#include "ui/backgrounds/HexagonMeterGlow.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr float GLOW_RISE = 0.3f;
constexpr float GLOW_FALL = 0.08f;
constexpr float NON_FINITE_DB = -100.0f;
constexpr float QUIET_DB = -20.0f;
constexpr float LOUD_DB = -6.0f;
constexpr float FULL_REDUCTION_DB = 12.0f;

// A NaN let through would stay in the smoothed value for good, since each later step adds to it.
float readDb (const VESKVisualization::MeterSnapshot& snapshot, int index)
{
    const auto value = snapshot.values[static_cast<size_t> (index)].load (std::memory_order_relaxed);
    return std::isfinite (value) ? value : NON_FINITE_DB;
}

// From -100 towards -20 the first step adds 24 dB; from -20 towards -100 it takes off only 6.4 dB.
void smoothTowards (float& smoothed, float value)
{
    smoothed += (value - smoothed) * (value > smoothed ? GLOW_RISE : GLOW_FALL);
}
} // namespace

void HexagonMeterGlow::update (const VESKVisualization::MeterSnapshot& snapshot)
{
    using Index = VESKVisualization::MeterSnapshot::Index;

    if (! snapshot.ready.load (std::memory_order_acquire))
        return;

    const auto level = (readDb (snapshot, Index::inputRmsLeft) + readDb (snapshot, Index::inputRmsRight)) / 2.0f;
    smoothTowards (smoothedInputDb, level);

    // At -13 dB this gives 0.1 + 0.3 × 7 / 14 = 0.25.
    inputGlow = smoothedInputDb <= QUIET_DB
                    ? 0.1f
                    : 0.1f + 0.3f * (juce::jmin (smoothedInputDb, LOUD_DB) - QUIET_DB) / (LOUD_DB - QUIET_DB);

    const auto reduction =
        (readDb (snapshot, Index::gainReductionLeft) + readDb (snapshot, Index::gainReductionRight)) / 2.0f;
    smoothTowards (smoothedReductionDb, reduction);

    reductionGlow = smoothedReductionDb <= 0.01f
                        ? 0.0f
                        : 0.1f + 0.2f * juce::jmin (smoothedReductionDb, FULL_REDUCTION_DB) / FULL_REDUCTION_DB;
    // The smoothed reduction can fall below 0, for instance when a non-finite reading counts as
    // -100 dB, hence the lower bound.
    reductionAmount =
        smoothedReductionDb < 0.0f ? 0.0f : juce::jmin (smoothedReductionDb, FULL_REDUCTION_DB) / FULL_REDUCTION_DB;
}
