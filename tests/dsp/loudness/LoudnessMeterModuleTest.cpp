#include "LoudnessTestSignals.h"

#include "dsp/loudness/LoudnessMeterModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <optional>
#include <thread>

namespace LoudnessMeterModuleTests
{
using namespace LoudnessTestSignals;

constexpr float NEG_INF_F = -std::numeric_limits<float>::infinity();

struct Results
{
    float momentary[2], shortTerm[2], integrated[2], range[2], truePeak[2];

    explicit Results (const LoudnessMeterModule& m)
    {
        for (std::size_t i = 0; i < 2; ++i)
        {
            momentary[i] = m.momentaryLufs[i].load();
            shortTerm[i] = m.shortTermLufs[i].load();
            integrated[i] = m.integratedLufs[i].load();
            range[i] = m.loudnessRangeLu[i].load();
            truePeak[i] = m.getTruePeakDbtp (static_cast<int> (i));
        }
    }

    /** Each loudness value in both slots; the true peak per channel (the right one defaults to
        the left's). */
    void expectAll (float m, float s, float i, float r, float tpLeft, std::optional<float> tpRight = {}) const
    {
        for (std::size_t k = 0; k < 2; ++k)
        {
            EXPECT_EQ (momentary[k], m) << "slot " << k;
            EXPECT_EQ (shortTerm[k], s) << "slot " << k;
            EXPECT_EQ (integrated[k], i) << "slot " << k;
            EXPECT_EQ (range[k], r) << "slot " << k;
        }
        EXPECT_EQ (truePeak[0], tpLeft);
        EXPECT_EQ (truePeak[1], tpRight.value_or (tpLeft));
    }
};

/** Pushes a signal block by block into a manually driven module, draining after each block. */
void pushAndDrain (LoudnessMeterModule& module, const Floats& f, int blockFrames)
{
    for (std::size_t start = 0; start < f.left.size(); start += static_cast<std::size_t> (blockFrames))
    {
        const auto n =
            static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockFrames), f.left.size() - start));
        module.pushSamples (f.left.data() + start, f.right.data() + start, n);
        module.drainQueue();
    }
}

TEST (LoudnessMeterModule, PublishesDefaultsUntilTheFirstPass)
{
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    Results (module).expectAll (-60.0f, -60.0f, -60.0f, 0.0f, -100.0f);

    module.prepare (48000.0, 512);
    Results (module).expectAll (-60.0f, -60.0f, -60.0f, 0.0f, -100.0f);

    // Fewer than 512 frames queued: no pass yet.
    const std::vector<float> silence (512, 0.0f);
    module.pushSamples (silence.data(), silence.data(), 511);
    EXPECT_EQ (module.drainQueue(), 0);
    Results (module).expectAll (-60.0f, -60.0f, -60.0f, 0.0f, -100.0f);

    // A pass of silence: no loudness (−100), no range, a true peak of −∞ (not substituted).
    module.pushSamples (silence.data(), silence.data(), 1);
    EXPECT_EQ (module.drainQueue(), 1);
    Results (module).expectAll (-100.0f, -100.0f, -100.0f, 0.0f, NEG_INF_F);
    EXPECT_EQ (module.getMeasuredFrameCount(), 512u);
}

TEST (LoudnessMeterModule, MeasuresInPassesOf512Frames)
{
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (48000.0, 512);
    const Floats f (sine (48000.0, 997.0, 3.5, 1.0, 1.0));

    // At 48 kHz momentary loudness needs 19,200 samples: pass 38 (19,456 frames) brings it.
    std::size_t pushed = 0;
    while (pushed + 512 <= 19456)
    {
        EXPECT_EQ (module.momentaryLufs[0].load(), pushed == 0 ? -60.0f : -100.0f) << pushed;
        module.pushSamples (f.left.data() + pushed, f.right.data() + pushed, 512);
        module.drainQueue();
        pushed += 512;
    }
    EXPECT_NEAR (module.momentaryLufs[0].load(), 0.0f, 0.01f);
    EXPECT_EQ (module.shortTermLufs[0].load(), -100.0f);

    // Short-term needs 144,000 samples: pass 282 (144,384 frames) brings it.
    while (pushed + 512 <= 144384)
    {
        EXPECT_EQ (module.shortTermLufs[1].load(), -100.0f) << pushed;
        module.pushSamples (f.left.data() + pushed, f.right.data() + pushed, 512);
        module.drainQueue();
        pushed += 512;
    }
    EXPECT_NEAR (module.shortTermLufs[1].load(), 0.0f, 0.01f);
    EXPECT_NEAR (module.integratedLufs[0].load(), 0.0f, 0.01f);
    EXPECT_NEAR (module.getTruePeakDbtp (0), 0.0f, 0.01f);
    EXPECT_EQ (module.getTruePeakDbtp (0), module.getTruePeakDbtp (1));
}

