/*
 * Pins down which axis labels are drawn when there is no room for all, and where the ink of a
 * label lies in its box. The choice takes candidate rectangles with an optional rank, the
 * obstacles and the gaps, and answers with one flag per candidate. The ink test covers the
 * rectangle computed from a text's size and its justification. Plain rectangles are enough for
 * these tests, so no component is created.
 */
#include "ui/widgets/AxisLabelPlacement.h"

#include <gtest/gtest.h>

namespace AxisLabelPlacementTests
{
using R = juce::Rectangle<int>;
using AxisLabelPlacement::Candidate;

TEST (AxisLabelPlacement, KeepsLabelsByRankAndLeavesOutThoseThatMeetAnotherOrAControl)
{
    // Lower ranks are placed first, and among equals the earlier entry wins. In the crowded row
    // the rank 0 labels at 0 and 60 stay, then rank 1 at 16 fits, 4 pixels after the first ends at
    // 12; both rank 2 labels overlap a kept one. The gap rows put the default at 3 pixels: a label
    // starting at 12 after one ending at 10 goes, one at 13 stays.
    const struct
    {
        const char* what;
        std::vector<Candidate> candidates;
        std::vector<R> obstacles;
        // In the order of the candidates, not of their ranks.
        std::vector<bool> kept;
    } rows[] = {
        { "apart: all kept",
          { { { 0, 0, 10, 8 } }, { { 20, 0, 10, 8 } }, { { 40, 0, 10, 8 } } },
          {},
          { true, true, true } },
        { "closer than the gap: the later one goes",
          { { { 0, 0, 10, 8 } }, { { 12, 0, 10, 8 } }, { { 40, 0, 10, 8 } } },
          {},
          { true, false, true } },
        { "exactly the gap apart: kept", { { { 0, 0, 10, 8 } }, { { 13, 0, 10, 8 } } }, {}, { true, true } },
        { "a crowded low end keeps the ends and the decade",
          { { { 0, 0, 12, 8 }, 0 },
            { { 8, 0, 12, 8 }, 2 },
            { { 16, 0, 18, 8 }, 1 },
            { { 30, 0, 18, 8 }, 2 },
            { { 60, 0, 18, 8 }, 0 } },
          {},
          { true, false, true, false, true } },
        { "a control covers the first two",
          { { { 0, 0, 10, 8 }, 0 }, { { 20, 0, 10, 8 }, 1 }, { { 40, 0, 10, 8 }, 0 } },
          { { 0, 0, 28, 30 } },
          { false, false, true } },
        { "a control beside, not over: kept", { { { 0, 10, 10, 8 } } }, { { 0, 0, 30, 10 } }, { true } },
        { "empty text: never drawn", { { { 5, 0, 0, 8 } }, { { 5, 0, 10, 8 } } }, {}, { false, true } },
        { "other rows do not meet", { { { 0, 0, 10, 8 } }, { { 5, 20, 10, 8 } } }, {}, { true, true } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (AxisLabelPlacement::choose (row.candidates, row.obstacles), row.kept) << row.what;
}

TEST (AxisLabelPlacement, AVerticalGapKeepsLabelsOfAColumnFromTouching)
{
    // A column of level labels: touching (the next starts where one ends) without the gap, one
    // pixel apart with it.
    const std::vector<Candidate> touching { { { 0, 0, 20, 10 }, 0 },
                                            { { 0, 10, 20, 10 }, 1 },
                                            { { 0, 30, 20, 10 }, 0 } };
    EXPECT_EQ (AxisLabelPlacement::choose (touching, {}), (std::vector<bool> { true, true, true }));
    EXPECT_EQ (AxisLabelPlacement::choose (touching, {}, AxisLabelPlacement::DEFAULT_GAP_PX, 1),
               (std::vector<bool> { true, false, true }));

    // The second label starts at 11 and the first ends at 10: a distance equal to the gap is
    // enough.
    const std::vector<Candidate> apart { { { 0, 0, 20, 10 } }, { { 0, 11, 20, 10 } } };
    EXPECT_EQ (AxisLabelPlacement::choose (apart, {}, AxisLabelPlacement::DEFAULT_GAP_PX, 1),
               (std::vector<bool> { true, true }));
}

TEST (AxisLabelPlacement, InkFollowsTheJustificationAsDrawTextPlacesIt)
{
    // Centred ink starts at 100 + (40 - 16) / 2 = 112 and 50 + (20 - 12) / 2 = 54; right-justified
    // ink at 140 - 16 = 124. For a text 60 wide the same centring gives 100 - 10 = 90.
    const R box { 100, 50, 40, 20 };
    EXPECT_EQ (AxisLabelPlacement::inkOf (box, 16, 12, juce::Justification::centred), (R { 112, 54, 16, 12 }));
    EXPECT_EQ (AxisLabelPlacement::inkOf (box, 16, 12, juce::Justification::centredRight), (R { 124, 54, 16, 12 }));
    EXPECT_EQ (AxisLabelPlacement::inkOf (box, 16, 12, juce::Justification::centredLeft), (R { 100, 54, 16, 12 }));
    // Wider than its box, centred text runs over both sides.
    EXPECT_EQ (AxisLabelPlacement::inkOf (box, 60, 12, juce::Justification::centred), (R { 90, 54, 60, 12 }));
}
} // namespace AxisLabelPlacementTests
