/*
 * Pins the arithmetic that divides the main editor's area among bars, navigation, main panel,
 * meters, help and right column. Each test fills an input, usually from a full editor with one or
 * two fields changed, and compares the computed rectangles and flags with exact numbers. No
 * component is built: the layout is a function of its input, and the column width it returns is
 * meant to be fed into the next call.
 */
#include "ui/editor/MainEditorLayout.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

/** An editor with every panel, at 1200 x 800, row meters on, help off, column closed. */
MainEditorLayout::Input fullEditor (int width = 1200, int height = 800)
{
    // The fields not set here keep the struct's starting values. The tests count on these: column
    // closed with a width of 600, help hidden, meters shown as rows.
    MainEditorLayout::Input input;
    input.width = width;
    input.height = height;
    input.hasTopBar = input.hasBottomBar = input.hasNavigation = input.hasHelpPanel = true;
    input.hasRowMeters = input.hasColumnMeters = input.hasCrossfeedPanel = input.hasGraphPanel = true;
    input.hasInspector = true;
    input.route = MainEditorRoute::crossfeed;
    return input;
}
} // namespace

TEST (MainEditorLayout, ColumnClosedWithRowMeters)
{
    // Across, a margin of 4, 180 of navigation and a gap of 6 put the content at 190, and 1200 -
    // 190 - 4 leaves 1006. Down, the bars take 80 and the margins 8, which leaves 712. The row
    // meters use 80 with 4 above and below, so the main area gets 712 - 88 = 624.
    const auto layout = MainEditorLayout::compute (fullEditor());

    ASSERT_TRUE (layout.laidOut);
    EXPECT_EQ (layout.topBar, Rect (0, 0, 1200, 40));
    EXPECT_EQ (layout.bottomBar, Rect (0, 760, 1200, 40));
    EXPECT_EQ (layout.navigation, Rect (4, 44, 180, 712));
    EXPECT_EQ (layout.content, Rect (190, 44, 1006, 712));
    EXPECT_TRUE (layout.rowMetersVisible);
    EXPECT_EQ (layout.rowMeters, Rect (190, 672, 1006, 80));
    EXPECT_EQ (layout.mainArea, Rect (190, 44, 1006, 624));
    EXPECT_EQ (layout.mainPanel, MainEditorLayout::MainPanel::crossfeed);
    EXPECT_FALSE (layout.rightColumn);
    EXPECT_FALSE (layout.dividerVisible);
    EXPECT_FALSE (layout.inspectorVisible);
    EXPECT_FALSE (layout.helpVisible);
    EXPECT_FALSE (layout.columnMetersVisible);
    EXPECT_EQ (layout.rightColumnAvailableWidth, 0);
}

TEST (MainEditorLayout, ColumnOpenTakesTheStack)
{
    auto input = fullEditor();
    input.rightColumnOpen = true;
    const auto layout = MainEditorLayout::compute (input);

    // The column and its 6 pixel divider come out of the 1006, which leaves 400 for the main area.
    // The row meters move under the column, so the main area regains the full 712 and the column
    // stops at 624.
    EXPECT_EQ (layout.rightColumnAvailableWidth, 1006);
    EXPECT_EQ (layout.rightColumnWidth, 600);
    EXPECT_TRUE (layout.dividerVisible);
    EXPECT_EQ (layout.divider, Rect (590, 44, 6, 712));
    EXPECT_EQ (layout.mainArea, Rect (190, 44, 400, 712));
    EXPECT_EQ (layout.rowMeters, Rect (596, 672, 600, 80));
    EXPECT_TRUE (layout.inspectorVisible);
    EXPECT_EQ (layout.column, Rect (596, 44, 600, 624));
}

