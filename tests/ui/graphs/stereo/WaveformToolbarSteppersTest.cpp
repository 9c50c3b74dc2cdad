/*
 * Tests the two tick-driven helpers of the waveform toolbar: the auto-repeat of its step buttons
 * and its fade. Neither is given a clock; time passes only through calls to tick() and step(), so
 * the tests count calls and stay exact. Button changes must reach the repeat before the ticks that
 * depend on them.
 */
#include "ui/graphs/stereo/WaveformStepRepeat.h"
#include "ui/graphs/stereo/WaveformToolbarFade.h"

#include <gtest/gtest.h>

namespace
{
using Step = WaveformStepRepeat::Step;

// Ticks the repeat and counts the steps it gives, checking the direction of each. With Step::none
// as the expected value, any step at all is a failure.
int stepsWhileHeld (WaveformStepRepeat& repeat, int ticks, Step expected)
{
    int steps = 0;
    for (int i = 0; i < ticks; ++i)
    {
        const auto step = repeat.tick();
        if (step != Step::none)
        {
            EXPECT_EQ (step, expected);
            ++steps;
        }
    }
    return steps;
}

// The press gives one step, tick 18 the second, and the 44 ticks left give 44 / 3 = 14 more: 1 + 1
// + 14 = 16.
TEST (WaveformStepRepeat, HoldingForASecondSteps16Times)
{
    WaveformStepRepeat repeat;
    EXPECT_EQ (repeat.buttonStateChanged (false, true), Step::back); // the press steps at once
    EXPECT_EQ (repeat.buttonStateChanged (false, true), Step::none); // a repeated "down" does not

    // 62 ticks of 16 ms: one step after 18 ticks, then one every 3.
    EXPECT_EQ (1 + stepsWhileHeld (repeat, 62, Step::back), 16);

    EXPECT_EQ (repeat.buttonStateChanged (false, false), Step::none);
    EXPECT_FALSE (repeat.isRepeating());
    EXPECT_EQ (stepsWhileHeld (repeat, 100, Step::none), 0);
}

TEST (WaveformStepRepeat, AQuickClickStepsOnce)
{
    WaveformStepRepeat repeat;
    EXPECT_EQ (repeat.buttonStateChanged (true, true), Step::forward);
    repeat.buttonStateChanged (true, false);
    EXPECT_EQ (stepsWhileHeld (repeat, 100, Step::none), 0);

    // A release of the other button does not end this one's repeat.
    repeat.buttonStateChanged (true, true);
    repeat.buttonStateChanged (false, false);
    EXPECT_TRUE (repeat.isRepeatingForward());
}

TEST (WaveformStepRepeat, DisablingForwardEndsAForwardRepeatOnly)
{
    WaveformStepRepeat repeat;
    repeat.buttonStateChanged (false, true);
    repeat.forwardDisabled();
    EXPECT_TRUE (repeat.isRepeating());

    repeat.buttonStateChanged (false, false);
    repeat.buttonStateChanged (true, true);
    // Exactly 18 ticks reach the first repeated step and no further, so the repeat is known to be
    // running when forward is disabled.
    EXPECT_EQ (stepsWhileHeld (repeat, 18, Step::forward), 1);
    repeat.forwardDisabled();
    EXPECT_FALSE (repeat.isRepeating());
    EXPECT_FALSE (repeat.isHolding (true));
    EXPECT_EQ (stepsWhileHeld (repeat, 100, Step::none), 0);

    // A disabled button that is held reads as released.
    EXPECT_EQ (repeat.buttonStateChanged (true, false), Step::none);
}

TEST (WaveformToolbarFade, FadesOutInNineStepsAndLetsClicksThroughWhenFaint)
{
    WaveformToolbarFade fade;
    EXPECT_TRUE (fade.isSettled());
    EXPECT_FALSE (fade.setTarget (1.0005f)); // already aimed there

    ASSERT_TRUE (fade.setTarget (0.0f));
    int steps = 0;
    bool clickableSeen = true;
    // step() returns true for each step that moved the alpha, the last one included. At 0.12 a
    // step, eight steps leave 0.04 and the ninth lands exactly on 0. Once clicks have been
    // refused, they must not be accepted again on the way down.
    while (fade.step())
    {
        ++steps;
        if (! fade.acceptsClicks())
            clickableSeen = false;
        else
            EXPECT_TRUE (clickableSeen) << "clicks return while fading out";
    }

    EXPECT_EQ (steps, 9);
    EXPECT_EQ (fade.getCurrentAlpha(), 0.0f);
    EXPECT_FALSE (fade.acceptsClicks());

    // Fading in takes clicks from the third step (0.36).
    fade.setTarget (1.0f);
    // Two steps reach 0.24, which is still too faint; the limit for clicks lies between that and
    // 0.36.
    for (int i = 0; i < 2; ++i)
        fade.step();
    EXPECT_FALSE (fade.acceptsClicks());
    fade.step();
    EXPECT_TRUE (fade.acceptsClicks());

    // 0.5 × 255 = 127.5 rounds up to 128, and values outside 0 … 1 are clamped before they could
    // wrap in a byte.
    const std::pair<float, int> bytes[] { { 0.0f, 0 }, { 0.5f, 128 }, { 1.0f, 255 }, { 1.2f, 255 }, { -0.1f, 0 } };
    for (const auto& [alpha, byte] : bytes)
        EXPECT_EQ (WaveformToolbarFade::toByte (alpha), byte) << alpha;
}
} // namespace
