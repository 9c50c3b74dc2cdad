#include "dsp/crossfeed/CrossfeedRegulator.h"

#include "dsp/crossfeed/CrossfeedFilterDesign.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CrossfeedDsp::Regulator
{
namespace
{
constexpr double EPSILON = FilterDesign::EPSILON;
constexpr double CREST_WEIGHT = 0.5;

constexpr int PARTIAL_SUMS = 4;

struct Level
{
    double rms = 0.0;
    double peak = 0.0;
};

/** RMS and peak of one chunk; the peak becomes NaN as soon as one sample is NaN. Four interleaved partial
    sums and maxima keep the loop from waiting on one long chain; they are combined in a fixed order, so
    the result depends on the chunk's samples only. */
Level measure (const double* x, int n) noexcept
{
    double sums[PARTIAL_SUMS] {};
    double peaks[PARTIAL_SUMS] {};
    bool sawNaN = false;
    int i = 0;

    for (; i + PARTIAL_SUMS <= n; i += PARTIAL_SUMS)
        for (int lane = 0; lane < PARTIAL_SUMS; ++lane)
        {
            const double v = x[i + lane];
            const double a = std::abs (v);
            sums[lane] += v * v;
            peaks[lane] = a > peaks[lane] ? a : peaks[lane];
            sawNaN |= v != v;
        }

    for (int lane = 0; i < n; ++i, ++lane)
    {
        const double v = x[i];
        const double a = std::abs (v);
        sums[lane] += v * v;
        peaks[lane] = a > peaks[lane] ? a : peaks[lane];
        sawNaN |= v != v;
    }

    const double sum = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    const double peak = std::max (std::max (peaks[0], peaks[1]), std::max (peaks[2], peaks[3]));
    return { std::sqrt (sum / double (n)), sawNaN ? std::numeric_limits<double>::quiet_NaN() : peak };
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

    const double crest =
        ((in.peak / (in.rms + EPSILON)) / (out.peak / (out.rms + EPSILON) + EPSILON) - 1.0) * CREST_WEIGHT + 1.0;
    const double level = state.smoothedInputRms / (state.smoothedOutputRms + EPSILON);

    double gainDb = 20.0 * std::log10 (crest * level + EPSILON);

    if (gainDb < settings.minGainDb || std::isnan (gainDb))
        gainDb = settings.minGainDb;

    if (gainDb > settings.maxGainDb)
        gainDb = settings.maxGainDb;

    const double sigma = settings.peakSmoother;
    state.autoGain = (1.0 - sigma) * std::pow (10.0, gainDb / 20.0) + sigma * state.autoGain;
    // Scaling by a positive gain keeps the order of magnitudes, and rounding is monotonic, so the peak of
    // the scaled chunk is the scaled peak.
    const double peak = out.peak * state.autoGain;
    const double target = std::isnan (peak) ? 1.0 : std::min (settings.limiterThreshold / (peak + EPSILON), 1.0);
    const double lambda = settings.limiterRelease;
    state.limiterGain = std::min ((1.0 - lambda) * target + lambda * state.limiterGain, target);
    const double autoGain = state.autoGain;
    const double limiterGain = state.limiterGain;

    for (int i = 0; i < numFrames; ++i)
        mix[i] = mix[i] * autoGain * limiterGain;
}
} // namespace CrossfeedDsp::Regulator
