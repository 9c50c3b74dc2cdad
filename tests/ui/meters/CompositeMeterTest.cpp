/*
 * Checks how a meter bar moves, where it is drawn and what its numbers say, through static
 * functions of the meter class that need no window. The ballistics tests call stepLayer repeatedly
 * on one layer state, so each expectation depends on the steps before it. The geometry and text
 * tests instead run tables of independent cases. Several tests share the rule that a non-finite
 * level counts as the bottom of the scale.
 */
#include "ui/meters/CompositeMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Meter = Gui::CompositeMeter;
// The level scale spans 106 dB, so 0 dB sits at 100 / 106 = 94.3 % of it.
constexpr float LEVEL_MIN = -100.0f, LEVEL_MAX = 6.0f;

TEST (CompositeMeterBallistics, AttackReleaseAndPeakDecayFollowTheirTimeConstants)
{
    Meter::MeterLayerState layer (LEVEL_MIN);

    // From -100 towards -10 there are 90 dB to cover; the 3.6 % left after one step is about 3.2
    // dB, which gives -13.21.
    Meter::stepLayer (layer, -10.0f, LEVEL_MIN);
    EXPECT_NEAR (layer.displayLevel, -13.21f, 0.01f) << "5 ms attack: 96.4 % of the way in one step";
    EXPECT_EQ (layer.peakLevel, layer.displayLevel) << "the peak follows a rise at once";

    // Twenty more attack steps shrink the remainder to nothing, so the release below starts from a
    // known -10.
    for (int i = 0; i < 20; ++i)
        Meter::stepLayer (layer, -10.0f, LEVEL_MIN);
    ASSERT_NEAR (layer.displayLevel, -10.0f, 1.0e-3f);

    // Falling back: about 8 % of the remaining distance per step for the bar, 4.3 % of the
    // distance to the bar for the peak follower.
    const float peakBefore = layer.peakLevel;
    // The bar moves first and the peak then follows the bar's new position, not the input: the bar
    // falls 7.2 dB to about -17.2, the peak only 0.31 dB to about -10.31.
    Meter::stepLayer (layer, -100.0f, LEVEL_MIN);
    EXPECT_NEAR (layer.displayLevel, -10.0f - 0.07996f * 90.0f, 1.0e-3f);
    EXPECT_NEAR (layer.peakLevel, peakBefore + 0.04291f * (layer.displayLevel - peakBefore), 1.0e-3f);

    // An exponential fall keeps the same fraction of the remaining distance at each step, here 92
    // %, however far the bar still has to go.
    const float distance = layer.displayLevel - -100.0f;
    Meter::stepLayer (layer, -100.0f, LEVEL_MIN);
    EXPECT_NEAR ((layer.displayLevel - -100.0f) / distance, 1.0f - 0.07996f, 1.0e-4f);
}

TEST (CompositeMeterBallistics, TheHeldNumberChangesOnEveryFifthStepOnly)
{
    Meter::MeterLayerState layer (LEVEL_MIN);
    std::vector<int> changes;
    float held = layer.heldPeak;

    for (int step = 1; step <= 15; ++step)
    {
        // The input rises by 1 dB each step, so the peak differs every time and an unchanged held
        // number can only mean that it was not refreshed.
        Meter::stepLayer (layer, -20.0f + (float) step, LEVEL_MIN);
        if (layer.heldPeak != held)
            changes.push_back (step);
        held = layer.heldPeak;
    }

    EXPECT_EQ (changes, (std::vector<int> { 5, 10, 15 }));
    // Holds because the loop ends on a refresh step, the fifteenth; between refreshes the two may
    // differ.
    EXPECT_EQ (layer.heldPeak, layer.peakLevel);
}

