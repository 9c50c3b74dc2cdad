/*
 * Checks how loudness readings become the numbers on display. A ramp glides to a new target in six
 * equal steps; the model feeds twelve readings, six each for input and output, through such glides
 * tick by tick, and valueText turns a result into text. True peaks differ from loudness values:
 * they rise at once, are held for a set number of ticks and only then glide down. Results depend
 * on the number of ticks so far, so the order and count of the tick calls matter.
 */
#include "ui/meters/LoudnessDisplayModel.h"
#include "ui/meters/LoudnessQuadValueSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace LoudnessDisplayModelTests
{
using namespace PublishedLoudness;

TEST (LoudnessRamp, AJumpArrivesInSixEqualStepsAndAMovingTargetRestartsFromTheShownValue)
{
    LoudnessRamp ramp (-60.0f);
    ramp.setTarget (-30.0f);

    for (int step = 1; step <= 6; ++step)
        EXPECT_FLOAT_EQ (ramp.advance(), -60.0f + 5.0f * (float) step) << "step " << step;
    // A seventh advance must stay on the target and not step past it.
    EXPECT_FLOAT_EQ (ramp.advance(), -30.0f);

    ramp.setTarget (-18.0f);
    EXPECT_FLOAT_EQ (ramp.advance(), -28.0f);
    ramp.setTarget (-4.0f); // moved again: six new steps from -28
    // The new step is (-4 - -28) / 6 = 4, measured from the value shown and not from the abandoned
    // target of -18.
    EXPECT_FLOAT_EQ (ramp.advance(), -24.0f);
    EXPECT_EQ (ramp.getCountdown(), 5);
}

TEST (LoudnessRamp, TargetsWithinFloatToleranceAreNotNew)
{
    struct Case
    {
        float target, next;
        bool restarts;
    };
    const float eps = std::numeric_limits<float>::epsilon();
    const float inf = std::numeric_limits<float>::infinity();
    // The tolerance is one epsilon times the larger magnitude, but at least the smallest normal
    // float, which is what counts beside zero. Two equal infinities need a plain comparison,
    // because their difference is NaN.
    const Case cases[] = {
        { -20.0f, -20.0f, false },
        { 1.0f, 1.0f + eps, false },       // one epsilon of the larger magnitude: the same
        { 1.0f, 1.0f + 2.0f * eps, true }, // two: a new target
        { -20.0f, -20.0f * (1.0f + 4.0f * eps), true },
        { 0.0f, std::numeric_limits<float>::min(), false },
        { 0.0f, 2.0f * std::numeric_limits<float>::min(), true },
        { inf, inf, false },
        { -20.0f, inf, true },
    };

    for (const auto& c : cases)
    {
        LoudnessRamp ramp (-60.0f);
        ramp.setTarget (c.target);
        // Six advances use up the countdown, so a full one after the next setTarget can only come
        // from a restart.
        for (int i = 0; i < 6; ++i)
            ramp.advance();

        ramp.setTarget (c.next);
        EXPECT_EQ (ramp.getCountdown() == LoudnessRamp::STEPS, c.restarts) << c.target << " then " << c.next;
    }
}

TEST (LoudnessDisplayModel, StartsAtRestReplacesUnreadableReadingsAndResets)
{
    LoudnessDisplayModel model;
    // Either side rests at the same six values: three loudness values at -60, the range at 0 and
    // two true peaks at -100.
    const float expectedStart[] = { -60, -60, -60, 0, -100, -100, -60, -60, -60, 0, -100, -100 };
    for (int i = 0; i < NUM_VALUES; ++i)
        EXPECT_EQ (model.getValue (i), expectedStart[i]) << i;
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ (model.getDelta (row), 0.0f) << row;

    std::array<float, NUM_VALUES> readings {};
    readings.fill (std::nanf (""));
    readings[output (MOMENTARY)] = -23.0f;
    readings[output (TRUE_PEAK_LEFT)] = -1.0f;

    for (int tick = 0; tick < 6; ++tick)
        model.tick (readings);

    EXPECT_EQ (model.getValue (input (MOMENTARY)), -60.0f) << "a NaN reading counts as -60";
    EXPECT_EQ (model.getValue (input (LOUDNESS_RANGE)), 0.0f);
    EXPECT_EQ (model.getValue (input (TRUE_PEAK_LEFT)), -100.0f);
    EXPECT_FLOAT_EQ (model.getValue (output (MOMENTARY)), -23.0f);
    EXPECT_FLOAT_EQ (model.getValue (output (TRUE_PEAK_LEFT)), -1.0f);
    // The difference is output minus input: -23 - -60 = 37.
    EXPECT_FLOAT_EQ (model.getDelta (MOMENTARY), 37.0f);

    model.reset();
    for (int i = 0; i < NUM_VALUES; ++i)
        EXPECT_EQ (model.getValue (i), expectedStart[i]) << i;
    // These readings equal the ones before the reset, so a ramp that had kept its old target would
    // see nothing new and not glide. The first step is 37 / 6, to about -53.8.
    model.tick (readings); // glides again from the resting value
    EXPECT_FLOAT_EQ (model.getValue (output (MOMENTARY)), -60.0f + 37.0f / 6.0f);
}

TEST (LoudnessDisplayModel, ATruePeakRisesAtOnceHoldsThenGlidesDownWhileTheLoudnessGlides)
{
    // However many ticks a callback stands for, the hold and the glides count the same ticks.
    for (const int ticksPerCallback : { 1, 3, 8 })
    {
        SCOPED_TRACE (ticksPerCallback);
        LoudnessDisplayModel model;
        const auto peak = output (TRUE_PEAK_RIGHT);

        std::array<float, NUM_VALUES> readings {};
        readings.fill (-100.0f);
        readings[peak] = -3.0f;
        readings[input (MOMENTARY)] = -24.0f;
        // The peak shows -3 after this single tick, while the loudness has covered a sixth of its
        // 36 dB and stands at -54.
        model.tick (readings); // one tick of the peak, as a click gives
        EXPECT_EQ (model.getValue (peak), -3.0f);
        EXPECT_FLOAT_EQ (model.getValue (input (MOMENTARY)), -60.0f + 36.0f / 6.0f) << "loudness still glides";

        // Gone from the readings, it stays up for at least the hold time, whatever the callbacks'
        // grouping, and then glides down in six ticks, as any value does.
        readings[peak] = -100.0f;
        constexpr int HOLD = LoudnessDisplayModel::PEAK_HOLD_TICKS;
        // The hold is counted in whole ticks, which together must last no less than the time asked
        // for.
        EXPECT_GE (HOLD * LoudnessDisplayModel::TICK_MS, LoudnessDisplayModel::PEAK_HOLD_MS);
        for (int ticks = 0; ticks < HOLD;)
        {
            // The last group is cut short so that the loop ends exactly on the final held tick,
            // also where the hold is no multiple of the group size.
            const int n = std::min (ticksPerCallback, HOLD - ticks);
            model.tick (readings, n);
            ticks += n;
            ASSERT_EQ (model.getValue (peak), -3.0f) << ticks << " ticks after the click's";
        }
        // The first tick after the hold covers a sixth of the 97 dB from -3 down to -100, reaching
        // about -19.2.
        model.tick (readings);
        EXPECT_FLOAT_EQ (model.getValue (peak), -3.0f - 97.0f / 6.0f);

        // A higher reading during the glide stops it at once.
        readings[peak] = -12.0f;
        model.tick (readings);
        EXPECT_EQ (model.getValue (peak), -12.0f);
        readings[peak] = -100.0f;
        // One call spans the whole hold and all six glide steps, so a tick count must pass from
        // holding to gliding midway and land exactly on -100.
        model.tick (readings, LoudnessDisplayModel::PEAK_HOLD_TICKS + 6);
        EXPECT_EQ (model.getValue (peak), -100.0f);
    }
}

TEST (LoudnessDisplayModel, NoValuesShowDashesOncePastMinus99ButTheirDifferenceShowsZero)
{
    LoudnessDisplayModel model;
    Values published;
    // Here a missing value is a target of -100, unlike a NaN loudness reading, which stays at -60.
    // The 40 dB take six steps of 6.67, and only the last passes -99.
    setAllToNone (published);

    std::vector<juce::String> inputTexts;
    for (int tick = 0; tick < 6; ++tick)
    {
        model.tick (published);
        inputTexts.push_back (LoudnessQuadValueSection::valueText (model.getValue (input (MOMENTARY))));
    }

    EXPECT_EQ (inputTexts, (std::vector<juce::String> { "-66.7", "-73.3", "-80.0", "-86.7", "-93.3", "---" }));
    // Input and output glide alike, so their difference is zero even when both show dashes.
    EXPECT_EQ (LoudnessQuadValueSection::valueText (model.getDelta (MOMENTARY)), "0.0");
}

TEST (LoudnessQuadValueSection, ValueTexts)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // The limit for dashes applies to the value before rounding: -98.96 is above -99 and still
    // prints as -99.0, while -99 itself gives dashes.
    const Case cases[] = { { -99.0f, "---" },         { -100.0f, "---" },
                           { std::nanf (""), "---" }, { -98.96f, "-99.0" },
                           { 0.0f, "0.0" },           { -23.04f, "-23.0" },
                           { 7.25f, "7.3" },          { std::numeric_limits<float>::infinity(), "---" } };
    for (const auto& c : cases)
        EXPECT_EQ (LoudnessQuadValueSection::valueText (c.value), c.text) << c.value;
}
} // namespace LoudnessDisplayModelTests
