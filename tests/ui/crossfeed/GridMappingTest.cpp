/*
 * Checks the functions that turn frequencies and values into plot positions, choose grid steps,
 * and snap, zoom and pan the value range. They keep no state, so each case is a plain call with
 * numbers, mostly on one 330 by 146 plot. Much of the weight is on odd input: non-finite values,
 * empty or reversed ranges, zero sizes and spans too large for a float.
 */
#include "ui/crossfeed/GridMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace GridMappingTests
{
using namespace GridMapping;

namespace
{
const juce::Rectangle<float> PLOT { 50.0f, 24.0f, 330.0f, 146.0f };

// Gives the position as a share of the plot's width, from 0 at the left edge to 1 at the right, so
// the expected numbers don't depend on the plot's size.
float fraction (float hz, float warp)
{
    return (frequencyToX (hz, PLOT, 0.0f, 20000.0f, warp) - PLOT.getX()) / PLOT.getWidth();
}
} // namespace

TEST (GridMapping, PlotInsideTheMargins)
{
    // The margins are left 50, top 24, right 20 and bottom 30: 400 - 50 - 20 = 330 and 200 - 24 -
    // 30 = 146.
    EXPECT_EQ (plotBounds (400, 200, 50, 24, 20, 30), PLOT);
    // Margins larger than the component leave an empty plot at its edge, never a negative one.
    EXPECT_EQ (plotBounds (30, 10, 50, 24, 20, 30), juce::Rectangle<float> (30, 10, 0, 0));
}

TEST (GridMapping, FrequencyToXWithWarp)
{
    const float inf = std::numeric_limits<float>::infinity();
    // The minimum passed in is 0 Hz, yet 20 Hz and everything below it land on the left edge.
    // Infinity goes there too, while a finite 40000 Hz stops at the right edge. A warp of 1 moves
    // 1000 Hz left from 0.35 to 0.05, and -1 moves it right to 0.69.
    struct Case
    {
        float hz, warp, expected;
    } cases[] = {
        { 1000, 0, 0.35f }, { 20, 0, 0.0f },      { 0, 0, 0.0f },      { -5, 0, 0.0f },        { inf, 0, 0.0f },
        { NAN, 0, 0.0f },   { 20000, 0, 1.0f },   { 40000, 0, 1.0f },  { 632.5f, 0, 0.2957f }, { 5000, 0, 0.6681f },
        { 1000, 1, 0.05f }, { 5000, 1, 0.4596f }, { 1000, -1, 0.69f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (fraction (c.hz, c.warp), c.expected, 1.0e-3f) << c.hz << " Hz, warp " << c.warp;

    EXPECT_EQ (frequencyToX (1000.0f, PLOT.withWidth (0.0f), 0.0f, 20000.0f, 0.0f), PLOT.getX());

    // Monotone across the band for every warp.
    for (const float warp : { -1.0f, 0.0f, 1.0f })
        for (float hz = 20.0f; hz < 20000.0f; hz *= 1.1f)
            ASSERT_LE (fraction (hz, warp), fraction (hz * 1.1f, warp)) << hz << " Hz, warp " << warp;
}

TEST (GridMapping, SmoothLogWarpPassesItsKnots)
{
    EXPECT_NEAR (smoothLogWarp (0.0, 0.4, 0.35), 0.0, 1.0e-12);
    // The second argument is the input of the middle knot and the third its output, so 0.4 has to
    // come out as 0.35.
    EXPECT_NEAR (smoothLogWarp (0.4, 0.4, 0.35), 0.35, 1.0e-12);
    EXPECT_NEAR (smoothLogWarp (1.0, 0.4, 0.35), 1.0, 1.0e-12);
    // A knot at either end of the range leaves no room for a curve on one side, and the input
    // comes back unchanged.
    EXPECT_EQ (smoothLogWarp (0.3, 0.0, 0.5), 0.3);
    EXPECT_EQ (smoothLogWarp (0.3, 1.0, 0.5), 0.3);
}

TEST (GridMapping, ValueToY)
{
    // Screen y grows downwards, so the lowest value sits on the plot's bottom edge.
    EXPECT_FLOAT_EQ (valueToY (-2.0f, PLOT, -2.0f, 10.0f), PLOT.getBottom());
    EXPECT_FLOAT_EQ (valueToY (10.0f, PLOT, -2.0f, 10.0f), PLOT.getY());
    EXPECT_FLOAT_EQ (valueToY (4.0f, PLOT, -2.0f, 10.0f), PLOT.getCentreY());
}

TEST (GridMapping, GridStepFollowsSpanAndHeight)
{
    // A span of 12 on 146 px gives steps of 2, six intervals of about 24 px. A span or height of
    // zero falls back to 2, and a huge span still gets 50.
    struct Case
    {
        float span;
        bool fine;
        float height, expected;
    } cases[] = {
        { 12, false, 146, 2 },  { 12, true, 146, 2 },       { 3, true, 146, 0.5f }, { 100, false, 146, 20 },
        { 150, false, 20, 50 }, { 8, true, 146, 1 },        { 60, false, 146, 10 }, { 0, false, 146, 2 },
        { 12, false, 0, 2 },    { 1.0e9f, false, 146, 50 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (chooseDbGridStep (c.span, c.fine, c.height), c.expected)
            << "span " << c.span << " fine " << c.fine << " height " << c.height;
}

TEST (GridMapping, RangeSnapsOutwardsUnlessFine)
{
    // Without the fine flag -3.3..7.1 grows to the lines at -4 and 8. With it the ends stay put,
    // but an empty or reversed range is replaced by one unit above its low end: 5..1 becomes 5..6.
    struct Case
    {
        float lo, hi;
        bool fine;
        float min, max, step;
    } cases[] = {
        { -3.3f, 7.1f, false, -4, 8, 2 }, { -3.3f, 7.1f, true, -3.3f, 7.1f, 2 },
        { -5, 2, false, -6, 2, 2 },       { -4, 2.5f, false, -4, 4, 2 },
        { 3, 3, true, 3, 4, 0.5f },       { 5, 1, true, 5, 6, 0.5f },
    };
    for (const auto& c : cases)
    {
        // The step passed in is 2 each time, so the 0.5 in the last two rows shows that it is
        // chosen anew from the range.
        const auto r = snapRange (c.lo, c.hi, c.fine, 146.0f, true, 2.0f);
        ASSERT_TRUE (r.has_value());
        EXPECT_FLOAT_EQ (r->minimum, c.min) << c.lo << ".." << c.hi;
        EXPECT_FLOAT_EQ (r->maximum, c.max) << c.lo << ".." << c.hi;
        EXPECT_FLOAT_EQ (r->step, c.step) << c.lo << ".." << c.hi;
    }

    EXPECT_FALSE (snapRange (NAN, 1.0f, false, 146.0f, true, 2.0f).has_value());
    EXPECT_FALSE (snapRange (0.0f, std::numeric_limits<float>::infinity(), false, 146.0f, true, 2.0f).has_value());

    // Another unit keeps its range and step as given.
    const auto plain = snapRange (-3.3f, 7.1f, false, 146.0f, false, 0.25f);
    ASSERT_TRUE (plain.has_value());
    EXPECT_FLOAT_EQ (plain->minimum, -3.3f);
    EXPECT_FLOAT_EQ (plain->step, 0.25f);
}

TEST (GridMapping, ZoomAndPan)
{
    const auto zoomed = zoomRange (-2.0f, 10.0f, 1.0f, 146.0f);
    ASSERT_TRUE (zoomed.has_value());
    // One wheel unit scales the span by about 0.905, from 12 to 10.86, around the fixed middle at
    // 4.
    EXPECT_NEAR (zoomed->maximum - zoomed->minimum, 10.86f, 0.01f);
    EXPECT_NEAR ((zoomed->maximum + zoomed->minimum) / 2.0f, 4.0f, 1.0e-4f);

    const auto tight = zoomRange (0.0f, 5.0f, 100.0f, 146.0f);
    // The span is held between 4 and 200, however hard the wheel is turned.
    EXPECT_FLOAT_EQ (tight->maximum - tight->minimum, 4.0f);
    const auto wide = zoomRange (0.0f, 150.0f, -100.0f, 146.0f);
    EXPECT_FLOAT_EQ (wide->maximum - wide->minimum, 200.0f);

    // Dragging down by the plot's height shows one span higher.
    const auto panned = panRange (-2.0f, 10.0f, 146.0f, 146.0f);
    ASSERT_TRUE (panned.has_value());
    EXPECT_FLOAT_EQ (panned->minimum, 10.0f);
    EXPECT_FLOAT_EQ (panned->maximum, 22.0f);
    // With no height, pixels can't be converted to values. In the next case the span of 6e38 is
    // beyond the largest float, about 3.4e38. Both give no range.
    EXPECT_FALSE (panRange (-2.0f, 10.0f, 10.0f, 0.0f).has_value());
    EXPECT_FALSE (panRange (-3.0e38f, 3.0e38f, 146.0f, 146.0f).has_value());
}

TEST (GridMapping, ValueLinesAreCountedNotAccumulated)
{
    // Both ends count: 12 / 2 = 6 intervals make 7 lines. A zero step or a reversed range gives
    // none.
    EXPECT_EQ (valueLineCount (-2.0f, 10.0f, 2.0f), 7);
    EXPECT_EQ (valueLineCount (-2.0f, 10.0f, 0.0f), 0);
    EXPECT_EQ (valueLineCount (10.0f, -2.0f, 2.0f), 0);
    // At this magnitude adding the step to a float changes nothing: the count still ends.
    EXPECT_EQ (valueLineCount (1.0e9f, 2.0e9f, 50.0f), MAX_VALUE_LINES);
}

TEST (GridMapping, LabelTexts)
{
    const std::pair<float, const char*> frequencies[] = { { 0, "0" },     { 50, "50" },     { 500, "500" },
                                                          { 1000, "1k" }, { 2500, "2.5k" }, { 20000, "20k" } };
    for (const auto& [hz, text] : frequencies)
        EXPECT_EQ (frequencyLabel (hz), text);

    EXPECT_EQ (valueLabel (-2.0f, 2.0f, "dB"), "-2 dB");
    // At step 2 the label has no decimals, and -0.5 has to read as 0 without a minus sign.
    EXPECT_EQ (valueLabel (-0.5f, 2.0f, "dB"), "0 dB");
    EXPECT_EQ (valueLabel (0.5f, 0.5f, "dB"), "0.5 dB");
}
} // namespace GridMappingTests