TEST (LoudnessMeterModule, DrainsEverythingQueuedInOneGo)
{
    // The worker runs passes back to back while 512 frames are queued, instead of one pass per
    // 2 ms, so it keeps up at any rate.
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (192000.0, 4096);
    const std::vector<float> block (40000, 0.1f);
    module.pushSamples (block.data(), block.data(), 40000);

    EXPECT_EQ (module.drainQueue(), 40000 / 512);
    EXPECT_EQ (module.getMeasuredFrameCount(), static_cast<std::uint64_t> (40000 / 512 * 512));
    EXPECT_EQ (module.drainQueue(), 0);
}

TEST (LoudnessMeterModule, DropsWholeBlocksThatDoNotFitAndCountsThem)
{
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (48000.0, 512);
    const std::vector<float> big (48000, 0.5f);

    // 48,000 frames never fit: one float always stays free.
    module.pushSamples (big.data(), big.data(), 48000);
    EXPECT_EQ (module.getDroppedBlockCount(), 1u);

    // Without draining, blocks are taken until 47,999 frames are queued.
    for (auto i = 0; i < 93; ++i)
        module.pushSamples (big.data(), big.data(), 512); // 47,616 frames
    module.pushSamples (big.data(), big.data(), 383);     // 47,999
    EXPECT_EQ (module.getDroppedBlockCount(), 1u);
    module.pushSamples (big.data(), big.data(), 1);
    EXPECT_EQ (module.getDroppedBlockCount(), 2u);

    // Nothing of the dropped block was written: exactly the accepted frames get measured.
    EXPECT_EQ (module.drainQueue(), 47999 / 512);
    EXPECT_EQ (module.getMeasuredFrameCount(), 47999u / 512u * 512u);

    // Empty and negative blocks write nothing and are not drops.
    module.pushSamples (big.data(), big.data(), 0);
    module.pushSamples (big.data(), big.data(), -5);
    EXPECT_EQ (module.getDroppedBlockCount(), 2u);

    module.prepare (48000.0, 512);
    EXPECT_EQ (module.getDroppedBlockCount(), 0u);
}

TEST (LoudnessMeterModule, BlockSizeDoesNotChangeTheResults)
{
    const Floats f (pinkNoise (48000.0, 4.0, -18.0, 11));
    LoudnessMeterModule a (LoudnessMeterModule::Drive::manual), b (LoudnessMeterModule::Drive::manual);
    a.prepare (48000.0, 512);
    b.prepare (48000.0, 1300);
    pushAndDrain (a, f, 512);
    pushAndDrain (b, f, 1300);

    const Results ra (a), rb (b);
    rb.expectAll (ra.momentary[0], ra.shortTerm[0], ra.integrated[0], ra.range[0], ra.truePeak[0], ra.truePeak[1]);
}

TEST (LoudnessMeterModule, OneChannelBlockCountsTwice)
{
    const auto signal = sine (48000.0, 997.0, 1.0, 0.5, 0.0);
    const Floats f (signal);
    LoudnessMeterModule mono (LoudnessMeterModule::Drive::manual), leftOnly (LoudnessMeterModule::Drive::manual);
    mono.prepare (48000.0, 512);
    leftOnly.prepare (48000.0, 512);

    for (std::size_t start = 0; start + 512 <= f.left.size(); start += 512)
    {
        mono.pushSamples (f.left.data() + start, f.left.data() + start, 512);
        leftOnly.pushSamples (f.left.data() + start, f.right.data() + start, 512);
    }
    mono.drainQueue();
    leftOnly.drainQueue();

    EXPECT_NEAR (mono.momentaryLufs[0].load() - leftOnly.momentaryLufs[0].load(), 3.0103f, 0.001f);
}

