#include "ui/graphs/stereo/BalanceAccumulator.h"
#include "ui/graphs/stereo/CorrelationAccumulator.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
using SharedMetering::BalanceAccumulator;
using SharedMetering::CorrelationAccumulator;

constexpr float NAN_SAMPLE = std::numeric_limits<float>::quiet_NaN();
constexpr float INF_SAMPLE = std::numeric_limits<float>::infinity();

struct Accumulators
{
    CorrelationAccumulator correlation;
    BalanceAccumulator balance;

    void add (float l, float r)
    {
        correlation.addSample (l, r);
        balance.addSample (l, r);
    }

    void step (double nowMs)
    {
        correlation.step (nowMs);
        balance.step (nowMs);
    }
};

using Signal = std::function<void (int index, float& left, float& right)>;

// Feeds a signal the way a host does (a tick's worth of samples, then the readout step) until the
// shown values have long settled.
void settle (Accumulators& w, const Signal& signal)
{
    int index = 0;
    double now = 1000.0;

    for (int tick = 0; tick < 300; ++tick, now += 33.0)
    {
        for (int i = 0; i < 1024; ++i, ++index)
        {
            float l = 0.0f, r = 0.0f;
            signal (index, l, r);
            w.add (l, r);
        }

        w.step (now);
    }
}

float sine (int index)
{
    return 0.8f * std::sin (0.05f * (float) index);
}