TEST (CompositeMeterBallistics, ALayerThatRisesAtOnceTakesAPeakInOneStepAndFallsAtTheUsualRates)
{
    Meter::MeterLayerState layer (LEVEL_MIN);
    layer.risesAtOnce = true;
    Meter::stepLayer (layer, -20.0f, LEVEL_MIN); // the held number's count is now off its refresh

    // This is only the second step since the start, so the refresh count cannot explain a new held
    // number; the rise itself must set it.
    Meter::stepLayer (layer, -3.0f, LEVEL_MIN);
    EXPECT_EQ (layer.displayLevel, -3.0f);
    EXPECT_EQ (layer.peakLevel, -3.0f);
    EXPECT_EQ (layer.heldPeak, -3.0f) << "the number too, not at its next fifth step";

    Meter::stepLayer (layer, -100.0f, LEVEL_MIN);
    EXPECT_NEAR (layer.displayLevel, -3.0f - 0.07996f * 97.0f, 1.0e-3f);
    EXPECT_NEAR (layer.peakLevel, -3.0f + 0.04291f * (layer.displayLevel + 3.0f), 1.0e-3f);
    EXPECT_EQ (layer.heldPeak, -3.0f) << "a falling number still waits for its fifth step";
}

TEST (CompositeMeterBallistics, ANonFiniteValueNeverFreezesTheBar)
{
    const float inf = std::numeric_limits<float>::infinity();

    for (const float bad : { std::nanf (""), inf, -inf })
    {
        Meter::MeterLayerState layer (LEVEL_MIN);
        Meter::stepLayer (layer, -10.0f, LEVEL_MIN);
        // Starting from about -13.21, the bar falls towards -100 to about -20.2. Positive infinity
        // does the same and does not count as a loud signal.
        Meter::stepLayer (layer, bad, LEVEL_MIN); // read as the scale's floor
        EXPECT_TRUE (std::isfinite (layer.displayLevel)) << bad;
        EXPECT_LT (layer.displayLevel, -13.0f) << bad;

        // A state that became non-finite anyway starts again from the floor.
        layer.displayLevel = layer.peakLevel = layer.heldPeak = bad;
        // Smoothing from NaN would give NaN for good, so the state has to be replaced before the
        // step; landing on -13.21 again shows that the attack began at -100.
        Meter::stepLayer (layer, -10.0f, LEVEL_MIN);
        EXPECT_NEAR (layer.displayLevel, -13.21f, 0.01f) << bad;
        EXPECT_TRUE (std::isfinite (layer.peakLevel) && std::isfinite (layer.heldPeak)) << bad;
    }
}

TEST (CompositeMeterGeometry, BarsTable)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> area;
        float level;
        bool horizontal, reduction;
        // An empty rectangle here also demands a position of 0, 0, since all four values are
        // compared.
        juce::Rectangle<float> expectedBar;
    };
    const float innerReduction = 196.0f * (1.0f - 0.042f);
    // Bars keep a 2 px margin, but their length is the level's share of the full side, capped at
    // the inner one. For -47 dB that is 53 / 106 of 200 px, so 100 px starting at x = 12. A
    // reduction of 5 dB is 5 / 20 of 200 px, so 50 px ending at 189.77, where the empty 4.2 %
    // begins. A 4 px wide area has no width left inside its margins.
    const Case cases[] = {
        { "+6 dB asks for 200 px, capped at the inner height",
          { 0, 0, 48, 200 },
          6.0f,
          false,
          false,
          { 2.0f, 2.0f, 44.0f, 196.0f } },
        { "0 dB is 94.3 % of the full height",
          { 0, 0, 48, 200 },
          0.0f,
          false,
          false,
          { 2.0f, 198.0f - 188.679f, 44.0f, 188.679f } },
        { "level bars grow from the left", { 10, 5, 200, 20 }, -47.0f, true, false, { 12.0f, 7.0f, 100.0f, 16.0f } },
        { "above the scale is clamped", { 0, 0, 48, 200 }, 40.0f, false, false, { 2.0f, 2.0f, 44.0f, 196.0f } },
        { "NaN is drawn at the floor: nothing", { 0, 0, 48, 200 }, std::nanf (""), false, false, {} },
        { "no reduction, no bar", { 0, 0, 48, 200 }, 0.0f, false, true, {} },
        { "20 dB fills all but the empty 4.2 % at the top",
          { 0, 0, 48, 200 },
          20.0f,
          false,
          true,
          { 2.0f, 2.0f + 196.0f * 0.042f, 44.0f, innerReduction } },
        { "reduction bars grow from the right",
          { 0, 0, 200, 20 },
          5.0f,
          true,
          true,
          { 2.0f + 196.0f * (1.0f - 0.042f) - 50.0f, 2.0f, 50.0f, 16.0f } },
        { "an area too thin draws nothing", { 0, 0, 4, 200 }, 0.0f, false, false, {} },
    };

    for (const auto& c : cases)
    {
        const float minDb = c.reduction ? 0.0f : LEVEL_MIN, maxDb = c.reduction ? 20.0f : LEVEL_MAX;
        const auto bar = Meter::barGeometry (c.area, c.level, minDb, maxDb, c.horizontal, c.reduction).bar;
        EXPECT_NEAR (bar.getX(), c.expectedBar.getX(), 0.01f) << c.name;
        EXPECT_NEAR (bar.getY(), c.expectedBar.getY(), 0.01f) << c.name;
        EXPECT_NEAR (bar.getWidth(), c.expectedBar.getWidth(), 0.01f) << c.name;
        EXPECT_NEAR (bar.getHeight(), c.expectedBar.getHeight(), 0.01f) << c.name;
    }
}