TEST (LoudnessMeterModule, ResetDiscardsQueuedSamplesAndRestarts)
{
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (48000.0, 512);
    pushAndDrain (module, Floats (sine (48000.0, 997.0, 1.0, 1.0, 1.0)), 512);
    EXPECT_NEAR (module.integratedLufs[0].load(), 0.0f, 0.01f);

    const Floats quiet (sine (48000.0, 997.0, 1.0, 0.1, 0.1));
    module.pushSamples (quiet.left.data(), quiet.right.data(), 2048);
    module.requestReset();
    Results (module).expectAll (-60.0f, -60.0f, -60.0f, 0.0f, -100.0f);

    EXPECT_EQ (module.drainQueue(), 0); // the queued 2048 frames are gone
    EXPECT_EQ (module.getMeasuredFrameCount(), 0u);

    pushAndDrain (module, quiet, 512);
    EXPECT_NEAR (module.integratedLufs[0].load(), -20.0f, 0.01f); // nothing from before the reset
}

TEST (LoudnessMeterModule, APassUnderWayWhenAResetArrivesPublishesNothing)
{
    // The reset lands inside the next pass: before the pass looks for one, or after it looked and
    // before it stores. Either way that pass's results are from before the reset.
    using Point = LoudnessMeterModule::PassPoint;
    for (const auto resetAt : { Point::measured, Point::aboutToStore })
    {
        SCOPED_TRACE (resetAt == Point::measured ? "measured" : "about to store");
        LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
        module.prepare (48000.0, 512);
        const Floats loud (sine (48000.0, 997.0, 2.0, 0.5, 0.5));
        pushAndDrain (module, loud, 512);
        ASSERT_NEAR (module.integratedLufs[0].load(), -6.02f, 0.02f);

        module.pushSamples (loud.left.data(), loud.right.data(), 1024);
        int resets = 0;
        EXPECT_TRUE (module.runOnePass (
            [&] (Point point)
            {
                if (point == resetAt)
                {
                    module.requestReset();
                    ++resets;
                }
            }));
        ASSERT_EQ (resets, 1);
        Results (module).expectAll (-60.0f, -60.0f, -60.0f, 0.0f, -100.0f);

        // The reset is served next: the other queued pass is discarded and the defaults stand.
        EXPECT_EQ (module.drainQueue(), 0);
        Results (module).expectAll (-60.0f, -60.0f, -60.0f, 0.0f, -100.0f);

        // A pass that begins after the reset was served publishes again.
        module.pushSamples (loud.left.data(), loud.right.data(), 512);
        EXPECT_TRUE (module.runOnePass());
        EXPECT_EQ (module.integratedLufs[0].load(), -100.0f) << "under 400 ms measured since the reset";
        EXPECT_GT (module.getTruePeakDbtp (0), -7.0f);
    }
}

