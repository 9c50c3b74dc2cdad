/*
 * Runs whole blocks through the processor and checks both the audio that comes out and what each
 * block leaves behind for meters, displays and diagnostics. A BlockRunner usually supplies a known
 * signal and keeps input and output, so samples can be compared one by one; the level records
 * supply the processed signal where the output is a mix. The tests cover the bypass delay and the
 * ramp out of bypass, host blocks longer than the prepared size, the rings, loudness publishing,
 * and blocks that are empty, arrive during preparation or have no known rate. Several read the
 * processor's internal counters directly, so they depend on its state after each block.
 */
#include "processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

namespace ProcessorBlockTests
{
using namespace TessaryTest;

namespace
{
// The delay in samples that the tests expect at 48 kHz, equal to 0.75 ms. With bypass on, output
// sample k is input sample k - 36, and samples 0 to 35 are silent.
constexpr int LATENCY_AT_48K = 36;

/** Drains a consumer's backlog of levelFifo. */
std::vector<LevelFifoEntry> drainLevels (VESKLimiterAudioProcessor& processor,
                                         int cursor = LevelFifoCursor::METER_COLUMN)
{
    std::vector<LevelFifoEntry> entries;
    // Each read takes at most 65,536 entries and moves the cursor on, so the loop runs until a
    // read returns nothing. A later call with the same cursor therefore yields only records
    // written since.
    while (processor.levelFifo.read (cursor, 1 << 16, [&] (const LevelFifoEntry& e) { entries.push_back (e); }) > 0)
    {
    }
    return entries;
}
} // namespace

TEST (ProcessorBlocks, BypassOutputsTheInputDelayedByExactlyTheReportedLatency)
{
    auto processor = makeProcessor();
    setSwitch (*processor, "bypass", true);
    prepare (*processor, 48000.0, 512);
    ASSERT_EQ (processor->getLatencySamples(), LATENCY_AT_48K);

    BlockRunner runner (*processor);
    // Uneven sizes make the delay carry over block boundaries. The one-sample block is shorter
    // than the latency, so its output has to come from an earlier block.
    for (int n : { 512, 100, 512, 1, 300, 512 })
        runner.run (n);

    for (int c = 0; c < 2; ++c)
        for (size_t k = 0; k < runner.output[(size_t) c].size(); ++k)
        {
            // The subtraction is unsigned, so it may only be reached once k is at least 36; output
            // sample 36 is then input sample 0.
            const float expected = k < (size_t) LATENCY_AT_48K ? 0.0f : runner.input[(size_t) c][k - LATENCY_AT_48K];
            ASSERT_EQ (runner.output[(size_t) c][k], expected) << "channel " << c << " sample " << k;
        }
    EXPECT_EQ (processor->getLatencySamples(), LATENCY_AT_48K);

    // The rings see the signal before the bypass output: with bypass on, output equals input.
    for (const auto& entry : drainLevels (*processor))
        ASSERT_EQ (entry.outputLeft, entry.inputLeft);
}

TEST (ProcessorBlocks, BypassedFromTheFirstBlockTheDrySignalIsDelayedByTheLatencyFromSampleZero)
{
    // Prepared off the message thread, as a VST3 host on Linux does, then rendered faster than real
    // time or paced so that the message thread runs between blocks.
    struct Case
    {
        const char* name;
        bool hostBypass;
        bool paced;
    };
    const Case cases[] = {
        { "bypass parameter, unpaced", false, false },
        { "bypass parameter, paced", false, true },
        { "host bypass, unpaced", true, false },
        { "host bypass, paced", true, true },
    };
    constexpr int BLOCKS = 100; // about a second

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = makeProcessor();
        // For the host-bypass cases the parameter is set to its off choice, so the delayed signal
        // can come only from processBlockBypassed.
        setChoice (*processor, "bypass", c.hostBypass ? 0 : 1);
        // Calling prepareToPlay directly does not store the rate and block size in the
        // AudioProcessor base class, so they are set first, as a host wrapper would do.
        processor->setRateAndBufferSizeDetails (48000.0, 512);
        std::thread host ([&] { processor->prepareToPlay (48000.0, 512); });
        // Joined before the first block, so preparation is complete and its writes are visible to
        // this thread.
        host.join();

        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        std::vector<float> input, output;
        for (int b = 0; b < BLOCKS; ++b)
        {
            for (int i = 0; i < 512; ++i)
            {
                input.push_back (testSample (b * 512 + i, 0));
                block.setSample (0, i, input.back());
                block.setSample (1, i, testSample (b * 512 + i, 1));
            }

            if (c.hostBypass)
                processor->processBlockBypassed (block, midi);
            else
                processor->processBlock (block, midi);

            for (int i = 0; i < 512; ++i)
                output.push_back (block.getSample (0, i));
            // Checked after each block, not only at the end, so a latency that is corrected late,
            // once the message thread has run, is caught.
            ASSERT_EQ (processor->getLatencySamples(), LATENCY_AT_48K) << "block " << b;

            if (c.paced)
                pumpMessages (2);
        }

        // The expected delay counts from the very first rendered sample, so a dry delay line that
        // starts late or restarts between blocks shows up as a mismatch.
        for (size_t k = 0; k < output.size(); ++k)
            ASSERT_EQ (output[k], k < (size_t) LATENCY_AT_48K ? 0.0f : input[k - LATENCY_AT_48K]) << "sample " << k;
    }
}

