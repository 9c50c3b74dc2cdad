/*
 * Checks the top bar's layout arithmetic without building any component: literal bar sizes, text
 * widths and flags go into TopBarLayout::compute and the returned rectangles are compared with
 * hand-worked ones. The main test is a table whose rows pass through one shared checker, which
 * treats an empty expected rectangle as a hidden widget. The separate tests cover what that table
 * has no column for: the logo, its height threshold, and sizes too small to hold the row. No state
 * is kept between calls, so rows can be added or reordered freely.
 */
#include "ui/editor/TopBarLayout.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

// Width over height, about 4.78. A 24-px-high logo is therefore about 114.6 px wide, which the
// layout reports as 114.
constexpr float LOGO_ASPECT = 1189.0f / 249.0f;

// One table row. The logo has no expected value here; it only shows through the title's start, as
// in the first row, where the logo ends at 124 and the title begins 5 px later at 129.
struct TopBarCase
{
    const char* name;
    TopBarLayout::Input in;
    // Expected; an empty rectangle means "hidden".
    R pill, bypass, mute, audio, title;
    // Compared only when the title is expected to be visible, so hidden rows leave it at 0.
    float titleFont = 0.0f;
};

// Uses only non-fatal checks, so one wrong rectangle doesn't hide the others in the row. Bounds
// are compared only for visible widgets; what compute leaves in a hidden widget's rectangle is not
// part of the contract tested here.
void expectRow (const TopBarCase& row)
{
    const auto out = TopBarLayout::compute (row.in);
    SCOPED_TRACE (row.name);

    EXPECT_EQ (out.pill, row.pill);
    EXPECT_EQ (out.bypassVisible, ! row.bypass.isEmpty());
    if (out.bypassVisible)
    {
        EXPECT_EQ (out.bypass, row.bypass);
    }
    EXPECT_EQ (out.muteVisible, ! row.mute.isEmpty());
    if (out.muteVisible)
    {
        EXPECT_EQ (out.mute, row.mute);
    }
    // Without the button its visibility flag isn't examined at all, so plug-in rows put no demand
    // on it.
    if (row.in.hasAudioSettingsButton)
    {
        EXPECT_EQ (out.audioSettingsVisible, ! row.audio.isEmpty());
        if (out.audioSettingsVisible)
        {
            EXPECT_EQ (out.audioSettings, row.audio);
        }
    }
    EXPECT_EQ (out.titleVisible, ! row.title.isEmpty());
    if (out.titleVisible)
    {
        EXPECT_EQ (out.title, row.title);
        // The height comes from a division, for example 24 * 120 / 200 = 14.4, so it is compared
        // with a tolerance.
        EXPECT_NEAR (out.titleFontHeight, row.titleFont, 1.0e-3f);
    }
}
} // namespace

