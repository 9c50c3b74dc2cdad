#pragma once

#include "dsp/loudness/LoudnessMomentary.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace VESK_LoudnessMomentary
{
/** A light momentary loudness meter (400 ms window, renewed every 100 ms) that runs on the audio
    thread: no allocation, no lock, all state held inside the meter.
*/
class MomentaryLoudnessMeter
{
public:
    static constexpr double DEFAULT_SAMPLE_RATE_HZ = 48000.0;
    static constexpr float NO_VALUE = -100.0f;

    MomentaryLoudnessMeter() = default;

    /** Sets the rate (48 kHz when it is not positive and finite) and restarts the measurement.
        Must not run at the same time as processSamples.
    */
    void prepare (double sampleRate);

    /** Measures n frames in chunks of at most 512 and returns the momentary loudness in LUFS
        (−100 for none). right may be null: the left channel then counts for both. With a null left
        pointer or n ≤ 0 it returns the last value without measuring.
    */
    float processSamples (const float* left, const float* right, int numSamples);

    /** Ends the measurement; the next processSamples starts afresh. */
    void release();

    /** Shows no value at once and restarts the measurement at the next processSamples. Callable
        from any thread.
    */
    void requestReset();

    /** The last result (−100 = none), written by processSamples and requestReset. */
    std::atomic<float> lastMomentaryLufs { NO_VALUE };

private:
    void reinitialise();

    LoudnessMomentaryPersistentData momentaryState;
    /** One chunk: left column, then right column. */
    double inputBlock[2 * LoudnessMomentaryPersistentData::MAX_FRAMES] {};
    double sampleRate = DEFAULT_SAMPLE_RATE_HZ;
    bool isInitialised = false;
    std::atomic<bool> resetRequested { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MomentaryLoudnessMeter)
};
} // namespace VESK_LoudnessMomentary