TEST (ProcessorBlocks, LeavingBypassHoldsTheDrySignalThenCrossfadesIntoTheProcessedOne)
{
    auto processor = makeProcessor();
    setSwitch (*processor, "bypass", true);
    prepare (*processor, 48000.0, 512);

    BlockRunner runner (*processor);
    for (int i = 0; i < 4; ++i)
        runner.run (512);
    // Throws away the records of the bypassed blocks, so that record 0 of the next drain belongs
    // to the first sample after bypass is switched off.
    drainLevels (*processor);
    const auto rampStart = (size_t) runner.position;

    setSwitch (*processor, "bypass", false);
    std::vector<int> rampLeftAfterBlock;
    for (int i = 0; i < 8; ++i)
    {
        runner.run (512);
        // What is left of the ramp after this block. The position stops at the end of the ramp, so
        // the value reaches 0 and does not go negative.
        rampLeftAfterBlock.push_back (processor->holdSamples + processor->fadeSamples - processor->rampPosition);
    }
    const auto processedRecords = drainLevels (*processor);
    ASSERT_EQ (processedRecords.size(), (size_t) 8 * 512);

    // At 48 kHz the hold lasts 960 samples, or 20 ms, and the fade 2,400 samples, or 50 ms, which
    // makes a ramp of 3,360 samples.
    constexpr int HOLD = 960;
    constexpr int FADE = 2400;
    const auto& out = runner.output[0];
    const auto& in = runner.input[0];

    for (int t = 0; t < 8 * 512; ++t)
    {
        // The dry signal in the ramp is the delayed one, so it lines up with the bypass output
        // before it. With rampStart at 2,048, the first ramp sample is input sample 2,012.
        const float dry = in[rampStart + (size_t) t - LATENCY_AT_48K];
        const float processed = processedRecords[(size_t) t].outputLeft;
        const float actual = out[rampStart + (size_t) t];

        if (t < HOLD)
            ASSERT_EQ (actual, dry) << "hold, sample " << t;
        else if (t < HOLD + FADE)
        {
            // The + 1 gives the first faded sample a gain of 1/2400 and the last one, t = 3359, a
            // gain of exactly 1. The next line compares for equality, so the order of the float
            // operations matters as well as the formula.
            const float gain = (float) (t - HOLD + 1) / (float) FADE;
            ASSERT_EQ (actual, dry + gain * (processed - dry)) << "fade, sample " << t;
        }
        else
            ASSERT_EQ (actual, processed) << "after the ramp, sample " << t;
    }

    // The two boundaries by name: the first faded sample carries 1/2400 of the processed signal,
    // and sample 3,359 is the first that is fully processed.
    const float dry960 = in[rampStart + 960 - LATENCY_AT_48K];
    EXPECT_EQ (out[rampStart + 960], dry960 + (1.0f / 2400.0f) * (processedRecords[960].outputLeft - dry960));
    // The gain is 1 here, but dry + (processed - dry) may round to a neighbour of processed, hence
    // the tolerance.
    EXPECT_NEAR (out[rampStart + 3359], processedRecords[3359].outputLeft, 1.0e-6f);
    EXPECT_NE (processedRecords[3358].outputLeft, in[rampStart + 3358 - LATENCY_AT_48K])
        << "the test needs dry ≠ processed";

    // 3,360 ramp samples span seven 512-sample blocks.
    EXPECT_GT (rampLeftAfterBlock[5], 0);
    // After six blocks 3,360 - 3,072 = 288 samples remain; the seventh block finishes them partway
    // through.
    EXPECT_EQ (rampLeftAfterBlock[6], 0);
}

