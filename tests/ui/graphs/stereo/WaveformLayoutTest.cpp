/*
 * Pins the waveform view's geometry to exact numbers: control rectangles per width, the decibel
 * axis, and the place and opacity of the peak callouts. Everything tested is a static function of
 * its arguments, so the tests share no state and can run in any order. The callout test takes its
 * expected height from levelToY, which the axis test checks against plain numbers.
 */
#include "ui/graphs/stereo/WaveformLayout.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

TEST (WaveformLayout, ControlsFollowTheWidth)
{
    struct Case
    {
        int width;
        Rect input, output, gain, power, toolbar;
    };

    // The power button stays 40 px and the toolbar 202 px left of the right edge. The toggles need
    // 46 + 6 + 54 + 6 + 50 = 162 px, exactly the room between x 73 and the power button at width
    // 275; narrower views keep them at 73.
    const Case cases[] {
        { 267, { 73, 5, 46, 30 }, { 125, 5, 54, 30 }, { 185, 5, 50, 30 }, { 227, 5, 30, 30 }, { 65, 40, 192, 38 } },
        { 275, { 73, 5, 46, 30 }, { 125, 5, 54, 30 }, { 185, 5, 50, 30 }, { 235, 5, 30, 30 }, { 73, 40, 192, 38 } },
        { 400, { 135, 5, 46, 30 }, { 187, 5, 54, 30 }, { 247, 5, 50, 30 }, { 360, 5, 30, 30 }, { 198, 40, 192, 38 } },
        { 268, { 73, 5, 46, 30 }, { 125, 5, 54, 30 }, { 185, 5, 50, 30 }, { 228, 5, 30, 30 }, { 66, 40, 192, 38 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto layout = WaveformLayout::forSize (c.width, 300);
        EXPECT_EQ (layout.axisZone, Rect (0, 0, 65, 300));
        EXPECT_EQ (layout.inputButton, c.input);
        EXPECT_EQ (layout.outputButton, c.output);
        EXPECT_EQ (layout.gainReductionButton, c.gain);
        EXPECT_EQ (layout.powerButton, c.power);
        EXPECT_EQ (layout.toolbar, c.toolbar);
    }

    // A missing toggle leaves no gap.
    const auto noInput = WaveformLayout::forSize (400, 300, false, true, true);
    // The remaining toggles keep the start of the full group, 135, instead of being centred anew;
    // gain reduction moves left by 46 + 6 px, from 247 to 195.
    EXPECT_EQ (noInput.outputButton, Rect (135, 5, 54, 30));
    EXPECT_EQ (noInput.gainReductionButton, Rect (195, 5, 50, 30));
}

TEST (WaveformLayout, TheAxisRunsFromPlusTwoToTheFloorInTwoDecibelSteps)
{
    struct Case
    {
        float floor;
        size_t labels;
        int last;
    };

    // A floor between two steps ends at the last step above it: -17.5 leaves 19.5 dB, nine whole
    // steps below +2, so ten labels down to -16.
    for (const auto& c : { Case { -16.0f, 10, -16 }, Case { -18.0f, 11, -18 }, Case { -60.0f, 32, -60 },
                           Case { -8.0f, 6, -8 }, Case { -17.5f, 10, -16 } })
    {
        SCOPED_TRACE (c.floor);
        const auto levels = WaveformLayout::gridLevels (c.floor);
        ASSERT_EQ (levels.size(), c.labels);
        EXPECT_EQ (levels.front(), 2);
        EXPECT_EQ (levels.back(), c.last);
    }

    // 300 px high: the plot is 230 px from y 40; +2 dB at its top, the floor at its bottom.
    EXPECT_FLOAT_EQ (WaveformLayout::levelToY (2.0f, 230.0f, -16.0f), 40.0f);
    EXPECT_FLOAT_EQ (WaveformLayout::levelToY (-16.0f, 230.0f, -16.0f), 270.0f);
    EXPECT_FLOAT_EQ (WaveformLayout::levelToY (-6.0f, 230.0f, -16.0f), 40.0f + 230.0f * 8.0f / 18.0f);
    // Levels below the floor are not clamped: -30 dB lands near y 449, under the plot's bottom at
    // 270.
    EXPECT_FLOAT_EQ (WaveformLayout::levelToY (-30.0f, 230.0f, -16.0f), 40.0f + 230.0f * 32.0f / 18.0f);

    // The margins take 75 px of width and 70 px of height, and a plot needs more than that in both
    // directions.
    EXPECT_TRUE (WaveformLayout::hasPlot (76.0f, 71.0f));
    EXPECT_FALSE (WaveformLayout::hasPlot (75.0f, 300.0f));
    EXPECT_FALSE (WaveformLayout::hasPlot (300.0f, 70.0f));
}

TEST (WaveformLayout, CalloutsScrollLeftAndFadeInTheLeftmostTenPercent)
{
    // 400 x 300: the plot spans x 65 … 390 (325 px) over 5 s.
    struct Case
    {
        double age;
        float x, opacity;
    };

    // A second is 325 / 5 = 65 px, so age 1 sits at 390 - 65 = 325. The fade starts at 90 % of the
    // span and is complete at 95 %: 4.625 s is halfway, hence 0.5. Older callouts keep moving left
    // without a clamp.
    for (const auto& c : { Case { 0.0, 390.0f, 1.0f }, Case { 1.0, 325.0f, 1.0f }, Case { 4.5, 97.5f, 1.0f },
                           Case { 4.625, 89.375f, 0.5f }, Case { 4.75, 81.25f, 0.0f }, Case { 5.5, 32.5f, 0.0f } })
    {
        SCOPED_TRACE (c.age);
        const auto place = WaveformLayout::placeCallout (c.age, -6.0f, 400.0f, 300.0f, 5.0, -16.0f);
        EXPECT_NEAR (place.x, c.x, 1.0e-3f);
        EXPECT_NEAR (place.opacity, c.opacity, 1.0e-3f);
        EXPECT_FLOAT_EQ (place.y, WaveformLayout::levelToY (-6.0f, 230.0f, -16.0f));
    }
}
} // namespace
