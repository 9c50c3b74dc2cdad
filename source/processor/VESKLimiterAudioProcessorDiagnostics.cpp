/*
 * Measures each audio block and publishes the results through atomics, with thresholds and limits
 * taken from DiagnosticRules. Load, glitch and silence figures build up over blocks until one of
 * the two reset methods clears them. The settle window is a small state machine:
 * requestSettleWindow raises the notice and sets the phase, and countSettleWindow counts processed
 * samples until it takes the notice down. The load history is also guarded by a mutex, since both
 * measuring and resetting touch the whole array.
 */
#include "processor/VESKLimiterAudioProcessor.h"

#include "processor/DiagnosticRules.h"

#include <algorithm>
#include <cmath>

// The diagnostics the performance panel shows: CPU load, glitches, silence, and the settle
// window behind the limiter-settling notice. The rules themselves are in DiagnosticRules.h.

namespace
{
double ticksToMs (std::int64_t ticks) noexcept
{
    return juce::Time::highResolutionTicksToSeconds (ticks) * 1000.0;
}
} // namespace

// Moves the phase from requested to counting to idle. A new request during counting starts the
// count again from zero.
void VESKLimiterAudioProcessor::countSettleWindow (int numSamples) noexcept
{
    const int phase = settleWindowPhase.load();
    if (phase == DiagnosticRules::SETTLE_IDLE)
        return;

    if (phase == DiagnosticRules::SETTLE_REQUESTED)
    {
        // The request has already raised the notice, but the end of an earlier window may have
        // taken it down in between, so it is raised again here.
        peakDetectionForceReason.store (DiagnosticRules::SETTLE_NOTICE_REASON);
        settleWindowActive.store (true);
        settleWindowSamplesDone = 0;
        settleWindowLengthSamples =
            DiagnosticRules::settleWindowLengthSamples (preparedSampleRate.load (std::memory_order_relaxed));
        settleWindowPhase.store (DiagnosticRules::SETTLE_COUNTING);
    }

    // The block that starts the window counts towards it, and the end is checked once per block. A
    // window of 1000 samples with 512-sample blocks therefore ends after 1024.
    settleWindowSamplesDone += std::max (0, numSamples);

    if (settleWindowSamplesDone >= settleWindowLengthSamples)
    {
        peakDetectionForceReason.store (0);
        settleWindowPhase.store (DiagnosticRules::SETTLE_IDLE);
        settleWindowActive.store (false);
    }
}

void VESKLimiterAudioProcessor::measureCpuLoad (std::int64_t processingTicks, int numSamples) noexcept
{
    const double sampleRate = preparedSampleRate.load (std::memory_order_relaxed);
    const double elapsedMs = ticksToMs (processingTicks);
    const double load = DiagnosticRules::cpuLoadPercent (elapsedMs, numSamples, sampleRate);

    processingTimeMs.store (elapsedMs);
    cpuLoadPercent.store (load);
    // The peak holds its highest value until resetCpuDiagnostics lowers it.
    if (load > cpuLoadPeakPercent.load())
        cpuLoadPeakPercent.store (load);
    lastCpuLoadPercent.store (load);
    cpuOverload.store (DiagnosticRules::isCpuOverload (load));

    const int slot = cpuLoadHistoryIndex.load();
    {
        const std::lock_guard<std::mutex> lock (cpuLoadHistoryMutex);
        cpuLoadHistory[(size_t) juce::jlimit (0, (int) cpuLoadHistory.size() - 1, slot)] = load;
        double sum = 0.0;
        for (auto value : cpuLoadHistory)
            sum += value;
        // The sum is divided by the full history size, so entries zeroed by a reset pull the
        // average down until they are overwritten. With ten entries, a first load of 50 percent
        // would show as 5.
        cpuLoadAveragePercent.store (sum / (double) cpuLoadHistory.size());
    }
    cpuLoadHistoryIndex.store ((slot + 1) % (int) cpuLoadHistory.size());
}