TEST (ProcessorBlocks, BypassForOneBlockDuringARampRestartsIt)
{
    auto processor = makeProcessor();
    setSwitch (*processor, "bypass", true);
    prepare (*processor, 48000.0, 512);
    BlockRunner runner (*processor);
    runner.run (512);

    setSwitch (*processor, "bypass", false);
    runner.run (512);
    // One block into the hold of 960 samples, so bypass returns while the ramp is still under way.
    ASSERT_EQ (processor->rampPosition, 512);

    setSwitch (*processor, "bypass", true);
    runner.run (512);
    // A bypassed block clears the ramp's position and its hold length, so nothing of the
    // interrupted ramp is left to resume.
    EXPECT_EQ (processor->rampPosition, 0);
    EXPECT_EQ (processor->holdSamples, 0);
    // Looks at the last 512 samples only, which are the block just bypassed. The delay line has to
    // have kept running during the ramp for these to match the input 36 samples earlier.
    for (size_t k = runner.output[0].size() - 512; k < runner.output[0].size(); ++k)
        ASSERT_EQ (runner.output[0][k], runner.input[0][k - LATENCY_AT_48K]) << "delayed dry while bypassed";

    setSwitch (*processor, "bypass", false);
    runner.run (100);
    // A ramp that carried on from where it was interrupted would stand at 512 + 100 = 612.
    EXPECT_EQ (processor->rampPosition, 100) << "a new ramp from the start of its hold";
    EXPECT_EQ (processor->holdSamples, 960);
}

TEST (ProcessorBlocks, HostBypassOutputsTheDelayedDrySignalWithoutStartingARamp)
{
    auto processor = makeProcessor();
    prepare (*processor, 48000.0, 256);

    juce::AudioBuffer<float> block (2, 256);
    std::vector<float> input, output;
    juce::MidiBuffer midi;
    for (int b = 0; b < 3; ++b)
    {
        for (int i = 0; i < 256; ++i)
        {
            const float x = testSample (b * 256 + i, 0);
            block.setSample (0, i, x);
            block.setSample (1, i, -x);
            input.push_back (x);
        }
        processor->processBlockBypassed (block, midi);
        for (int i = 0; i < 256; ++i)
            output.push_back (block.getSample (0, i));
    }

    for (size_t k = 0; k < output.size(); ++k)
        ASSERT_EQ (output[k], k < LATENCY_AT_48K ? 0.0f : input[k - LATENCY_AT_48K]) << k;

    // The host-bypass path leaves this flag alone. Had it been set, the next ordinary block would
    // look like one that leaves the bypass parameter and would start a ramp.
    EXPECT_FALSE (processor->wasBypassed);
    EXPECT_EQ (processor->processedBlockCount.load(), 0) << "the host-bypass path publishes nothing";
    EXPECT_EQ (processor->levelFifo.getWriteIndex(), 0);

    BlockRunner runner (*processor);
    runner.run (256);
    EXPECT_EQ (processor->rampPosition, 0) << "un-bypassing in the host starts no ramp";
}

TEST (ProcessorBlocks, AHostBlockLongerThanPreparedGivesTheSameResultAsPreparedSizedBlocks)
{
    auto inPieces = makeProcessor();
    auto inOne = makeProcessor();
    for (auto* p : { inPieces.get(), inOne.get() })
    {
        setSwitch (*p, "bypass", true);
        prepare (*p, 48000.0, 128);
    }

    BlockRunner pieces (*inPieces);
    BlockRunner whole (*inOne);
    // This first bypassed block has to run before the switch goes off, since the ramp starts only
    // when a processed block follows a bypassed one.
    pieces.run (128); // switch bypass off at the same sample in both
    whole.run (128);
    setSwitch (*inPieces, "bypass", false);
    setSwitch (*inOne, "bypass", false);
    for (int i = 0; i < 40; ++i)
        pieces.run (128);
    // One host block of 5,120 samples, longer than the 3,360-sample ramp, so the hold, the fade
    // and the fully processed signal all fall inside it and cross the borders between its pieces.
    whole.run (40 * 128);

    EXPECT_EQ (pieces.output, whole.output);
    // The buffers keep their prepared size because a long block is worked through in pieces of at
    // most 128 samples, so no memory is needed for it during processing.
    EXPECT_EQ (inOne->delayedDryBuffer.getNumSamples(), 128) << "no buffer grew";
    EXPECT_EQ (inOne->rampDryBuffer.getNumSamples(), 128);
    // Counts samples, not blocks: 128 from the first block plus 5,120 from the long one is 5,248.
    EXPECT_EQ (inOne->analysisSampleCounter.load(), 41 * 128);
}

