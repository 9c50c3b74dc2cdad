/*
 * Compares the rectangles and flags that compute returns for a width, a height and a dashboard
 * flag with fixed pixel values, without building a component. The cases cover the three columns
 * beside the stacked graphs, the sizes at which the graphs vanish, the dashboard view that
 * replaces both, and the scrolled window onto the columns. Each call stands alone, so the tests
 * share no state.
 */
#include "ui/crossfeed/CrossfeedPanelLayout.h"

#include <gtest/gtest.h>

using R = juce::Rectangle<int>;

TEST (CrossfeedPanelLayout, ColumnsAndGraphs)
{
    const auto narrow = CrossfeedPanelLayout::compute (300, 600, false);
    EXPECT_EQ (narrow.columns[0], R (5, 7, 100, 545));
    EXPECT_EQ (narrow.columns[1], R (105, 7, 100, 466));
    // The third column starts at 205 and is cut from 100 to 95 pixels so that it ends at the
    // panel's width of 300.
    EXPECT_EQ (narrow.columns[2], R (205, 7, 95, 399));
    EXPECT_FALSE (narrow.graphsVisible);

    const auto wide = CrossfeedPanelLayout::compute (900, 600, false);
    ASSERT_TRUE (wide.graphsVisible);
    EXPECT_EQ (wide.graphLabels[0], R (315, 7, 575, 18));
    EXPECT_EQ (wide.graphs[0], R (315, 27, 575, 155));
    // Labels repeat every 185 pixels: 7, 192, 377. The last graph therefore ends at 377 + 20 + 155
    // = 552, level with the bottom of the first column at 7 + 545.
    EXPECT_EQ (wide.graphLabels[1].getY(), 192);
    EXPECT_EQ (wide.graphLabels[2].getY(), 377);
    EXPECT_EQ (wide.graphs[2].getBottom(), 377 + 175);
    EXPECT_FALSE (wide.visualsHostVisible);

    EXPECT_FALSE (CrossfeedPanelLayout::compute (900, 216, false).graphsVisible);
    EXPECT_TRUE (CrossfeedPanelLayout::compute (900, 217, false).graphsVisible);
    // At 465 pixels a graph is left 465 - 315 - 10 = 140 pixels wide; one pixel less hides the
    // graphs.
    EXPECT_FALSE (CrossfeedPanelLayout::compute (464, 600, false).graphsVisible);
    EXPECT_TRUE (CrossfeedPanelLayout::compute (465, 600, false).graphsVisible);

    // Tiny sizes never give negative extents.
    const auto tiny = CrossfeedPanelLayout::compute (3, 2, false);
    for (const auto& c : tiny.columns)
        EXPECT_GE (c.getWidth(), 0);
}

TEST (CrossfeedPanelLayout, DashboardShowsTheVisualsHostAlone)
{
    const auto d = CrossfeedPanelLayout::compute (900, 600, true);
    EXPECT_TRUE (d.visualsHostVisible);
    EXPECT_FALSE (d.columnsVisible || d.graphsVisible);
    EXPECT_EQ (d.visualsHost, R (15, 7, 875, 593));
    EXPECT_EQ (CrossfeedPanelLayout::compute (4, 3, true).visualsHost, R (14, 7, 0, 0));
}

TEST (CrossfeedPanelLayout, ColumnsScrollInTheirWindowWhenTheCardIsShorterThanThey)
{
    // The columns keep their heights; the window onto them takes the card's height and the scroll
    // bar's room in the gap before the graphs.
    const struct
    {
        int width, height;
        R view;
        bool scrolls;
    } cases[] = {
        { 706, 384, R (0, 0, 313, 384), true },  // 900 x 560 editor, row meters
        { 706, 472, R (0, 0, 313, 472), true },  // 900 x 560 editor, meters off
        { 766, 551, R (0, 0, 313, 551), true },  // one pixel short
        { 766, 552, R (0, 0, 313, 552), false }, // the tallest column and its inset fit
        { 766, 604, R (0, 0, 313, 604), false }, // 960 x 780 editor
        { 300, 300, R (0, 0, 300, 300), true },  // narrower than the strip and its scroll bar
    };

    for (const auto& c : cases)
    {
        const auto row = juce::String (c.width) + " x " + juce::String (c.height);
        const auto layout = CrossfeedPanelLayout::compute (c.width, c.height, false);
        EXPECT_EQ (layout.controlsView, c.view) << row;
        EXPECT_EQ (layout.controlsScroll(), c.scrolls) << row;
        EXPECT_EQ (layout.controlsContentWidth, std::min (c.width, 305)) << row;
        EXPECT_EQ (layout.controlsContentHeight, 7 + 545) << row;

        for (const auto& column : layout.columns)
            EXPECT_TRUE (R (0, 0, layout.controlsContentWidth, layout.controlsContentHeight).contains (column)) << row;

        if (layout.graphsVisible)
        {
            // The view ends at 305 + 8 = 313, two pixels before the graphs at 315. The 300-pixel
            // case has no graphs and skips this check.
            EXPECT_LE (layout.controlsView.getRight(), layout.graphs[0].getX()) << row;
        }
    }
}
