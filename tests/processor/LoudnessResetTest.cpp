/*
 * Checks that a loudness reset takes effect at the next processed block and not at the moment it
 * is requested. The test feeds a real processor about a second of signal through a BlockRunner,
 * waits for the two loudness workers, and compares snapshots of the published values around the
 * request. The same steps run with metering left on and with it switched off first, because the
 * values published after the reset differ between the two.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace LoudnessResetTests
{
using namespace TessaryTest;
using namespace PublishedLoudness;

namespace
{
constexpr double RATE = 48000.0;
constexpr int MEASURE_BLOCK = 512; // whole measuring passes, so no part of a pass is left queued
// Half a measuring pass, so the block that carries out the reset cannot complete a pass of its own
// and mix fresh measurements into the expected values.
constexpr int AFTER_RESET_BLOCK = 256;

// Feeds a second of programme, waits until both loudness workers have measured all of it (so no
// pass is under way) and publishes their results with an empty block.
void measureASecond (VESKLimiterAudioProcessor& processor, BlockRunner& runner)
{
    const auto before = processor.outputLoudnessModule.getMeasuredFrameCount();
    // The cast applies to RATE before the division, so this is 48000 / 512 = 93 whole blocks, or
    // 47,616 frames, a little under a second.
    const int blocks = (int) RATE / MEASURE_BLOCK;
    for (int i = 0; i < blocks; ++i)
        runner.run (MEASURE_BLOCK);

    const auto expected = before + (std::uint64_t) (blocks * MEASURE_BLOCK);
    // The workers measure in their own time, so the wait is bounded: a stalled worker ends in a
    // failed assertion below and not in a hung test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while ((processor.inputLoudnessModule.getMeasuredFrameCount() < expected
            || processor.outputLoudnessModule.getMeasuredFrameCount() < expected)
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));

    ASSERT_EQ (processor.inputLoudnessModule.getMeasuredFrameCount(), expected);
    ASSERT_EQ (processor.outputLoudnessModule.getMeasuredFrameCount(), expected);
    runner.run (0);
}

std::array<float, NUM_VALUES> published (const VESKLimiterAudioProcessor& processor)
{
    std::array<float, NUM_VALUES> values {};
    for (int i = 0; i < NUM_VALUES; ++i)
        values[(size_t) i] = processor.publishedLoudness[(size_t) i].load();
    return values;
}

TEST (LoudnessReset, TheNextBlockPublishesNothingMeasuredBeforeTheRequest)
{
    struct Case
    {
        const char* name;
        bool meteringOnAfterwards;
        std::array<float, NUM_VALUES> expected;
    };
    const Case cases[] = {
        { "metering on: the modules' starting values",
          true,
          { -60, -60, -60, 0, -100, -100, -60, -60, -60, 0, -100, -100 } },
        { "metering off: no values", false, { -100, -100, -100, 0, -100, -100, -100, -100, -100, 0, -100, -100 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = makeProcessor();
        setSwitch (*processor, "loudnessMeterEnabled", true);
        prepare (*processor, RATE, MEASURE_BLOCK);
        BlockRunner runner (*processor);
        // Both readers first take whatever is already there. panelAfter then does not look again
        // until the reset is done, so a peak left over from before the request would still be new
        // to it.
        PublishedTruePeaks::Reader panelBefore, panelAfter; // panels that look before and after the reset
        (void) panelBefore.takeNew (processor->publishedTruePeaks);
        (void) panelAfter.takeNew (processor->publishedTruePeaks);
        measureASecond (*processor, runner);

        const auto measured = published (*processor);
        ASSERT_GT (measured[(size_t) input (INTEGRATED)], -60.0f);
        ASSERT_GT (measured[(size_t) output (TRUE_PEAK_LEFT)], -100.0f);
        ASSERT_TRUE (panelBefore.takeNew (processor->publishedTruePeaks).has_value());

        if (! c.meteringOnAfterwards)
        {
            setSwitch (*processor, "loudnessMeterEnabled", false);
            runner.run (MEASURE_BLOCK);
            ASSERT_EQ (published (*processor), measured) << "switched off, the last values stay published";
        }

        processor->requestLoudnessReset();
        EXPECT_EQ (published (*processor), measured) << "the message thread only records the request";

        runner.run (AFTER_RESET_BLOCK);
        EXPECT_EQ (published (*processor), c.expected);
        EXPECT_FALSE (panelAfter.takeNew (processor->publishedTruePeaks).has_value())
            << "no true peak measured before the request reaches a panel";

        // Measuring starts again after the request.
        if (c.meteringOnAfterwards)
        {
            // Blocks keep coming because a new momentary value needs both a worker's measurement
            // and a block to publish it. The reset left -60 here, so anything above it was
            // measured afterwards.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
            while (published (*processor)[(size_t) output (MOMENTARY)] <= -60.0f
                   && std::chrono::steady_clock::now() < deadline)
                runner.run (MEASURE_BLOCK);
            EXPECT_GT (published (*processor)[(size_t) output (MOMENTARY)], -60.0f);
        }

        processor->releaseResources();
    }
}
} // namespace
} // namespace LoudnessResetTests