TEST (ProcessorBlocks, AChangeDuringALongHostBlockAppliesFromTheNextBlock)
{
    constexpr int PREPARED = 64;
    auto processor = makeProcessor();
    auto reference = makeProcessor();
    // The two processors get identical settings and blocks, so any difference in output comes from
    // the switch made in the middle of the long block.
    for (auto* p : { processor.get(), reference.get() })
    {
        setSwitch (*p, "nav4_button", true);
        prepare (*p, 48000.0, PREPARED);
    }

    BlockRunner runner (*processor);
    BlockRunner referenceRunner (*reference);
    for (int i = 0; i < 4; ++i)
    {
        runner.run (PREPARED);
        referenceRunner.run (PREPARED);
    }

    // The CPU-load history's lock, the one lock a block takes, holds the audio thread at its load
    // measurement; meanwhile, once the first piece of a three-piece host block is through, bypass
    // is switched on as a host's automation thread may do.
    const auto samplesBefore = processor->analysisSampleCounter.load();
    // Taken before the thread starts, so the host block cannot finish until the test lets go. The
    // runner belongs to that thread until the join.
    std::unique_lock<std::mutex> held (processor->cpuLoadHistoryMutex);
    std::thread audioThread ([&] { runner.run (3 * PREPARED); });
    // Waits until at least one piece of 64 samples has been counted, so the switch falls after the
    // block's settings were read and not before the block began.
    while (processor->analysisSampleCounter.load() < samplesBefore + PREPARED)
        std::this_thread::yield();
    // More pieces may be through by now, but the block itself is still open, held at the mutex.
    setSwitch (*processor, "bypass", true);
    held.unlock();
    audioThread.join();

    referenceRunner.run (3 * PREPARED);
    EXPECT_FALSE (processor->wasBypassed);
    EXPECT_EQ (runner.output, referenceRunner.output) << "the whole host block is processed as it began";

    // The reference is switched between blocks. Both processors should then enter bypass at the
    // same sample and keep giving equal output.
    setSwitch (*reference, "bypass", true);
    runner.run (PREPARED);
    referenceRunner.run (PREPARED);
    EXPECT_TRUE (processor->wasBypassed);
    EXPECT_EQ (runner.output, referenceRunner.output);
}

TEST (ProcessorBlocks, DiagnosticsCountHostBlocksNotPieces)
{
    constexpr int PREPARED = 64;
    auto processor = makeProcessor();
    setSwitch (*processor, "nav4_button", true);
    prepare (*processor, 48000.0, PREPARED);

    juce::AudioBuffer<float> block (2, 3 * PREPARED);
    juce::MidiBuffer midi;
    block.clear();
    // The later pieces are silent, so the peak of 0.9 survives only if it is gathered over the
    // whole host block and not overwritten by the last piece.
    block.setSample (0, 5, 0.9f); // in the first piece only
    processor->processBlock (block, midi);

    EXPECT_EQ (processor->processedBlockCount.load(), 1);
    EXPECT_EQ (processor->lastInputPeak.load(), 0.9f);
    // The block runs as three pieces but adds one entry to the load history.
    EXPECT_EQ (processor->cpuLoadHistoryIndex.load(), 1);

    const auto silentBefore = processor->totalSilentBlocks.load();
    block.clear();
    for (int i = 0; i < 40; ++i) // long enough for the crossfeed's tail to die away
        processor->processBlock (block, midi);

    EXPECT_EQ (processor->processedBlockCount.load(), 41);
    EXPECT_EQ (processor->cpuLoadHistoryIndex.load(), 41);
    // Counting pieces could give up to 3 x 40 = 120. The bound is an upper one because blocks that
    // still carry the crossfeed's tail are not silent.
    EXPECT_LE (processor->totalSilentBlocks.load() - silentBefore, 40);
    EXPECT_GE (processor->consecutiveSilentBlocks.load(), 1);
    EXPECT_LE (processor->consecutiveSilentBlocks.load(), 40);
}