TEST (MainEditorLayout, ColumnWidthFollowsTheContent)
{
    // The content is the editor's width less 194 (navigation, gap and margins).
    const struct
    {
        // A column gets at most the smaller of 700 and the content less 321: 1006 gives 685 and
        // 500 gives 179. This cap beats the minimum of 240. At 321 nothing is left, so the column
        // is dropped and the requested width is stored unchanged.
        int contentWidth, requested;
        bool column;
        int columnWidth, storedWidth;
    } cases[] = {
        { 1006, 600, true, 600, 600 }, { 1006, 100, true, 240, 240 }, { 1006, 900, true, 685, 685 },
        { 1400, 900, true, 700, 700 }, { 500, 600, true, 179, 179 },  { 322, 600, true, 1, 1 },
        { 321, 600, false, 0, 600 },   { 200, 250, false, 0, 250 },
    };

    for (const auto& c : cases)
    {
        auto input = fullEditor (c.contentWidth + 194);
        input.rightColumnOpen = true;
        input.rightColumnWidth = c.requested;
        const auto layout = MainEditorLayout::compute (input);
        const auto row = juce::String (c.contentWidth) + " / " + juce::String (c.requested);

        EXPECT_EQ (layout.content.getWidth(), c.contentWidth) << row;
        EXPECT_EQ (layout.rightColumn, c.column) << row;
        EXPECT_EQ (layout.dividerVisible, c.column) << row;
        EXPECT_EQ (layout.inspectorVisible, c.column) << row;
        EXPECT_EQ (layout.column.getWidth(), c.columnWidth) << row;
        EXPECT_EQ (layout.rightColumnWidth, c.storedWidth) << row;
        EXPECT_EQ (layout.rightColumnAvailableWidth, c.contentWidth) << row;
    }

    // Shrinking lowers the stored width; growing again gives the minimum back, not the old width.
    auto input = fullEditor (500 + 194);
    input.rightColumnOpen = true;
    const auto narrow = MainEditorLayout::compute (input);
    input.width = 1200;
    // The narrow layout returned 500 - 321 = 179. At 1200 there is room again, but 179 is all that
    // was kept, so it is merely raised to 240.
    input.rightColumnWidth = narrow.rightColumnWidth;
    EXPECT_EQ (MainEditorLayout::compute (input).rightColumnWidth, 240);
}

TEST (MainEditorLayout, StackFromTheBottomUp)
{
    auto input = fullEditor();
    input.helpPanelVisible = true;
    auto layout = MainEditorLayout::compute (input);
    // Counted up from the content's bottom, 4 + 60 for help + 4 + 80 for the meters + 4 is 152,
    // and 712 - 152 leaves 560 for the main area.
    EXPECT_EQ (layout.help, Rect (190, 44 + 648, 1006, 60));
    EXPECT_EQ (layout.rowMeters, Rect (190, 44 + 564, 1006, 80));
    EXPECT_EQ (layout.mainArea, Rect (190, 44, 1006, 560));

    // Help alone keeps its gap above it.
    input.meterContainerVisible = false;
    layout = MainEditorLayout::compute (input);
    EXPECT_FALSE (layout.rowMetersVisible);
    EXPECT_EQ (layout.help, Rect (190, 44 + 648, 1006, 60));
    EXPECT_EQ (layout.mainArea.getHeight(), 644);

    // Column meters float over the bottom-right corner of the main area.
    input = fullEditor();
    input.useRowMeters = false;
    layout = MainEditorLayout::compute (input);
    EXPECT_FALSE (layout.rowMetersVisible);
    EXPECT_TRUE (layout.columnMetersVisible);
    EXPECT_EQ (layout.columnMeters, Rect (190 + 1006 - 315, 44 + 712 - 295, 315, 295));
    EXPECT_EQ (layout.mainArea, Rect (190, 44, 1006, 712));

    // A panel the editor does not have takes no room.
    input = fullEditor();
    input.hasRowMeters = false;
    input.hasHelpPanel = false;
    input.helpPanelVisible = true;
    layout = MainEditorLayout::compute (input);
    EXPECT_FALSE (layout.rowMetersVisible);
    EXPECT_FALSE (layout.helpVisible);
    EXPECT_EQ (layout.mainArea, Rect (190, 44, 1006, 712));
}

