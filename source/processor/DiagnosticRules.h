#pragma once

#include <cmath>
#include <cstdint>

/** The thresholds and formulas behind the processor's published diagnostics, kept apart from
    the audio thread's bookkeeping so that each rule can be checked on its own. */
namespace DiagnosticRules
{
/** A measured block at this load or above is an overload, percent. */
inline constexpr double CPU_OVERLOAD_PERCENT = 90.0;
/** The previous block must have had at least this output RMS for a dropout to count. */
inline constexpr double DROPOUT_PREVIOUS_RMS = 0.001;
/** A block below this output RMS after a louder one is a dropout. */
inline constexpr double DROPOUT_RMS = 0.0001;
/** A sample above this magnitude is a clip. */
inline constexpr float CLIP_LEVEL = 1.0f;
/** A block whose processing took this share of its duration or more is an overrun. */
inline constexpr double OVERRUN_SHARE = 0.98;
/** A block whose output peak is below this is silent. */
inline constexpr float SILENCE_PEAK = 0.0001f;
/** The first silent block of a run is recorded when its input peak is above this. */
inline constexpr float FIRST_SILENCE_INPUT_PEAK = 0.01f;
/** Length of a settle window, seconds. */
inline constexpr double SETTLE_WINDOW_SECONDS = 1.5;

/** The value of peakDetectionForceReason while a settle window runs. */
inline constexpr int SETTLE_NOTICE_REASON = 4;

/** The phases of settleWindowPhase: none, requested by the message thread, counted by blocks. */
inline constexpr int SETTLE_IDLE = 0;
inline constexpr int SETTLE_REQUESTED = 1;
inline constexpr int SETTLE_COUNTING = 2;

/** Duration of a block in milliseconds; 0 when it has no samples or the rate is unknown. */
constexpr double blockDurationMs (int numSamples, double sampleRate) noexcept
{
    return numSamples > 0 && sampleRate > 0.0 ? (double) numSamples / sampleRate * 1000.0 : 0.0;
}

/** Whether a block can be measured at all: a block without samples, or at an unknown rate, has
    no duration, so its load, overrun and dropout would divide by zero. */
constexpr bool isMeasurable (int numSamples, double sampleRate) noexcept
{
    return numSamples > 0 && sampleRate > 0.0;
}

/** Processing time as a percentage of the block's duration (measurable blocks only). */
constexpr double cpuLoadPercent (double processingMs, int numSamples, double sampleRate) noexcept
{
    return processingMs / blockDurationMs (numSamples, sampleRate) * 100.0;
}

constexpr bool isCpuOverload (double loadPercent) noexcept
{
    return loadPercent >= CPU_OVERLOAD_PERCENT;
}

constexpr bool isDropout (double previousRms, double rms) noexcept
{
    return previousRms > DROPOUT_PREVIOUS_RMS && rms < DROPOUT_RMS;
}

constexpr bool isClip (float sample) noexcept
{
    return sample > CLIP_LEVEL || sample < -CLIP_LEVEL;
}

constexpr bool isOverrun (double elapsedMs, int numSamples, double sampleRate) noexcept
{
    return elapsedMs >= OVERRUN_SHARE * ((double) numSamples * 1000.0 / sampleRate);
}

constexpr bool isSilent (float outputPeak) noexcept
{
    return outputPeak < SILENCE_PEAK;
}

constexpr bool capturesFirstSilence (float inputPeak) noexcept
{
    return inputPeak > FIRST_SILENCE_INPUT_PEAK;
}

/** Length of a settle window in samples: max(1, round(1.5 × rate)), halves away from zero. */
inline std::int32_t settleWindowLengthSamples (double sampleRate) noexcept
{
    const auto length = std::llround (SETTLE_WINDOW_SECONDS * sampleRate);
    return (std::int32_t) (length < 1 ? 1 : length);
}
} // namespace DiagnosticRules
