/*
 * Checks the bottom bar's geometry as plain numbers, with no component created. One test feeds
 * BottomBarLayout::compute a table of bar sizes and pill states and compares the control, pill and
 * notice-area values. The other checks where notices go, first through compute and then by calling
 * layoutNotices directly with areas chosen to force clamping, sharing and shrinking.
 */
#include "ui/editor/BottomBarLayout.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

BottomBarLayout::Input bar (int width, int height, bool pillShown = false, float pillTextWidth = 0.0f,
                            std::vector<float> noticeTextWidths = {})
{
    BottomBarLayout::Input input;
    input.width = width;
    input.height = height;
    input.pillShown = pillShown;
    input.pillTextWidth = pillTextWidth;
    input.noticeTextWidths = std::move (noticeTextWidths);
    return input;
}
} // namespace

TEST (BottomBarLayout, PlacesControlsPillAndNoticeAreaForEachSize)
{
    struct Row
    {
        const char* name;
        BottomBarLayout::Input in;
        R menu, language, blackout, pill;
        // The left edge follows the blackout button by 12 px: 163 + 30 + 12 = 205. In the 1200-px
        // bar without a pill the area ends at 973, hence 973 - 205 = 768; an 88-px pill takes 88 +
        // 6 = 94 off that, leaving 674.
        int noticeX, noticeWidth;
    };

    // In the 100-px bar the inner area ends at 95. The language slot is the 2 px from 93 to 95 and
    // its 62-px button is centred on 94, so it starts at 63; the blackout slot is empty at 95, so
    // its 30-px button starts at 80.
    const Row rows[] = {
        { "1200 x 40, pill hidden",
          bar (1200, 40),
          { 5, 5, 80, 30 },
          { 93, 5, 62, 30 },
          { 163, 5, 30, 30 },
          {},
          205,
          768 },
        { "pill shown narrows the notices by its width plus 6",
          bar (1200, 40, true, 60.0f),
          { 5, 5, 80, 30 },
          { 93, 5, 62, 30 },
          { 163, 5, 30, 30 },
          { 1037, 5, 88, 30 },
          205,
          674 },
        { "a short pill text still makes a 78-px pill",
          bar (1200, 40, true, 10.0f),
          { 5, 5, 80, 30 },
          { 93, 5, 62, 30 },
          { 163, 5, 30, 30 },
          { 1047, 5, 78, 30 },
          205,
          684 },
        { "narrower than the left controls: full-size buttons on narrowed slots",
          bar (100, 40),
          { 5, 5, 80, 30 },
          { 63, 5, 62, 30 },
          { 80, 5, 30, 30 },
          {},
          99,
          0 },
        { "below 36 px the blackout button is a square of the inner height",
          bar (1200, 30),
          { 5, 0, 80, 30 },
          { 93, 0, 62, 30 },
          { 163, 5, 20, 20 },
          {},
          195,
          778 },
        { "a taller bar caps the blackout button at 36",
          bar (1200, 60),
          { 5, 15, 80, 30 },
          { 93, 15, 62, 30 },
          { 163, 12, 36, 36 },
          {},
          211,
          762 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto out = BottomBarLayout::compute (row.in);
        EXPECT_EQ (out.menu, row.menu);
        EXPECT_EQ (out.language, row.language);
        EXPECT_EQ (out.blackout, row.blackout);
        // A hidden pill's rectangle is not compared, so the empty one in those rows carries no
        // expectation.
        if (row.in.pillShown)
        {
            EXPECT_EQ (out.pill, row.pill);
        }
        EXPECT_EQ (out.noticeAreaX, row.noticeX);
        EXPECT_EQ (out.noticeAreaWidth, row.noticeWidth);
    }
}

TEST (BottomBarLayout, CentresOneNoticeOnTheBarAndSharesTheAreaBetweenTwo)
{
    // One notice, centred on the whole bar (inner x 5, width 1190), not on the notice area.
    const auto one = BottomBarLayout::compute (bar (1200, 40, false, 0.0f, { 150.0f }));
    ASSERT_EQ (one.notices.size(), 1u);
    // A notice is its text plus 34 px: 150 + 34 = 184, and 5 + (1190 - 184) / 2 = 508.
    EXPECT_EQ (one.notices[0], (R { 508, 5, 184, 30 }));

    // Centring is clamped into the area: a wide pill pushes the notice left.
    const auto clamped = BottomBarLayout::layoutNotices (205, 300, 1190, 30, { 200.0f });
    // Centring 234 px would start at 483, but the area ends at 205 + 300 = 505, so the start
    // becomes 505 - 234 = 271.
    EXPECT_EQ (clamped[0], (R { 271, 5, 234, 30 }));

    // Two that fit keep their widths with an 8-px gap, centred as one block.
    const auto two = BottomBarLayout::layoutNotices (205, 768, 1190, 30, { 150.0f, 50.0f });
    ASSERT_EQ (two.size(), 2u);
    EXPECT_EQ (two[0], (R { 462, 5, 184, 30 }));
    EXPECT_EQ (two[1], (R { 654, 5, 84, 30 }));

    // Two that do not fit shrink in proportion; the gap stays 8 and the last takes the rest.
    const auto shrunk = BottomBarLayout::layoutNotices (100, 208, 400, 30, { 150.0f, 50.0f });
    ASSERT_EQ (shrunk.size(), 2u);
    // Without the gap 200 px remain for wanted widths of 184 and 84: 200 * 184 / 268 comes to 137,
    // and the second gets 200 - 137 = 63.
    EXPECT_EQ (shrunk[0], (R { 100, 5, 137, 30 }));
    EXPECT_EQ (shrunk[1], (R { 245, 5, 63, 30 }));
    EXPECT_EQ (shrunk[1].getX() - shrunk[0].getRight(), 8);

    // An empty area leaves them without width, never negative.
    for (const auto& r : BottomBarLayout::layoutNotices (99, 0, 90, 30, { 150.0f, 50.0f }))
        EXPECT_GE (r.getWidth(), 0);
}