TEST (LoudnessMeterModule, EachChannelPublishesItsOwnTruePeak)
{
    const auto minus6 = std::pow (10.0, -6.0 / 20.0);
    struct Case
    {
        const char* name;
        double leftAmplitude, rightAmplitude;
        float left, right; // dBTP; −∞ for a silent channel
    };
    const Case cases[] = {
        { "left only", minus6, 0.0, -6.0f, NEG_INF_F },
        { "right only", 0.0, minus6, NEG_INF_F, -6.0f },
        { "both, right 6 dB lower", minus6, minus6 * minus6, -6.0f, -12.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
        module.prepare (48000.0, 512);
        pushAndDrain (module, Floats (sine (48000.0, 997.0, 0.5, c.leftAmplitude, c.rightAmplitude)), 512);

        for (const auto& [slot, expected] : { std::pair { 0, c.left }, std::pair { 1, c.right } })
        {
            const auto value = module.getTruePeakDbtp (slot);
            if (std::isinf (expected))
                EXPECT_EQ (value, expected) << "slot " << slot;
            else
                EXPECT_NEAR (value, expected, 0.05f) << "slot " << slot;
        }
    }
}

TEST (LoudnessMeterModule, EachChannelHoldsItsLargestTruePeakUntilTheReaderTakesIt)
{
    // One pass of silence with a click of the given heights at frame 100, far enough from the end
    // that the filter's delay does not carry it into the next pass.
    const auto pass = [] (float leftClick, float rightClick)
    {
        Floats f (Stereo { std::vector<double> (512, 0.0), std::vector<double> (512, 0.0) });
        f.left[100] = leftClick;
        f.right[100] = rightClick;
        return f;
    };
    const Floats silence = pass (0.0f, 0.0f);
    const auto push = [] (LoudnessMeterModule& module, const Floats& f)
    { module.pushSamples (f.left.data(), f.right.data(), 512); };
    const auto expectPeaks = [] (float left, float right, float leftExpected, float rightExpected, const char* when)
    {
        for (const auto& [value, expected] : { std::pair { left, leftExpected }, std::pair { right, rightExpected } })
        {
            if (std::isinf (expected))
                EXPECT_EQ (value, expected) << when;
            else
                EXPECT_NEAR (value, expected, 0.01f) << when;
        }
    };

    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (48000.0, 512);

    // A burst of three passes, the click in the first: both channels keep what their click reached.
    push (module, pass (1.0f, 0.5f));
    push (module, silence);
    push (module, silence);
    ASSERT_EQ (module.drainQueue(), 3);
    expectPeaks (module.getTruePeakDbtp (0), module.getTruePeakDbtp (1), 0.0f, -6.02f, "held over the burst");
    expectPeaks (module.takeTruePeakDbtp (0), module.takeTruePeakDbtp (1), 0.0f, -6.02f, "taken");
    expectPeaks (module.getTruePeakDbtp (0), module.getTruePeakDbtp (1), 0.0f, -6.02f, "until the next pass");

    // Taken: the next pass starts afresh, and without a take the passes add up again.
    push (module, silence);
    ASSERT_EQ (module.drainQueue(), 1);
    expectPeaks (module.getTruePeakDbtp (0), module.getTruePeakDbtp (1), NEG_INF_F, NEG_INF_F, "after the take");
    push (module, pass (0.0f, 0.25f));
    push (module, silence);
    ASSERT_EQ (module.drainQueue(), 2);
    expectPeaks (module.takeTruePeakDbtp (0), module.takeTruePeakDbtp (1), NEG_INF_F, -12.04f, "the next burst");

    // A reset's −100 is no measurement: the pass after it replaces it, even by −∞.
    push (module, pass (1.0f, 1.0f));
    ASSERT_EQ (module.drainQueue(), 1);
    module.requestReset();
    expectPeaks (module.getTruePeakDbtp (0), module.getTruePeakDbtp (1), -100.0f, -100.0f, "reset");
    ASSERT_EQ (module.drainQueue(), 0) << "serves the reset";
    push (module, silence);
    ASSERT_EQ (module.drainQueue(), 1);
    expectPeaks (module.getTruePeakDbtp (0), module.getTruePeakDbtp (1), NEG_INF_F, NEG_INF_F, "after the reset");
}

TEST (LoudnessMeterModule, ReleaseThenPrepareAtAnotherRateStartsAfresh)
{
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (48000.0, 512);
    pushAndDrain (module, Floats (sine (48000.0, 997.0, 1.0, 1.0, 1.0)), 512);
    const auto before = module.integratedLufs[0].load();

    module.release();
    EXPECT_EQ (module.integratedLufs[0].load(), before); // results keep their last values

    module.prepare (44100.0, 512);
    Results (module).expectAll (-60.0f, -60.0f, -60.0f, 0.0f, -100.0f);
    pushAndDrain (module, Floats (sine (44100.0, 997.0, 1.0, 0.1, 0.1)), 512);
    EXPECT_NEAR (module.integratedLufs[0].load(), -20.0f, 0.01f);

    const auto& meter = module.getMeasurementForTesting().plugin.meter;
    EXPECT_EQ (meter.kWeighting.sections[0].b0, coder::KWeightingFilter::design (44100.0)[0].b0);
    EXPECT_EQ (meter.momentary.hop, 4410.0);
}

TEST (LoudnessMeterModule, SecondPrepareAtAnotherRateRestartsButKeepsTruePeakHistories)
{
    LoudnessMeterModule module (LoudnessMeterModule::Drive::manual);
    module.prepare (48000.0, 512);
    pushAndDrain (module, Floats (sine (48000.0, 997.0, 1.0, 0.5, 0.5)), 512);
    const auto& meter = module.getMeasurementForTesting().plugin.meter;
    const auto history48k = meter.truePeakFilterStates.historyFor (4, 0);

    module.prepare (96000.0, 512); // no release in between
    Results (module).expectAll (-60.0f, -60.0f, -60.0f, 0.0f, -100.0f);
    pushAndDrain (module, Floats (sine (96000.0, 997.0, 1.0, 0.1, 0.1)), 512);

    EXPECT_EQ (meter.kWeighting.sections[1].a1, coder::KWeightingFilter::design (96000.0)[1].a1);
    EXPECT_EQ (meter.momentary.hop, 9600.0);
    EXPECT_NEAR (module.integratedLufs[0].load(), -20.0f, 0.01f);
    EXPECT_EQ (meter.truePeakFilterStates.historyFor (4, 0), history48k);
}

TEST (LoudnessMeterModule, WorkerThreadMeasuresAndStops)
{
    LoudnessMeterModule module;
    module.prepare (48000.0, 512);
    // Half a second fits into the ring even if the worker has not started yet.
    const Floats f (sine (48000.0, 997.0, 0.5, 1.0, 1.0));

    for (std::size_t start = 0; start + 480 <= f.left.size(); start += 480)
        module.pushSamples (f.left.data() + start, f.right.data() + start, 480);

    // Waits for the worker to get through the queue; the deadline only guards against a hang.
    const auto expectedFrames = static_cast<std::uint64_t> (24000 / 512 * 512);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (module.getMeasuredFrameCount() < expectedFrames && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();

    ASSERT_EQ (module.getMeasuredFrameCount(), expectedFrames);
    EXPECT_EQ (module.getDroppedBlockCount(), 0u);
    EXPECT_NEAR (module.momentaryLufs[0].load(), 0.0f, 0.01f);

    module.release();
    module.release(); // a second release is harmless
}

TEST (LoudnessMeterModule, ACaughtUpWorkerRestsUntilAFewPassesHaveGathered)
{
    using std::chrono::microseconds;
    constexpr int pass = 2 * LoudnessMeterModule::FRAMES_PER_PASS; // floats
    const struct
    {
        int queuedFloats;
        double rate;
        microseconds expected;
    } cases[] = {
        { 0, 48000.0, microseconds (32000) },        // three passes at 48 kHz
        { 2 * pass, 48000.0, microseconds (10666) }, // one more pass to come
        { pass + 200, 48000.0, microseconds (19250) },
        { 3 * pass, 48000.0, microseconds (2000) }, // already there: the shortest rest
        { 0, 192000.0, microseconds (8000) },
        { 0, 8000.0, microseconds (40000) }, // capped: a slow stream still shows every 40 ms
        { 0, 0.0, microseconds (2000) },     // not prepared
    };

    for (const auto& c : cases)
        EXPECT_EQ (LoudnessMeterModule::restBeforeNextWake (c.queuedFloats, c.rate).count(), c.expected.count())
            << c.queuedFloats << " floats at " << c.rate << " Hz";
}

TEST (LoudnessMeterModule, PushResetAndReadRunConcurrentlyWithTheWorker)
{
    // Exercises the producer, the worker and a resetting thread together (run under
    // ThreadSanitizer to check the lock-free hand-over); the checks are invariants only.
    LoudnessMeterModule module;
    module.prepare (48000.0, 256);
    const Floats f (pinkNoise (48000.0, 0.5, -20.0, 3));
    std::atomic<bool> done { false };

    std::thread resetter (
        [&]
        {
            while (! done.load())
            {
                module.requestReset();
                std::this_thread::yield();
            }
        });

    std::uint64_t accepted = 0;
    for (auto block = 0; block < 2000; ++block)
    {
        const auto start = static_cast<std::size_t> ((block * 256) % (24000 - 256));
        const auto droppedBefore = module.getDroppedBlockCount();
        module.pushSamples (f.left.data() + start, f.right.data() + start, 256);
        accepted += module.getDroppedBlockCount() == droppedBefore ? 256u : 0u;

        for (std::size_t slot = 0; slot < 2; ++slot)
        {
            EXPECT_FALSE (std::isnan (module.momentaryLufs[slot].load()));
            EXPECT_FALSE (std::isnan (module.integratedLufs[slot].load()));
            EXPECT_GE (module.loudnessRangeLu[slot].load(), -100.0f);
        }

        std::this_thread::yield();
    }

    done.store (true);
    resetter.join();
    module.release();
    EXPECT_LE (module.getMeasuredFrameCount(), accepted);
}
} // namespace LoudnessMeterModuleTests
