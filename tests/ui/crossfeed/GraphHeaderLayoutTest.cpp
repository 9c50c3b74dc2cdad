/*
 * Checks the pure layout arithmetic of the graph header: the width one row needs, the choice
 * between one and two rows, the height of each mode and the rectangles of the parts. A set of
 * flags goes in and integers or rectangles come out, so no component is built.
 */
#include "ui/crossfeed/GraphHeaderLayout.h"

#include <gtest/gtest.h>

namespace GraphHeaderLayoutTests
{
using namespace GraphHeaderLayout;

TEST (GraphHeaderLayout, EverythingHiddenTakesNoRoom)
{
    Flags f;
    // The selector and the channel buttons are on by default and have to be switched off; the
    // title is off by default.
    f.showViewSelector = false;
    f.showChannelButtons = false;
    EXPECT_EQ (fullLayoutMinimumWidth (f), 16);
    EXPECT_EQ (resolveMode (f, 16), MODE_ONE_ROW);
    EXPECT_EQ (resolveMode (f, 15), MODE_TWO_ROWS);
    EXPECT_EQ (preferredHeight (f, MODE_ONE_ROW), 0);
    EXPECT_EQ (preferredHeight (f, MODE_TWO_ROWS), 12);
    const auto b = layout (f, 400, 40);
    EXPECT_TRUE (b.iconSlot.isEmpty());
    EXPECT_FALSE (b.selectorVisible || b.channelButtonsVisible || b.titleVisible);
}

TEST (GraphHeaderLayout, PreferredHeights)
{
    struct Case
    {
        bool row, title, large;
        int mode, expected;
    } cases[] = {
        { true, true, false, MODE_ONE_ROW, 38 },   { true, true, true, MODE_ONE_ROW, 48 },
        { true, true, false, MODE_TWO_ROWS, 60 },  { true, true, true, MODE_TWO_ROWS, 70 },
        { true, false, false, MODE_TWO_ROWS, 38 }, { false, true, false, MODE_ONE_ROW, 30 },
        { true, true, false, MODE_HIDDEN, 0 },
    };
    for (const auto& c : cases)
    {
        Flags f;
        f.showViewSelector = c.row;
        f.showChannelButtons = false;
        f.titleShown = c.title;
        f.largeButtons = c.large;
        EXPECT_EQ (preferredHeight (f, c.mode), c.expected) << c.row << c.title << c.large << c.mode;
    }
}

TEST (GraphHeaderLayout, RowWithIconSelectorAndChannels)
{
    Flags f;
    f.pillWidth = 120;
    EXPECT_EQ (fullLayoutMinimumWidth (f), 16 + 34 + 128 + 60);

    const auto b = layout (f, 400, 38);
    EXPECT_EQ (b.mode, MODE_ONE_ROW);
    EXPECT_EQ (b.iconSlot, juce::Rectangle<int> (12, 10, 18, 18));
    // The parts are centred in the 38 px height, (38 - 26) / 2 = 6, and the right button ends at
    // 392, 8 px from the edge.
    EXPECT_EQ (b.rightButton, juce::Rectangle<int> (366, 6, 26, 26));
    EXPECT_EQ (b.leftButton, juce::Rectangle<int> (332, 6, 26, 26));
    EXPECT_EQ (b.selector, juce::Rectangle<int> (42, 6, 120, 26));

    // Too narrow for one row: two rows, the title on its own line.
    f.titleShown = true;
    // Without the title 238 px would be enough for one row, so it is the title that pushes a width
    // of 300 into two rows.
    const auto narrow = layout (f, 300, 60);
    EXPECT_EQ (narrow.mode, MODE_TWO_ROWS);
    EXPECT_EQ (narrow.title, juce::Rectangle<int> (12, 36, 276, 18));
}

TEST (GraphHeaderLayout, SegmentsShareTheWidth)
{
    const std::vector<int> natural { 60, 50, 40 };
    const auto wide = segmentRects (natural, 180.0f, 26.0f);
    ASSERT_EQ (wide.size(), 3u);
    // The natural widths add up to 150. The 30 px to spare are split evenly, 10 to each segment,
    // giving 70, 60 and 50.
    EXPECT_FLOAT_EQ (wide[0].getWidth(), 70.0f);
    EXPECT_FLOAT_EQ (wide[1].getX(), 70.0f);
    EXPECT_FLOAT_EQ (wide[1].getWidth(), 60.0f);
    EXPECT_FLOAT_EQ (wide[2].getRight(), 180.0f);

    const auto narrow = segmentRects (natural, 75.0f, 26.0f);
    // With 75 px for 150 the widths shrink in proportion instead, here by half: 30, 25 and 20.
    EXPECT_FLOAT_EQ (narrow[0].getWidth(), 30.0f);
    EXPECT_FLOAT_EQ (narrow[2].getWidth(), 20.0f);
    EXPECT_FLOAT_EQ (narrow[2].getRight(), 75.0f);

    EXPECT_TRUE (segmentRects ({}, 100.0f, 26.0f).empty());
}
} // namespace GraphHeaderLayoutTests