void VESKLimiterAudioProcessor::measureGlitches (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    const double sampleRate = preparedSampleRate.load (std::memory_order_relaxed);
    const int channels = buffer.getNumChannels();
    const bool measurable = DiagnosticRules::isMeasurable (numSamples, sampleRate) && channels > 0;

    if (measurable)
    {
        double sumOfSquares = 0.0;
        for (int c = 0; c < channels; ++c)
        {
            const float* samples = buffer.getReadPointer (c);
            for (int i = 0; i < numSamples; ++i)
                sumOfSquares += (double) (samples[i] * samples[i]);
        }
        // One RMS value covers all channels together. The channel test in measurable keeps an
        // empty layout from making the divisor zero.
        const double rms = std::sqrt (sumOfSquares / (double) (channels * numSamples));

        if (DiagnosticRules::isDropout (lastOutputRms, rms))
        {
            dropoutDetected.store (true);
            dropoutCount.fetch_add (1);
        }
        // Stored after the dropout test, which needs the previous level. Blocks that can't be
        // measured leave it alone, so the next comparison uses the last measured block.
        lastOutputRms = rms;
    }

    // The lambda lets one return leave both loops at the first clipped sample. clipCount therefore
    // counts blocks: 300 clipped samples in one block add 1.
    [&]
    {
        for (int c = 0; c < channels; ++c)
        {
            const float* samples = buffer.getReadPointer (c);
            for (int i = 0; i < numSamples; ++i)
            {
                if (DiagnosticRules::isClip (samples[i]))
                {
                    clipDetected.store (true);
                    clipCount.fetch_add (1);
                    return;
                }
            }
        }
    }();

    glitchDetected.store (dropoutDetected.load() || clipDetected.load() || overrunDetected.load());

    if (measurable)
    {
        // The time runs from blockStartTicks to this point, so the scans above are part of it.
        const double elapsedMs = ticksToMs (juce::Time::getHighResolutionTicks() - blockStartTicks);
        if (DiagnosticRules::isOverrun (elapsedMs, numSamples, sampleRate))
        {
            overrunDetected.store (true);
            overrunCount.fetch_add (1);
        }
    }
}

void VESKLimiterAudioProcessor::recordBlockAndSilence (const juce::AudioBuffer<float>& buffer, float inputPeak) noexcept
{
    // fetch_add returns the old count, so adding 1 numbers the first block 1.
    const auto blockIndex = processedBlockCount.fetch_add (1) + 1;
    lastBlockMillis.store ((std::int64_t) juce::Time::getMillisecondCounter());

    const float outputPeak = peakOf (buffer, buffer.getNumSamples());
    lastOutputPeak.store (outputPeak);
    lastInputPeak.store (inputPeak);

    if (! DiagnosticRules::isSilent (outputPeak))
    {
        consecutiveSilentBlocks.store (0);
        return;
    }

    // The old value is the length of the silent run before this block: three silent blocks in a
    // row yield 0, 1 and 2. Only the 0 marks the start of a run, and only there can the first
    // silence be captured.
    const auto runLength = consecutiveSilentBlocks.fetch_add (1);
    totalSilentBlocks.fetch_add (1);

    if (runLength == 0 && DiagnosticRules::capturesFirstSilence (inputPeak) && ! firstSilenceCaptured.load())
    {
        firstSilenceCaptured.store (true);
        firstSilenceInputPeak.store (inputPeak);
        firstSilenceOutputPeak.store (outputPeak);
        firstSilenceBlockIndex.store (blockIndex);
    }
}

//==============================================================================
void VESKLimiterAudioProcessor::resetGlitchDiagnostics() noexcept
{
    dropoutCount.store (0);
    clipCount.store (0);
    overrunCount.store (0);
    glitchDetected.store (false);
    dropoutDetected.store (false);
    clipDetected.store (false);
    overrunDetected.store (false);
}

// Also rearms the capture of the first silence. The current silent run keeps its length, so if the
// output is silent now, a capture has to wait until sound has ended that run and a new one begins.
void VESKLimiterAudioProcessor::resetCpuDiagnostics() noexcept
{
    cpuLoadPeakPercent.store (0.0);
    cpuLoadHistoryIndex.store (0);
    {
        const std::lock_guard<std::mutex> lock (cpuLoadHistoryMutex);
        cpuLoadHistory.fill (0.0);
    }
    cpuOverload.store (false);
    firstSilenceCaptured.store (false);
    firstSilenceInputPeak.store (0.0f);
    firstSilenceOutputPeak.store (0.0f);
    firstSilenceBlockIndex.store (0);
    totalSilentBlocks.store (0);
}

// The phase is stored last, so a block that sees the request also finds the notice already raised.
void VESKLimiterAudioProcessor::requestSettleWindow() noexcept
{
    peakDetectionForceReason.store (DiagnosticRules::SETTLE_NOTICE_REASON);
    settleWindowActive.store (true);
    settleWindowPhase.store (DiagnosticRules::SETTLE_REQUESTED);
}