// The pill is centred when there is room: (1200 - 520) / 2 = 340. In the 700-px row the bypass
// must end at 690, which puts it at 660 and the pill at 135, leaving 120 px for a title that wants
// 200.
TEST (TopBarLayout, PlacesPillBypassAndTheStandaloneClusterForEachSizeAndFlag)
{
    // A 30-px mute text makes a 34-px indicator.
    const TopBarCase rows[] = {
        { "plug-in, wide: pill centred, logo and title before it",
          { 1200, 40, LOGO_ASPECT, 120.0f, 0.0f, false, false },
          { 340, 5, 520, 30 },
          { 865, 5, 30, 30 },
          {},
          {},
          { 129, 5, 206, 30 },
          24.0f },
        { "plug-in, narrow: pill right after the title, then pushed left of the edge",
          { 700, 40, 0.0f, 200.0f, 0.0f, false, false },
          { 135, 5, 520, 30 },
          { 660, 5, 30, 30 },
          {},
          {},
          { 10, 5, 120, 30 },
          14.4f },
        { "standalone muted: indicator right, button 5 px left of it",
          { 1400, 40, 0.0f, 0.0f, 30.0f, true, true },
          { 440, 5, 520, 30 },
          { 965, 5, 30, 30 },
          { 1356, 5, 34, 30 },
          { 1321, 5, 30, 30 },
          { 10, 5, 425, 30 },
          24.0f },
        { "standalone unmuted: button at the right edge",
          { 1400, 40, 0.0f, 0.0f, 0.0f, false, true },
          { 440, 5, 520, 30 },
          { 965, 5, 30, 30 },
          {},
          { 1360, 5, 30, 30 },
          { 10, 5, 425, 30 },
          24.0f },
        { "overflow 5: nothing squeezed",
          { 644, 40, 0.0f, 0.0f, 30.0f, true, true },
          { 10, 5, 520, 30 },
          { 535, 5, 30, 30 },
          { 600, 5, 34, 30 },
          { 565, 5, 30, 30 },
          {},
          0.0f },
        { "overflow 6: the mute indicator goes first",
          { 643, 40, 0.0f, 0.0f, 30.0f, true, true },
          { 10, 5, 520, 30 },
          { 535, 5, 30, 30 },
          {},
          { 603, 5, 30, 30 },
          {},
          0.0f },
        { "then the audio settings button",
          { 600, 40, 0.0f, 0.0f, 30.0f, true, true },
          { 10, 5, 520, 30 },
          { 535, 5, 30, 30 },
          {},
          {},
          {},
          0.0f },
        { "bypass stays at an overflow of 5 once the cluster is gone",
          { 575, 40, 0.0f, 0.0f, 30.0f, true, true },
          { 10, 5, 520, 30 },
          { 535, 5, 30, 30 },
          {},
          {},
          {},
          0.0f },
        { "and goes at 6", { 574, 40, 0.0f, 0.0f, 30.0f, true, true }, { 10, 5, 520, 30 }, {}, {}, {}, {}, 0.0f },
        { "title under 24 px of room is hidden",
          { 603, 40, 0.0f, 60.0f, 0.0f, false, false },
          { 38, 5, 520, 30 },
          { 563, 5, 30, 30 },
          {},
          {},
          {},
          0.0f },
        { "title at 24 px of room shrinks to 9.6",
          { 604, 40, 0.0f, 60.0f, 0.0f, false, false },
          { 39, 5, 520, 30 },
          { 564, 5, 30, 30 },
          {},
          {},
          { 10, 5, 24, 30 },
          9.6f },
        { "title just above the hiding height",
          { 604, 40, 0.0f, 62.0f, 0.0f, false, false },
          { 39, 5, 520, 30 },
          { 564, 5, 30, 30 },
          {},
          {},
          { 10, 5, 24, 30 },
          24.0f * 24.0f / 62.0f },
        { "title whose height would be 9.25 or less is hidden",
          { 604, 40, 0.0f, 62.4f, 0.0f, false, false },
          { 39, 5, 520, 30 },
          { 564, 5, 30, 30 },
          {},
          {},
          {},
          0.0f },
        { "a long title never grows past 24 nor shrinks below 9",
          { 604, 40, 0.0f, 400.0f, 0.0f, false, false },
          { 39, 5, 520, 30 },
          { 564, 5, 30, 30 },
          {},
          {},
          {},
          0.0f },
    };

    // With everything shown a row needs 649 px: margins of 10, the 520 pill, 30 for bypass, 30 for
    // the button, 34 for the indicator and three gaps of 5. At 644 the overflow of 5 is absorbed;
    // at 643 the indicator goes. Pill and bypass alone count as 580, so bypass survives 575 but
    // not 574.
    for (const auto& row : rows)
        expectRow (row);
}

// The 24-px logo sits at (40 - 24) / 2 = 8 and the 30-px widgets at (40 - 30) / 2 = 5.
TEST (TopBarLayout, FortyPixelBarCentresLogoAndWidgets)
{
    const auto out = TopBarLayout::compute ({ 1200, 40, LOGO_ASPECT, 120.0f, 0.0f, false, false });

    ASSERT_TRUE (out.logoVisible);
    EXPECT_EQ (out.logo, (juce::Rectangle<float> { 10.0f, 8.0f, 114.0f, 24.0f }));
    EXPECT_EQ (out.pill.getY(), 5);
    EXPECT_EQ (out.bypass.getY(), 5);
}

TEST (TopBarLayout, ShowsNoLogoBelowSeventeenPixels)
{
    // The threshold is tried on both sides; the height is printed on failure because the loop has
    // no trace of its own.
    for (const auto& [height, visible] : { std::pair { 16, false }, { 17, true }, { 40, true } })
        EXPECT_EQ (TopBarLayout::compute ({ 1200, height, LOGO_ASPECT, 0.0f, 0.0f, false, false }).logoVisible, visible)
            << height;

    EXPECT_FALSE (TopBarLayout::compute ({ 1200, 40, 0.0f, 0.0f, 0.0f, false, false }).logoVisible)
        << "an empty logo takes no room";
}

TEST (TopBarLayout, NothingGoesNegativeAtDegenerateSizes)
{
    // Covers an empty bar, a tiny one, a narrow tall one and a wide flat one. The pill keeps its
    // fixed width even where it can't fit, so only the title and logo widths are held to zero or
    // more.
    for (const auto& size : { juce::Point<int> { 0, 0 }, { 1, 1 }, { 30, 200 }, { 5000, 5 } })
    {
        const auto out = TopBarLayout::compute ({ size.x, size.y, LOGO_ASPECT, 120.0f, 30.0f, true, true });
        EXPECT_EQ (out.pill.getWidth(), TopBarLayout::PILL_WIDTH);
        EXPECT_GE (out.title.getWidth(), 0);
        EXPECT_GE (out.logo.getWidth(), 0.0f);
    }
}