TEST (CompositeMeterText, ReadoutsAndHeldNumbers)
{
    using Colour = Meter::TextColour;
    struct Readout
    {
        float value;
        bool noPositiveHighlight;
        const char* text;
        Colour colour;
    };
    // Up to and including -99 the text is -inf. Halves round away from zero, and -0.4 gives 0
    // without a minus sign. The flag affects the colour alone: with it set, -3 keeps its text but
    // turns transparent.
    const Readout readouts[] = {
        { -99.5f, false, "-inf", Colour::transparent }, { -99.0f, false, "-inf", Colour::transparent },
        { -0.4f, false, "0", Colour::primary },         { -12.5f, false, "-13", Colour::primary },
        { 12.5f, false, "13", Colour::primary },        { -3.0f, true, "-3", Colour::transparent },
        { 0.5f, true, "1", Colour::primary },           { std::nanf (""), false, "-inf", Colour::transparent },
    };
    for (const auto& r : readouts)
    {
        EXPECT_EQ (Meter::readoutText (r.value), r.text) << r.value;
        EXPECT_EQ (Meter::readoutColour (r.value, r.noPositiveHighlight), r.colour) << r.value;
    }

    struct Held
    {
        float display, held;
        bool reduction, noPositiveHighlight;
        Colour colour;
    };
    // For levels, the bar's own value decides whether the number is hidden, so a NaN display hides
    // it while a NaN held value does not. For reduction a held 0 hides it even with the bar at 3.
    // A held 0.01 is still too small for the positive colour.
    const Held helds[] = {
        { -3.0f, 0.5f, false, false, Colour::positive },
        { -3.0f, 0.5f, false, true, Colour::primary },
        { -3.0f, 0.01f, false, false, Colour::primary },
        { -99.0f, -99.0f, false, false, Colour::hidden },
        { 3.0f, 0.0f, true, true, Colour::hidden },
        { 3.0f, 2.0f, true, true, Colour::primary },
        { std::nanf (""), 1.0f, false, false, Colour::hidden },
        { -3.0f, std::nanf (""), false, false, Colour::primary },
    };
    for (const auto& h : helds)
        EXPECT_EQ (Meter::heldNumberColour (h.display, h.held, h.reduction, h.noPositiveHighlight), h.colour)
            << h.display << " " << h.held;

    EXPECT_EQ (Meter::heldNumberText (-6.04f), "-6.0");
    // Rounding to one decimal must not leave a minus sign in front of zero.
    EXPECT_EQ (Meter::heldNumberText (-0.04f), "0.0");
    EXPECT_EQ (Meter::heldNumberText (0.5f), "0.5");
}
} // namespace
