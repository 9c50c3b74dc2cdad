#include "dsp/crossfeed/CrossfeedRegulator.h"

#include "dsp/crossfeed/CrossfeedFilterDesign.h"

#include <algorithm>
#include <cmath>

namespace CrossfeedDsp::Regulator
{
namespace
{
constexpr double EPSILON = FilterDesign::EPSILON;
constexpr double CREST_WEIGHT = 0.5;

struct Level
{
    double rms = 0.0;
    double peak = 0.0;
};

/** RMS and peak; the peak becomes NaN as soon as one sample is NaN. */
Level measure (const double* x, int n) noexcept
{
    double sum = 0.0;
    double peak = 0.0;

    for (int i = 0; i < n; ++i)
    {
        const double a = std::abs (x[i]);
        sum += x[i] * x[i];

        if (a > peak || std::isnan (a))
            peak = a;
    }

    return { std::sqrt (sum / double (n)), peak };
}

double peakOf (const double* x, int n) noexcept
{
    double peak = 0.0;

    for (int i = 0; i < n; ++i)
    {
        const double a = std::abs (x[i]);

        if (a > peak || std::isnan (a))
            peak = a;
    }

    return peak;
}

void scale (double* x, int n, double gain) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] *= gain;
}
} // namespace

void processChunk (ChannelState& state, const Settings& settings, const double* input, double* mix,
                   int numFrames) noexcept
{
    if (numFrames <= 0)
        return;

    const auto in = measure (input, numFrames);
    const auto out = measure (mix, numFrames);
    const double rho = settings.rmsSmoother;

    state.smoothedInputRms = (1.0 - rho) * in.rms + rho * state.smoothedInputRms;
    state.smoothedOutputRms = (1.0 - rho) * out.rms + rho * state.smoothedOutputRms;

    const double crest = ((in.peak / (in.rms + EPSILON)) / (out.peak / (out.rms + EPSILON) + EPSILON) - 1.0)
                             * CREST_WEIGHT
                         + 1.0;
    const double level = state.smoothedInputRms / (state.smoothedOutputRms + EPSILON);

    double gainDb = 20.0 * std::log10 (crest * level + EPSILON);

    if (gainDb < settings.minGainDb || std::isnan (gainDb))
        gainDb = settings.minGainDb;

    if (gainDb > settings.maxGainDb)
        gainDb = settings.maxGainDb;

    const double sigma = settings.peakSmoother;
    state.autoGain = (1.0 - sigma) * std::pow (10.0, gainDb / 20.0) + sigma * state.autoGain;
    scale (mix, numFrames, state.autoGain);

    const double peak = peakOf (mix, numFrames);
    const double target = std::isnan (peak) ? 1.0 : std::min (settings.limiterThreshold / (peak + EPSILON), 1.0);
    const double lambda = settings.limiterRelease;
    state.limiterGain = std::min ((1.0 - lambda) * target + lambda * state.limiterGain, target);
    scale (mix, numFrames, state.limiterGain);
}
} // namespace CrossfeedDsp::Regulator

