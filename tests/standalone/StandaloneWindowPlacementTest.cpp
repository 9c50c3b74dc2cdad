/*
 * Checks the arithmetic that turns a saved window corner into a position on the current displays,
 * and the reverse step that turns a content position back into the corner to save. Both are pure
 * calculations fed from tables of rows, so no real window or display is needed. The two belong
 * together: the corner that is saved is the frame's, so the frame's borders must be taken off the
 * content position exactly once.
 */
#include "standalone/StandaloneWindowPlacement.h"

#include <gtest/gtest.h>

namespace
{
using Display = StandaloneWindowPlacement::DisplayArea;
using juce::Rectangle;

TEST (StandaloneWindowPlacementTest, PlacesOnTheDisplayOfLargestOverlapClampedIntoItsUserArea)
{
    // Two side-by-side displays; the left one has a 30 px bar at the top, the right one a 40 px
    // bar at the bottom.
    const Display left { { 0, 0, 1000, 800 }, { 0, 30, 1000, 770 } };
    const Display right { { 1000, 0, 800, 600 }, { 1000, 0, 800, 560 } };
    const std::vector<Display> two { left, right };
    // Centring uses this area, not the full display: x is (1000 - 400) / 2 = 300 and y is 30 +
    // (770 - 300) / 2 = 265.
    const Rectangle<int> primaryUser = left.userArea;
    constexpr int W = 400;
    constexpr int H = 300;

    struct Row
    {
        const char* name;
        std::vector<Display> displays;
        // Empty when nothing was saved. A value of -100 in either coordinate counts the same,
        // while other negative values such as -3000 are real positions and get clamped.
        std::optional<juce::Point<int>> saved;
        juce::Point<int> expected;
    };

    // The display is chosen first, then the corner is clamped into its user area. At x = 950 the
    // window covers 50 px of the left display and 350 of the right, so it moves to 1000. At x =
    // 800 it covers 200 px of each, and the tie goes to the later one. Touching neither is a tie
    // at zero, so 5000, 5000 ends on the right display at 1800 - 400 = 1400 and 560 - 300 = 260.
    const Row rows[] = {
        { "no displays", {}, juce::Point<int> { 50, 50 }, { 0, 0 } },
        { "nothing saved centres on the primary user area", two, std::nullopt, { 300, 265 } },
        { "-100 in x centres", two, juce::Point<int> { -100, 200 }, { 300, 265 } },
        { "-100 in y centres", two, juce::Point<int> { 200, -100 }, { 300, 265 } },
        { "inside the left display stays", two, juce::Point<int> { 100, 200 }, { 100, 200 } },
        { "under the top bar is pulled down", two, juce::Point<int> { 100, 10 }, { 100, 30 } },
        { "mostly on the right display goes there", two, juce::Point<int> { 950, 100 }, { 1000, 100 } },
        { "partly off the right edge moves left", two, juce::Point<int> { 1600, 100 }, { 1400, 100 } },
        { "below the right display's bar moves up", two, juce::Point<int> { 1200, 500 }, { 1200, 260 } },
        { "an equal overlap goes to the later display", two, juce::Point<int> { 800, 100 }, { 1000, 100 } },
        { "touching no display ends on the last", two, juce::Point<int> { 5000, 5000 }, { 1400, 260 } },
        { "a display gone far left pulls back in", two, juce::Point<int> { -3000, 100 }, { 1000, 100 } },
        { "window larger than the user area keeps its left and top edge",
          { Display { { 0, 0, 300, 200 }, { 0, 20, 300, 180 } } },
          juce::Point<int> { 100, 100 },
          { 0, 20 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto position = StandaloneWindowPlacement::computePosition (row.displays, primaryUser, row.saved, W, H);
        EXPECT_EQ (position, row.expected);
    }
}

TEST (StandaloneWindowPlacementTest, CentringTruncatesTowardZero)
{
    const std::vector<Display> one { Display { { 0, 0, 1001, 801 }, { 0, 0, 1001, 801 } } };
    EXPECT_EQ (StandaloneWindowPlacement::computePosition (one, one[0].userArea, std::nullopt, 401, 301),
               (juce::Point<int> { 300, 250 }));
}
TEST (StandaloneWindowPlacementTest, SavedCornerIsTheFramesAndTheAskedOneUntilThePlacementComesBack)
{
    // Asked for the frame corner 140, 90; the window manager's frame is 1 px at the sides and 22 px
    // at the top, so once placed the content lies at 141, 112.
    const juce::Point<int> asked { 140, 90 };
    // The order is top, left, bottom, right, so the corner moves by 1 in x and 22 in y.
    const juce::BorderSize<int> frame { 22, 1, 1, 1 };
    struct Row
    {
        const char* name;
        juce::Point<int> content;
        juce::BorderSize<int> frame;
        // Matters only while the content still lies at the asked position: false keeps the asked
        // corner, true takes the frame off, giving 140 - 1 = 139 and 90 - 22 = 68. Content
        // anywhere else has the frame taken off either way.
        bool placementSeen;
        juce::Point<int> expected;
    };
    const Row rows[] = {
        { "placed", { 141, 112 }, frame, true, asked },
        { "placement arrived, not yet polled", { 141, 112 }, frame, false, asked },
        { "frame announced, placement still on its way", asked, frame, false, asked },
        { "moved by the user", { 301, 412 }, frame, true, { 300, 390 } },
        { "moved back onto the shown position after the placement", asked, frame, true, { 139, 68 } },
        { "no window manager", asked, {}, false, asked },
        { "no frame announced, moved", { 200, 210 }, {}, false, { 200, 210 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (
            StandaloneWindowPlacement::savedFrameCorner (row.content, row.frame, asked, asked, row.placementSeen),
            row.expected);
    }
}
} // namespace
