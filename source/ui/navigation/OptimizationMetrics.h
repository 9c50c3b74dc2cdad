#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

class VESKLimiterAudioProcessor;

/** A status or threshold colour made readable on the current theme. While the primary text is
    light (a dark theme) a colour of a luminance below 0.4 is mixed toward the primary text just
    enough to reach it (4.5 : 1 on dark surfaces), a lighter one stays; on a light theme it becomes
    a darker, more saturated tone, mixed a little towards the primary text colour. */
juce::Colour getContrastingMetricColour (juce::Colour colour);

/**
    What the performance panel shows, as a pure function of the processor's diagnostics and the
    time: the value texts with their colours and the one-line audio status, whose first holding
    condition wins (a captured first silence, a stall, sustained silence, overruns or overload,
    clips or dropouts, else OK). Colours are read from the live palette when computed.
*/
struct OptimizationMetrics
{
    /** The processor members the panel reads, each read atomically on its own. */
    struct Snapshot
    {
        double cpuLoadPercent = 0.0;
        double cpuLoadPeakPercent = 0.0;
        double cpuLoadAveragePercent = 0.0;
        double processingTimeMs = 0.0;
        double lastCpuLoadPercent = 0.0;
        double sampleRate = 0.0;
        int reportedLatencySamples = 0;
        int appliedLatencySamples = 0;
        int convolutionLatencySamples = 0;
        int limiterLatencySamples = 0;
        int postDspEqLatencySamples = 0;
        int crossfeedLatencySamples = 0;
        int dropoutCount = 0;
        int clipCount = 0;
        int overrunCount = 0;
        bool cpuOverload = false;
        std::int64_t processedBlockCount = 0;
        std::int64_t lastBlockMillis = 0; ///< a 32-bit millisecond counter kept in 64 bits
        float lastInputPeak = 0.0f;
        float lastOutputPeak = 0.0f;
        std::int64_t consecutiveSilentBlocks = 0;
        std::int64_t totalSilentBlocks = 0;
        bool firstSilenceCaptured = false;
        float firstSilenceInputPeak = 0.0f;
        float firstSilenceOutputPeak = 0.0f;
        std::int64_t firstSilenceBlockIndex = 0;
        juce::uint32 nowMs = 0; ///< the millisecond counter at the refresh

        /** Reads the processor's members and the current millisecond counter. */
        static Snapshot read (const VESKLimiterAudioProcessor& processor);
    };

    struct Value
    {
        juce::String text;
        juce::Colour colour;
    };

    static constexpr juce::uint32 STALL_AFTER_MS = 500;
    static constexpr std::int64_t SILENT_AFTER_BLOCKS = 100;

    Value cpuLoad, peakCpu, averageCpu, blockTime, bufferUtil, latency, dropouts, spikes, overruns, status;
    bool stalled = false;
    juce::uint32 elapsedMs = 0;

    /** Whether no block has come for longer than STALL_AFTER_MS as of the snapshot. */
    static bool isStalled (const Snapshot& snapshot) noexcept;

    /** The display of a snapshot; the two texts start the overrun and the issues status lines. */
    static OptimizationMetrics compute (const Snapshot& snapshot, const juce::String& glitchStatusText,
                                        const juce::String& issuesStatusText);
};