TEST (StereoReadoutAccumulators, KnownSignalsGiveTheirTargetsAndSettleOnThem)
{
    struct Case
    {
        const char* name;
        Signal signal;
        float correlation, balance, tolerance;
    };

    const Case cases[] {
        { "mono", [] (int i, float& l, float& r) { l = r = sine (i); }, 1.0f, 0.0f, 0.0f },
        { "anti-phase", [] (int i, float& l, float& r) { l = sine (i), r = -sine (i); }, -1.0f, 0.0f, 0.0f },
        { "left only", [] (int i, float& l, float& r) { l = sine (i), r = 0.0f; }, 0.0f, -1.0f, 0.0f },
        { "right only", [] (int i, float& l, float& r) { l = 0.0f, r = sine (i); }, 0.0f, 1.0f, 0.0f },
        { "right at half level", [] (int i, float& l, float& r) { l = sine (i), r = 0.5f * sine (i); }, 1.0f,
          -1.0f / 3.0f, 1.0e-6f },
        { "silence", [] (int, float& l, float& r) { l = r = 0.0f; }, 0.0f, 0.0f, 0.0f },
        { "NaN left counts as silence", [] (int i, float& l, float& r) { l = NAN_SAMPLE, r = sine (i); }, 0.0f, 1.0f,
          0.0f },
        { "infinities count as silence",
          [] (int i, float& l, float& r) { l = i % 2 ? INF_SAMPLE : -INF_SAMPLE, r = sine (i); }, 0.0f, 1.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Accumulators w;
        settle (w, c.signal);

        EXPECT_NEAR (w.correlation.getTarget(), c.correlation, c.tolerance);
        EXPECT_NEAR (w.balance.getTarget(), c.balance, c.tolerance);
        EXPECT_NEAR (w.correlation.getShownValue(), c.correlation, c.tolerance);
        EXPECT_NEAR (w.balance.getShownValue(), c.balance, c.tolerance);
    }
}

TEST (StereoReadoutAccumulators, IndependentNoiseOfEqualLevelIsNeitherCorrelatedNorOffCentre)
{
    for (const auto seed : { 1, 7, 42, 1234 })
    {
        SCOPED_TRACE (seed);
        juce::Random random (seed);
        Accumulators w;

        settle (w,
                [&] (int, float& l, float& r)
                {
                    l = random.nextFloat() * 2.0f - 1.0f;
                    r = random.nextFloat() * 2.0f - 1.0f;
                });

        EXPECT_LT (std::abs (w.correlation.getTarget()), 0.2f);
        EXPECT_LT (std::abs (w.balance.getTarget()), 0.15f);
        EXPECT_LT (std::abs (w.correlation.getShownValue()), 0.2f);
        EXPECT_LT (std::abs (w.balance.getShownValue()), 0.15f);
    }
}

TEST (StereoReadoutAccumulators, OnlyTheLastWindowCounts)
{
    Accumulators w;

    for (int i = 0; i < CorrelationAccumulator::SIZE; ++i)
        w.add (sine (i), -sine (i));

    // 511 mono samples leave one anti-phase sample in the correlation window...
    for (int i = 0; i < CorrelationAccumulator::SIZE - 1; ++i)
        w.add (0.5f, 0.5f);

    EXPECT_LT (w.correlation.getTarget(), 1.0f);

    // ...and the 512th pushes it out.
    w.add (0.5f, 0.5f);
    EXPECT_EQ (w.correlation.getTarget(), 1.0f);

    // Non-finite samples push the oldest out like any other.
    for (int i = 0; i < CorrelationAccumulator::SIZE; ++i)
        w.add (NAN_SAMPLE, INF_SAMPLE);

    EXPECT_EQ (w.correlation.getTarget(), 0.0f);
    EXPECT_EQ (w.balance.getTarget(), 0.0f);
}

TEST (StereoReadoutAccumulators, LongProgrammeThenALapOfSilenceReadsExactlyZero)
{
    juce::Random random (2024);
    Accumulators w;
    float gain = 1.0f;

    for (int i = 0; i < 10'000'000; ++i)
    {
        if (i % 4096 == 0)
            gain = std::pow (10.0f, random.nextFloat() * 5.0f - 4.0f); // -80 … +20 dB

        const auto common = random.nextFloat() - 0.5f;
        w.add (gain * (common + 0.3f * (random.nextFloat() - 0.5f)),
               gain * (0.7f * common + random.nextFloat() - 0.5f));
    }

    for (int i = 0; i < 1024; ++i)
        w.add (0.0f, 0.0f);

    EXPECT_EQ (w.correlation.getTarget(), 0.0f);
    EXPECT_EQ (w.balance.getTarget(), 0.0f);
}

TEST (StereoReadoutAccumulators, AHugeFiniteSampleDoesNotPoisonTheSums)
{
    Accumulators w;
    w.add (3.0e38f, -3.0e38f);
    EXPECT_EQ (w.correlation.getTarget(), -1.0f);
    EXPECT_EQ (w.balance.getTarget(), 0.0f);

    // Once it has left the windows the accumulators follow the programme again, exactly so from the
    // next time the windows are summed afresh.
    for (int i = 0; i < CorrelationAccumulator::SIZE; ++i)
        w.add (0.25f * sine (i), sine (i));

    EXPECT_NEAR (w.correlation.getTarget(), 1.0f, 1.0e-3f);

    for (int i = 0; i < CorrelationAccumulator::SIZE; ++i)
        w.add (0.25f * sine (i), sine (i));

    EXPECT_EQ (w.correlation.getTarget(), 1.0f);
    EXPECT_NEAR (w.balance.getTarget(), 0.6f, 1.0e-6f); // (1 - 0.25) / (1 + 0.25)
}

TEST (StereoReadoutAccumulators, TimeConstantsFollowTheSizeOfTheMove)
{
    struct Case
    {
        float difference;
        double correlationTau, balanceTau;
    };

    const Case cases[] {
        { 2.0f, 28.0, 18.0 },        // -1 to +1
        { -0.5f, 28.0, 18.0 },       // the fastest glide from 0.5 (correlation), 0.35 (balance)
        { 0.01f, 255.36, 204.5143 }, // small moves glide slowly
        { 0.0f, 260.0, 210.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.difference);
        EXPECT_NEAR (CorrelationAccumulator::timeConstantMs (c.difference), c.correlationTau, 1.0e-3);
        EXPECT_NEAR (BalanceAccumulator::timeConstantMs (c.difference), c.balanceTau, 1.0e-3);
    }
}

TEST (StereoReadoutAccumulators, SmoothingStepUsesTheElapsedTime)
{
    CorrelationAccumulator accumulator;
    const auto feed = [&] (float l, float r)
    {
        for (int i = 0; i < CorrelationAccumulator::SIZE; ++i)
            accumulator.addSample (l, r);
    };

    // No samples, no step: the shown value and the step clock stay put.
    accumulator.step (500.0);
    EXPECT_EQ (accumulator.getShownValue(), 0.0f);

    // The first step of an accumulator's life counts 16 ms (a move of 1 glides with tau 28 ms).
    feed (0.5f, 0.5f);
    accumulator.step (1000.0);
    const auto first = 1.0f - std::exp (-16.0f / 28.0f);
    EXPECT_NEAR (accumulator.getShownValue(), first, 1.0e-6f);

    // A step after a long pause counts at most 100 ms.
    feed (0.5f, 0.5f);
    accumulator.step (6000.0);
    const auto d = 1.0f - first;
    const auto second = first + d * (1.0f - std::exp (-100.0f / (float) CorrelationAccumulator::timeConstantMs (d)));
    EXPECT_NEAR (accumulator.getShownValue(), second, 1.0e-6f);

    // A step with no new samples does not move it, whatever the time.
    accumulator.step (6033.0);
    EXPECT_NEAR (accumulator.getShownValue(), second, 1.0e-6f);

    // The 33 ms steps glide on and the last one snaps onto the target from within 1e-4.
    float previous = accumulator.getShownValue();
    double now = 6066.0;
    while (accumulator.getShownValue() != 1.0f && now < 20000.0)
    {
        feed (0.5f, 0.5f);
        accumulator.step (now);
        EXPECT_GE (accumulator.getShownValue(), previous);
        previous = accumulator.getShownValue();
        now += 33.0;
    }

    EXPECT_EQ (accumulator.getShownValue(), 1.0f);
}

TEST (StereoReadoutAccumulators, BalanceGlidesWithItsOwnClock)
{
    BalanceAccumulator accumulator;

    for (int i = 0; i < BalanceAccumulator::SIZE; ++i)
        accumulator.addSample (0.0f, 0.5f);

    accumulator.step (2000.0);
    EXPECT_NEAR (accumulator.getShownValue(), 1.0f - std::exp (-16.0f / 18.0f), 1.0e-6f);

    // Within 1e-4 of the target the next step snaps.
    for (double now = 2033.0; now < 4000.0; now += 33.0)
    {
        accumulator.addSample (0.0f, 0.5f);
        accumulator.step (now);
    }

    EXPECT_EQ (accumulator.getShownValue(), 1.0f);
}
} // namespace