TEST (ProcessorBlocks, EveryRingGetsOneRecordPerSampleWithRunningIndices)
{
    auto processor = makeProcessor();
    prepare (*processor, 48000.0, 512);
    BlockRunner runner (*processor);
    runner.run (300);
    runner.run (212);

    // Each ring is asked through one of its reader cursors. The two blocks of 300 and 212 samples
    // make 512 records that nobody has read yet.
    EXPECT_EQ (processor->levelFifo.getNumAvailable (0), 512);
    EXPECT_EQ (processor->vectorscopeBuffer.getNumAvailable (0), 512);
    EXPECT_EQ (processor->fftBuffer.getNumAvailable (4), 512);
    EXPECT_EQ (processor->polarSampleBuffer.getNumAvailable (2), 512);
    EXPECT_EQ (processor->polarLevelBuffer.getNumAvailable (0), 512);

    std::vector<WaveformFrame> frames;
    processor->waveformRing.read (WaveformRingCursor::GRAPH_TILE, 1000,
                                  [&] (const WaveformFrame& f) { frames.push_back (f); });
    ASSERT_EQ (frames.size(), 512u);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        // The index runs on across blocks: the first frame of the second block has index 300, not
        // 0.
        ASSERT_EQ (frames[i].sampleIndex, (std::int64_t) i);
        ASSERT_EQ (frames[i].inputLeft, runner.input[0][i]);
    }

    // The stereo rings carry the processed signal, as the level records do.
    const auto levels = drainLevels (*processor);
    std::vector<StereoSampleEntry> pairs;
    processor->vectorscopeBuffer.read (0, 1000, [&] (const StereoSampleEntry& e) { pairs.push_back (e); });
    ASSERT_EQ (pairs.size(), levels.size());
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        ASSERT_EQ (pairs[i].left, levels[i].outputLeft);
        ASSERT_EQ (pairs[i].right, levels[i].outputRight);
        ASSERT_EQ (levels[i].outputLeft, runner.output[0][i])
            << "no bypass, no ramp: the output is the processed signal";
    }
}

TEST (ProcessorBlocks, AMonoInputFeedsItsChannelAsLeftAndRight)
{
    auto processor = makeProcessor();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    // The bus layout has to be set before preparation, which relies on the number of channels.
    ASSERT_TRUE (processor->setBusesLayout (layout));
    setSwitch (*processor, "bypass", true);
    prepare (*processor, 48000.0, 256);

    BlockRunner runner (*processor);
    runner.run (256);

    for (const auto& entry : drainLevels (*processor))
    {
        ASSERT_EQ (entry.inputLeft, entry.inputRight);
        ASSERT_EQ (entry.outputLeft, entry.outputRight);
        // The gains are compared as well, so the two channels have to be treated alike and not
        // merely fed alike.
        ASSERT_EQ (entry.gainLeft, entry.gainRight);
    }
    processor->polarSampleBuffer.read (0, 1000, [] (const StereoSampleEntry& e) { ASSERT_EQ (e.left, e.right); });
}

