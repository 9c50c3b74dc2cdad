#pragma once

namespace CrossfeedDsp
{
/** The level regulation and limiter of the crossfeed stage, applied per channel to one chunk. */
namespace Regulator
{
/** Per-channel state; the defaults are the state after a reset. */
struct ChannelState
{
    double autoGain = 1.0;
    double smoothedInputRms = 0.0;
    double smoothedOutputRms = 0.0;
    double limiterGain = 1.0;
};

/** The parameters the regulation reads. */
struct Settings
{
    double rmsSmoother = 0.9;
    double peakSmoother = 0.86;
    double limiterRelease = 0.15;
    double minGainDb = -12.0;
    double maxGainDb = 12.0;
    double limiterThreshold = 1.0;
};

/** Regulates one channel of one chunk: from the chunk's input (after delay and input gain) and its
        mix, a gain that brings the output level and crest towards the input's, smoothed and bounded;
        then a limiter that attacks at once and releases smoothly. Scales mix in place by both gains;
        the gains are constant over the chunk. A gain that is not a number becomes minGainDb and a peak
        that is not a number gives a limiter target of 1. */
void processChunk (ChannelState& state, const Settings& settings, const double* input, double* mix,
                   int numFrames) noexcept;
} // namespace Regulator
} // namespace CrossfeedDsp
