/*
 * Keeps the measurement's configuration and lifecycle in step with its meter: a rate change passes
 * down through resetImpl, and release marks the state without freeing anything.
 */
#include "dsp/loudness/DerivedAudioPlugin.h"

void derivedAudioPlugin::configure()
{
    lifecycle = coder::Lifecycle::notSetUp;
    meter.lifecycle = coder::Lifecycle::notSetUp;
    sampleRate = DEFAULT_SAMPLE_RATE_HZ;
    channelWeights[0] = 1.0;
    channelWeights[1] = 1.0;
}

void derivedAudioPlugin::resetImpl()
{
    // Comes before the early return and before restartMeasurement, which derives the hop lengths
    // and the filter's design rate from it.
    meter.sampleRate = sampleRate;

    if (meter.lifecycle != coder::Lifecycle::setUp)
        return;

    meter.configurationChanged = true;

    if (meter.kWeighting.lifecycle == coder::Lifecycle::setUp)
    {
        // The coefficients for a new rate are designed at the next call, on the measuring thread.
        meter.kWeighting.clearState();
        meter.kWeighting.redesignPending = true;
    }

    meter.restartMeasurement();
}

void derivedAudioPlugin::markReleased()
{
    const auto release = [] (coder::Lifecycle& l)
    {
        if (l == coder::Lifecycle::setUp)
            l = coder::Lifecycle::released;
    };

    release (lifecycle);
    release (meter.lifecycle);
    release (meter.kWeighting.lifecycle);
}
