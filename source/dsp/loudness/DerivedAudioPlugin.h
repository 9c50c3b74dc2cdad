#pragma once

#include "dsp/loudness/LoudnessMeter.h"

/** The loudness measurement shaped as a plug-in object: its own sample rate and channel weights,
    and the meter that measures with them.
*/
struct derivedAudioPlugin
{
    static constexpr double DEFAULT_SAMPLE_RATE_HZ = 44100.0;

    /** Writes the configuration: not initialised, meter not set up, 44.1 kHz, weights 1 and 1. */
    void configure();

    /** Restarts the whole loudness measurement at the plug-in's sample rate; a meter that is not
        set up yet only takes the rate. The true-peak histories stay.
    */
    void resetImpl();

    /** Marks the plug-in, its meter and the meter's K-weighting released (set-up parts only). */
    void markReleased();

    coder::Lifecycle lifecycle = coder::Lifecycle::notSetUp;
    double sampleRate = DEFAULT_SAMPLE_RATE_HZ;
    double channelWeights[2] { 1.0, 1.0 };
    coder::loudnessMeter meter;
};