TEST (ProcessorBlocks, TheVisualisationEngineGetsEveryFrameOfTheUnprocessedInput)
{
    struct Case
    {
        const char* name;
        juce::AudioChannelSet input;
        // Frames expected over both blocks: 300 + 212 = 512, or none when there is no input bus to
        // take them from.
        int pushedFrames;
    };
    const Case cases[] = {
        { "stereo", juce::AudioChannelSet::stereo(), 512 },
        { "mono: channel 0 as left and right", juce::AudioChannelSet::mono(), 512 },
        { "no input channel", juce::AudioChannelSet::disabled(), 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = makeProcessor();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        ASSERT_TRUE (processor->setBusesLayout (layout));
        prepare (*processor, 48000.0, 512);

        // Both buffer channels carry a signal, as a host's buffer may, whatever the input bus.
        BlockRunner runner (*processor, 2);
        runner.run (300);
        runner.run (212);

        const auto& engine = *processor->visualizationEngine;
        EXPECT_EQ (engine.polarSampleCounter.load(), c.pushedFrames);
        EXPECT_EQ (engine.droppedPolarSamples.load(), 0);

        // The polar thread may have read the entries already; reading leaves them in place.
        const auto& entries = engine.getPolarRing().entries;
        // With a mono bus the right value must repeat channel 0. The buffer's second channel holds
        // a signal of its own, so reading it by mistake is noticed.
        const auto& right = processor->getTotalNumInputChannels() > 1 ? runner.input[1] : runner.input[0];
        for (int i = 0; i < c.pushedFrames; ++i)
        {
            const auto& entry = entries[(size_t) i];
            ASSERT_EQ (entry.left, runner.input[0][(size_t) i]) << "frame " << i;
            ASSERT_EQ (entry.right, right[(size_t) i]) << "frame " << i;
            // Entry i has index i, so the numbering runs on from the first block into the second.
            ASSERT_EQ (entry.sampleIndex, i);
        }
        if (c.pushedFrames > 0)
        {
            // The crossfeed changes the output, so an engine fed after processing would not have
            // matched the input above.
            EXPECT_NE (runner.output[0], runner.input[0]) << "the crossfeed ran: the output is not what was pushed";
        }
    }
}

TEST (ProcessorBlocks, AClickThatLastsOnePassOfABurstIsPublishedAndThenFalls)
{
    auto processor = makeProcessor();
    setSwitch (*processor, "loudnessMeterEnabled", true);
    prepare (*processor, 48000.0, 512);

    // Blocks of one measuring pass each, silent but for a click at sample 100 of the left channel.
    // Each block publishes; the loudest true peak published so far is kept.
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    // Starts at the value that silence gives, so the first real peak replaces it.
    auto loudest = -std::numeric_limits<float>::infinity();
    const auto leftPeak = (size_t) PublishedLoudness::input (PublishedLoudness::TRUE_PEAK_LEFT);
    const auto truePeakLeft = [&] { return processor->publishedLoudness[leftPeak].load(); };
    const auto run = [&] (float click)
    {
        block.clear();
        block.setSample (0, 100, click);
        processor->processBlock (block, midi);
        loudest = std::max (loudest, truePeakLeft());
    };
    // Waits until the input worker has measured this many passes of 512 frames since preparation.
    // The count is read again at the end, so a worker that finishes right at the deadline still
    // passes.
    const auto measuredPasses = [&] (int passes)
    {
        const auto frames = (std::uint64_t) passes * 512u;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        while (processor->inputLoudnessModule.getMeasuredFrameCount() < frames
               && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return processor->inputLoudnessModule.getMeasuredFrameCount() >= frames;
    };

    // Back to back, as a host delivers them: the worker mostly measures the three as one burst, and
    // the click's pass is not its last. Whenever it measured the click, some block published it.
    run (1.0f);
    run (0.0f);
    run (0.0f);
    ASSERT_TRUE (measuredPasses (3));
    // The click may have been measured only after the third block, so one more block is needed to
    // publish it.
    run (0.0f);
    // A sample of 1.0 is full scale, which is 0 dB.
    EXPECT_NEAR (loudest, 0.0f, 0.01f) << "the click was published";

    // Taken by the block that published it: the passes measured after that show the silence.
    ASSERT_TRUE (measuredPasses (4));
    run (0.0f);
    // The fifth pass is the block just run. Waiting for it before the last block ensures that only
    // silent passes are left to publish.
    ASSERT_TRUE (measuredPasses (5));
    run (0.0f);
    // Silence has an amplitude of zero, and its level in decibels is minus infinity.
    EXPECT_EQ (truePeakLeft(), -std::numeric_limits<float>::infinity());
}

TEST (ProcessorBlocks, LevellingWithoutTheLoudnessMeterPublishesOnlyTheMomentaryValues)
{
    auto processor = makeProcessor();
    setSwitch (*processor, "inputLevelingEnabled", true);
    prepare (*processor, 48000.0, 512);
    BlockRunner runner (*processor);
    // 40 x 512 = 20,480 samples, about 427 ms at 48 kHz, so the momentary window has filled once.
    for (int i = 0; i < 40; ++i) // more than the 400 ms window
        runner.run (512);

    const float inputMomentary = processor->inputMomentaryMeter.lastMomentaryLufs.load();
    const float outputMomentary = processor->outputMomentaryMeter.lastMomentaryLufs.load();
    ASSERT_GT (inputMomentary, -100.0f);
    ASSERT_GT (outputMomentary, -100.0f);

    // Index 0 holds the input's momentary value and index 6 the output's. The other ten show the
    // same no-value figures as when metering is off after a reset.
    const float expected[] = { inputMomentary, -100, -100, 0, -100, -100, outputMomentary, -100, -100, 0, -100, -100 };
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ (processor->publishedLoudness[i].load(), expected[i]) << "index " << i;

    // With both off nothing is fed and the published values stay.
    setSwitch (*processor, "inputLevelingEnabled", false);
    // A marker that no measurement put there: if the next block published anything at this index,
    // the 5 would be gone.
    processor->publishedLoudness[0].store (5.0f);
    runner.run (512);
    EXPECT_EQ (processor->publishedLoudness[0].load(), 5.0f);
    EXPECT_EQ (processor->inputMomentaryMeter.lastMomentaryLufs.load(), inputMomentary);
}

TEST (ProcessorBlocks, BlocksPassUntouchedWhilePreparationRuns)
{
    auto processor = makeProcessor();
    prepare (*processor, 48000.0, 256);
    // Set by hand to stand for a preparation in progress. It is cleared again at the end, before
    // the processor is destroyed.
    processor->isPreparing.store (true);

    BlockRunner runner (*processor);
    runner.run (256);

    // Output equals input at the same position, so not even the latency delay is applied here,
    // unlike in bypass.
    EXPECT_EQ (runner.output, runner.input);
    EXPECT_EQ (processor->processedBlockCount.load(), 0);
    EXPECT_EQ (processor->levelFifo.getWriteIndex(), 0);
    processor->isPreparing.store (false);
}

TEST (ProcessorBlocks, AnEmptyBlockCountsAsSilentAndPoisonsNoMeasurement)
{
    auto processor = makeProcessor();
    setSwitch (*processor, "nav4_button", true);
    prepare (*processor, 48000.0, 256);

    BlockRunner runner (*processor);
    runner.run (256);
    // Taken after one real block, so the checks below can tell a kept value from one that was
    // recomputed.
    const double rmsBefore = processor->lastOutputRms;
    const double loadBefore = processor->cpuLoadPercent.load();
    const auto overrunsBefore = processor->overrunCount.load(); // a slow machine may see real ones

    // Two channels but no samples. An average over the samples or a load relative to the block's
    // duration would divide by zero.
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    processor->processBlock (empty, midi);

    EXPECT_EQ (processor->processedBlockCount.load(), 2);
    EXPECT_EQ (processor->consecutiveSilentBlocks.load(), 1);
    // The peak drops to 0 for the empty block, while the RMS and the load keep their earlier
    // values because there was nothing to measure.
    EXPECT_EQ (processor->lastOutputPeak.load(), 0.0f);
    EXPECT_EQ (processor->lastOutputRms, rmsBefore);
    EXPECT_EQ (processor->cpuLoadPercent.load(), loadBefore);
    EXPECT_TRUE (std::isfinite (processor->cpuLoadAveragePercent.load()));
    EXPECT_EQ (processor->dropoutCount.load(), 0);
    EXPECT_EQ (processor->overrunCount.load(), overrunsBefore);

    // The next real block is measured normally.
    for (int i = 0; i < 3; ++i)
        runner.run (256);
    // A NaN taken into a running value would stay in it, so real blocks afterwards show whether
    // the state survived the empty one.
    EXPECT_TRUE (std::isfinite (processor->lastOutputRms));
    EXPECT_GT (processor->lastOutputRms, 0.01);
}

TEST (ProcessorBlocks, AtAnUnknownRateNothingIsMeasured)
{
    auto processor = makeProcessor();
    setSwitch (*processor, "nav4_button", true);
    // With a rate of 0 a block has no duration, so there is nothing to relate its processing time
    // to, and neither a load nor an overrun can be worked out.
    prepare (*processor, 0.0, 256);

    BlockRunner runner (*processor);
    runner.run (256);
    EXPECT_EQ (processor->cpuLoadPercent.load(), 0.0);
    EXPECT_EQ (processor->overrunCount.load(), 0);
    EXPECT_DOUBLE_EQ (processor->lastOutputRms, 0.001);
    // The block itself still counts, because counting needs no rate.
    EXPECT_EQ (processor->processedBlockCount.load(), 1);
}
} // namespace ProcessorBlockTests
