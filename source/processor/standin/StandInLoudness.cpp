/*
 * Keeps result fields at fixed resting values and computes one simple level per block. The meter
 * module only counts the samples pushed to it, while the momentary meter turns a block's mean
 * power into decibels and remembers the last result.
 */
#include "processor/standin/StandInLoudness.h"

#include <cmath>

namespace ProcessorStandIn
{
void LoudnessMeterModule::prepare (double, int) noexcept
{
    for (auto* pair : { momentary, shortTerm, integrated })
        pair[0] = pair[1] = -60.0f;
    loudnessRange[0] = loudnessRange[1] = 0.0f;
    truePeakLeft = truePeakRight = -100.0f;
}

void LoudnessMeterModule::pushSamples (const float*, const float*, int numSamples) noexcept
{
    samplesPushed += numSamples;
}

float MomentaryLoudnessMeter::processSamples (const float* left, const float* right, int numSamples) noexcept
{
    if (! initialised)
        prepare (sampleRate);
    if (left == nullptr || numSamples <= 0)
        return lastValue;
    // A mono block counts its channel twice, reading about 3 dB above that channel alone.
    if (right == nullptr)
        right = left;

    double sum = 0.0;
    for (int i = 0; i < numSamples; ++i)
        sum += (double) left[i] * left[i] + (double) right[i] * right[i];
    // Samples of 1.0 in both channels give a mean of 2, so the value is about -0.691 + 3.01 =
    // 2.32.
    const auto value = (float) (-0.691 + 10.0 * std::log10 (sum / numSamples));
    // Silence makes the logarithm minus infinity, which is replaced by -100.
    lastValue = std::isfinite (value) ? value : -100.0f;
    return lastValue;
}

void MomentaryLoudnessMeter::prepare (double rate) noexcept
{
    sampleRate = rate;
    initialised = true;
    lastValue = -100.0f;
}

void MomentaryLoudnessMeter::terminate() noexcept
{
    initialised = false;
    lastValue = -100.0f;
}
} // namespace ProcessorStandIn
