/*
 * Checks the processor's self-monitoring in two layers: first the threshold functions of
 * DiagnosticRules, with numbers at or near their limits, then the counters and records that
 * processBlock leaves in the processor. The processor tests run with bypass on, so the output is
 * the input delayed by 36 samples at 48 kHz and each block's level can be worked out by hand.
 * Blocks run synchronously and the counters are read between them. Those counters carry over from
 * block to block, so the order of the calls inside a test is part of what it checks.
 */
#include "processor/DiagnosticRules.h"
#include "processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace ProcessorDiagnosticsTests
{
using namespace TessaryTest;

TEST (DiagnosticRules, ThresholdsDecideAtTheirBoundaries)
{
    struct Case
    {
        const char* name;
        bool actual;
        bool expected;
    };
    // isDropout takes the previous block's level first and the current one second. It needs the
    // first above 0.001 and the second below 0.0001, both strictly, which is why a value exactly
    // on either limit gives false.
    const Case cases[] = {
        { "9.6 ms of a 512-sample block at 48 kHz is 90 %: overload",
          DiagnosticRules::isCpuOverload (DiagnosticRules::cpuLoadPercent (9.6, 512, 48000.0)), true },
        { "9.5 ms (about 89.1 %) is no overload",
          DiagnosticRules::isCpuOverload (DiagnosticRules::cpuLoadPercent (9.5, 512, 48000.0)), false },
        { "a quiet block after a loud one is a dropout", DiagnosticRules::isDropout (0.01, 0.00009), true },
        { "RMS exactly 0.0001 is no dropout", DiagnosticRules::isDropout (0.01, 0.0001), false },
        { "after a block at exactly 0.001 there is no dropout", DiagnosticRules::isDropout (0.001, 0.0), false },
        { "1.0 is no clip", DiagnosticRules::isClip (1.0f), false },
        { "just above 1.0 is a clip", DiagnosticRules::isClip (1.0001f), true },
        { "just below -1.0 is a clip", DiagnosticRules::isClip (-1.0001f), true },
        { "98 % of the block's time is an overrun", DiagnosticRules::isOverrun (0.98 * 512.0 / 48.0, 512, 48000.0),
          true },
        { "97 % is not", DiagnosticRules::isOverrun (0.97 * 512.0 / 48.0, 512, 48000.0), false },
        { "output peak exactly 0.0001 is not silent", DiagnosticRules::isSilent (0.0001f), false },
        { "below 0.0001 is silent", DiagnosticRules::isSilent (0.00009f), true },
        { "input peak 0.01 does not capture the first silence", DiagnosticRules::capturesFirstSilence (0.01f), false },
        { "above 0.01 does", DiagnosticRules::capturesFirstSilence (0.0101f), true },
        { "no samples cannot be measured", DiagnosticRules::isMeasurable (0, 48000.0), false },
        { "no rate cannot be measured", DiagnosticRules::isMeasurable (512, 0.0), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;

    // The block lasts 512 / 48 = 10.667 ms, and 9.5 of that is 89.0625 %; the tolerance only
    // absorbs floating-point rounding.
    EXPECT_NEAR (DiagnosticRules::cpuLoadPercent (9.5, 512, 48000.0), 89.0625, 1.0e-9);
    // The window is 1.5 seconds long: 48000 * 1.5 = 72000 samples.
    EXPECT_EQ (DiagnosticRules::settleWindowLengthSamples (48000.0), 72000);
    // Without a rate the length is still one sample, not zero.
    EXPECT_EQ (DiagnosticRules::settleWindowLengthSamples (0.0), 1);
    // 44100.333 * 1.5 is the tie 66150.5; rounding halves to even would give 66150 instead.
    EXPECT_EQ (DiagnosticRules::settleWindowLengthSamples (44100.0 + 1.0 / 3.0), 66151) << "halves away from zero";
}

namespace
{
/** Runs one block of a constant value through a bypassed processor; with bypass on and a flat
    signal the delayed output equals the input once the dry line is full. */
void runConstant (VESKLimiterAudioProcessor& processor, float value, int n = 512)
{
    juce::AudioBuffer<float> block (2, n);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (block.getWritePointer (c), value, n);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
}

// Sets both switches before preparing, so the first block already runs in bypass, and returns the
// processor with no block processed yet.
std::unique_ptr<VESKLimiterAudioProcessor> bypassedProcessor (bool performanceView)
{
    auto processor = makeProcessor();
    setSwitch (*processor, "bypass", true);
    setSwitch (*processor, "nav4_button", performanceView);
    prepare (*processor, 48000.0, 512);
    return processor;
}
} // namespace

TEST (ProcessorDiagnostics, ClipsCountOncePerBlockAndOnlyWithThePerformanceView)
{
    for (bool performanceView : { false, true })
    {
        SCOPED_TRACE (performanceView ? "performance view on" : "performance view off");
        auto processor = bypassedProcessor (performanceView);
        // The first 36 output samples are still zeros from the empty dry line and the rest are
        // 1.5, so this block clips as well.
        runConstant (*processor, 1.5f);
        runConstant (*processor, 1.5f);

        EXPECT_EQ (processor->clipDetected.load(), performanceView);
        // Each block holds hundreds of samples above 1.0 but adds just one, so two blocks give 2.
        // With the performance view off nothing is counted or measured.
        EXPECT_EQ (processor->clipCount.load(), performanceView ? 2 : 0);
        EXPECT_EQ (processor->glitchDetected.load(), performanceView);
        EXPECT_EQ (processor->cpuLoadPercent.load() > 0.0, performanceView);

        processor->resetGlitchDiagnostics();
        EXPECT_FALSE (processor->glitchDetected.load());
        EXPECT_EQ (processor->clipCount.load(), 0);
    }
}

TEST (ProcessorDiagnostics, ASilentBlockAfterALoudOneIsADropout)
{
    auto processor = bypassedProcessor (true);
    runConstant (*processor, 0.5f);
    // Of the 512 output samples 36 are 0.5, an RMS of 0.5 * sqrt (36 / 512), about 0.13. That is
    // far above 0.0001, so this block is no dropout, and it is loud enough to be the loud block
    // before the next one.
    runConstant (*processor, 0.0f); // still carries 36 delayed loud samples
    EXPECT_EQ (processor->dropoutCount.load(), 0);
    runConstant (*processor, 0.0f);
    EXPECT_EQ (processor->dropoutCount.load(), 1);
    EXPECT_TRUE (processor->dropoutDetected.load());
    EXPECT_TRUE (processor->glitchDetected.load());
    runConstant (*processor, 0.0f);
    EXPECT_EQ (processor->dropoutCount.load(), 1) << "silence after silence is no dropout";
}

TEST (ProcessorDiagnostics, TheFirstSilentBlockWithInputIsRecordedOnceUntilTheCpuReset)
{
    auto processor = bypassedProcessor (false);
    runConstant (*processor, 0.2f);
    EXPECT_EQ (processor->consecutiveSilentBlocks.load(), 0);

    // A silent output with input present: mute the bypassed output by clearing the dry line.
    auto mutedBlock = [&] (float inputValue)
    {
        // The ring still holds earlier input, which the long delay set next would otherwise bring
        // to the output.
        processor->dryDelayRing.clear();
        // The bypass path delays by the reported latency. At the ring's length minus one, 66804
        // samples here, a block of 512 reads nothing but cleared samples.
        processor->reportedLatencySamples.store (processor->dryDelayLength - 1);
        runConstant (*processor, inputValue);
    };

    mutedBlock (0.2f);
    EXPECT_EQ (processor->consecutiveSilentBlocks.load(), 1);
    EXPECT_TRUE (processor->firstSilenceCaptured.load());
    EXPECT_EQ (processor->firstSilenceInputPeak.load(), 0.2f);
    EXPECT_EQ (processor->firstSilenceOutputPeak.load(), 0.0f);
    // Blocks are numbered from 1: the audible block was 1 and the first muted one is 2.
    EXPECT_EQ (processor->firstSilenceBlockIndex.load(), 2);

    mutedBlock (0.3f);
    EXPECT_EQ (processor->consecutiveSilentBlocks.load(), 2);
    EXPECT_EQ (processor->totalSilentBlocks.load(), 2);
    EXPECT_EQ (processor->firstSilenceInputPeak.load(), 0.2f) << "later blocks of the run leave the record";

    // The reset clears the record and the total but does not end the run of silent blocks, so the
    // next muted block is not a first one and leaves the record empty.
    processor->resetCpuDiagnostics();
    EXPECT_FALSE (processor->firstSilenceCaptured.load());
    EXPECT_EQ (processor->totalSilentBlocks.load(), 0);
    mutedBlock (0.3f);
    EXPECT_FALSE (processor->firstSilenceCaptured.load()) << "only the first block of a run is recorded";
    EXPECT_EQ (processor->lastInputPeak.load(), 0.3f);
}

TEST (ProcessorDiagnostics, ASettleWindowLasts72000SamplesAt48k)
{
    auto processor = bypassedProcessor (false);
    processor->requestSettleWindow();
    EXPECT_EQ (processor->peakDetectionForceReason.load(), 4);

    int blocks = 0;
    // The limit of 1000 blocks ends the loop with a failed count if the window never closes.
    while (processor->peakDetectionForceReason.load() != 0 && blocks < 1000)
    {
        runConstant (*processor, 0.1f);
        ++blocks;
        if (blocks == 1)
        {
            // Read after one block, because the request alone is not expected to have set the
            // length or the phase.
            EXPECT_EQ (processor->settleWindowLengthSamples, 72000);
            EXPECT_EQ (processor->settleWindowPhase.load(), 2);
        }
    }

    // 72000 / 512 = 140.6, so the window ends within block 141.
    EXPECT_EQ (blocks, 141);
    EXPECT_FALSE (processor->settleWindowActive.load());
    EXPECT_EQ (processor->settleWindowPhase.load(), 0);

    // Preparation clears the notice unless a window is running.
    processor->peakDetectionForceReason.store (7);
    prepare (*processor, 48000.0, 512);
    EXPECT_EQ (processor->peakDetectionForceReason.load(), 0);
    processor->requestSettleWindow();
    prepare (*processor, 48000.0, 512);
    // No block has run since the request, yet the preparation already treats the window as running
    // and keeps its reason.
    EXPECT_EQ (processor->peakDetectionForceReason.load(), 4);
}

TEST (ProcessorDiagnostics, CpuLoadFillsTheHistoryAndItsAverage)
{
    auto processor = bypassedProcessor (true);
    for (int i = 0; i < 3; ++i)
        runConstant (*processor, 0.1f);

    EXPECT_EQ (processor->cpuLoadHistoryIndex.load(), 3);
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_GT (processor->cpuLoadHistory[(size_t) i], 0.0);
        sum += processor->cpuLoadHistory[(size_t) i];
    }
    // The sum is divided by 100 even though only three entries are filled, so the average starts
    // low: three loads of 10 % would give 0.3 %.
    EXPECT_DOUBLE_EQ (processor->cpuLoadAveragePercent.load(), sum / 100.0);
    EXPECT_GE (processor->cpuLoadPeakPercent.load(), processor->cpuLoadPercent.load());
    EXPECT_EQ (processor->lastCpuLoadPercent.load(), processor->cpuLoadPercent.load());

    processor->resetCpuDiagnostics();
    EXPECT_EQ (processor->cpuLoadHistoryIndex.load(), 0);
    EXPECT_EQ (processor->cpuLoadPeakPercent.load(), 0.0);
    EXPECT_EQ (processor->cpuLoadHistory[0], 0.0);
}
} // namespace ProcessorDiagnosticsTests