TEST (MainEditorLayout, MainPanelChoice)
{
    using MP = MainEditorLayout::MainPanel;
    // The graphs route prefers the graph panel, the crossfeed and input routes the crossfeed
    // panel. If the preferred one does not exist the other stands in, and with neither the answer
    // is none.
    const struct
    {
        MainEditorRoute route;
        bool crossfeed, graph;
        MP expected;
    } cases[] = {
        { MainEditorRoute::crossfeed, true, true, MP::crossfeed },
        { MainEditorRoute::graphs, true, true, MP::graph },
        { MainEditorRoute::input, true, true, MP::crossfeed },
        { MainEditorRoute::input, false, true, MP::graph },
        { MainEditorRoute::crossfeed, false, true, MP::graph },
        { MainEditorRoute::graphs, true, false, MP::crossfeed },
        { MainEditorRoute::graphs, false, false, MP::none },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MainEditorLayout::mainPanelFor (c.route, c.crossfeed, c.graph), c.expected)
            << mainEditorRouteName (c.route) << " " << c.crossfeed << c.graph;
}

TEST (MainEditorLayout, SmallAndEmptySizesNeverGoNegative)
{
    EXPECT_FALSE (MainEditorLayout::compute (fullEditor (0, 800)).laidOut);
    EXPECT_FALSE (MainEditorLayout::compute (fullEditor (1200, -5)).laidOut);

    // These sizes lie around or below the room the fixed parts need: 195 x 88 leaves a content of
    // 195 - 194 = 1 by 88 - 88 = 0, and at 190 x 81 plain subtraction would give negative sizes.
    for (const auto& size : { juce::Point<int> { 1, 1 }, { 7, 90 }, { 190, 81 }, { 195, 88 }, { 300, 30 } })
    {
        auto input = fullEditor (size.x, size.y);
        input.rightColumnOpen = true;
        input.helpPanelVisible = true;
        const auto layout = MainEditorLayout::compute (input);

        for (const auto& r : { layout.topBar, layout.bottomBar, layout.navigation, layout.content, layout.mainArea,
                               layout.column, layout.divider, layout.help, layout.rowMeters, layout.columnMeters })
        {
            EXPECT_GE (r.getWidth(), 0) << size.toString();
            EXPECT_GE (r.getHeight(), 0) << size.toString();
            EXPECT_LE (r.getRight(), size.x) << size.toString();
            EXPECT_LE (r.getBottom(), size.y) << size.toString();
        }

        // The two must agree in both directions: a chosen panel has an area to fill, and an area
        // has a panel.
        EXPECT_EQ (layout.mainPanel == MainEditorLayout::MainPanel::none, layout.mainArea.isEmpty()) << size.toString();
    }
}

TEST (MainEditorLayout, DividerDrag)
{
    // The distance is taken off the start width, then the limits of the column apply: 600 + 400 =
    // 1000 is cut to 1006 - 321 = 685, and 300 - 200 = 100 is raised to 240. An available width of
    // 0 is also what a layout with a closed column reports.
    const struct
    {
        int start, distance, available, expected;
    } cases[] = {
        { 600, -50, 1006, 650 }, // dragging left widens
        { 600, 100, 1006, 500 }, { 600, -400, 1006, 685 }, { 600, -400, 1400, 700 }, { 300, 200, 1006, 240 },
        { 600, 0, 500, 179 },    { 600, 0, 321, 0 },       { 600, 30, 0, 570 }, // never laid out: unclamped
    };

    for (const auto& c : cases)
        EXPECT_EQ (MainEditorLayout::dragRightColumnWidth (c.start, c.distance, c.available), c.expected)
            << c.start << " " << c.distance << " " << c.available;
}

TEST (MainEditorRoute, NamesAreExact)
{
    // The loop covers the route values 0 to 7. A route added after them is checked here once the
    // bound is raised.
    for (int i = 0; i < 8; ++i)
    {
        const auto route = (MainEditorRoute) i;
        EXPECT_EQ (mainEditorRouteFromName (mainEditorRouteName (route)), route) << i;
    }

    EXPECT_EQ (mainEditorRouteName (MainEditorRoute::graphs), "graphs");
    EXPECT_EQ (mainEditorRouteName (MainEditorRoute::hearingCorrection), "hearing_correction");
    EXPECT_EQ (mainEditorRouteFromName ("crossfeed"), MainEditorRoute::crossfeed);

    for (const auto* ignored : { "Graphs", "", "graphs ", "hearing-correction", "CROSSFEED" })
        EXPECT_EQ (mainEditorRouteFromName (ignored), std::nullopt) << ignored;
}
