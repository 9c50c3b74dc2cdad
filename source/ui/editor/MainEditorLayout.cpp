/*
 * Divides the editor's rectangle from the outside in: bars, navigation, content frame, right
 * column, then the bottom stack. Each step of compute() takes its share from what the earlier ones
 * left, so their order decides who loses room first in a small window. The main panel and the
 * inspector come last because they depend on the final areas. dragRightColumnWidth() applies the
 * same reserve and width limits as compute(), so a dragged width survives the next layout at the
 * same content width.
 */
#include "ui/editor/MainEditorLayout.h"

#include <algorithm>

MainEditorLayout::MainPanel MainEditorLayout::mainPanelFor (MainEditorRoute route, bool hasCrossfeedPanel,
                                                            bool hasGraphPanel) noexcept
{
    if (route == MainEditorRoute::crossfeed && hasCrossfeedPanel)
        return MainPanel::crossfeed;

    if (route == MainEditorRoute::graphs && hasGraphPanel)
        return MainPanel::graph;

    if (hasCrossfeedPanel)
        return MainPanel::crossfeed;

    return hasGraphPanel ? MainPanel::graph : MainPanel::none;
}

int MainEditorLayout::dragRightColumnWidth (int startWidth, int distance, int availableWidth) noexcept
{
    const auto width = startWidth - distance;

    // Without a measured width there is nothing to clamp against; compute() limits the value when
    // it next opens the column.
    if (availableWidth <= 0)
        return width;

    const auto s = availableWidth - MAIN_AREA_RESERVE;

    if (s <= 0)
        return 0;

    // For 1000 available, s is 679: a drag from 600 by 100 gives 500, and one by -200 asks for 800
    // and gets 679. Taking min(s, 240) as the lower bound keeps it from exceeding the upper one.
    return std::max (std::min (s, RIGHT_COLUMN_MIN_WIDTH), std::min (width, std::min (s, RIGHT_COLUMN_MAX_WIDTH)));
}

MainEditorLayout MainEditorLayout::compute (const Input& in)
{
    MainEditorLayout out;
    out.rightColumnWidth = in.rightColumnWidth;

    const auto W = in.width;
    const auto H = in.height;

    if (W <= 0 || H <= 0)
        return out;

    out.laidOut = true;

    // Bars.
    const auto t = in.hasTopBar ? std::min (H, TOP_BAR_HEIGHT) : 0;
    out.topBar = { 0, 0, W, t };
    const auto y0 = t;
    auto R = H - t;

    // The top bar is served first: at height 60 it gets 40 and the bottom bar the remaining 20.
    const auto b = in.hasBottomBar ? std::min (R, BOTTOM_BAR_HEIGHT) : 0;
    out.bottomBar = { 0, y0 + R - b, W, b };
    R -= b;

    // Navigation column: a margin on the left, top and bottom and a gap to the content.
    const auto c = in.hasNavigation ? std::min (W, NAVIGATION_WIDTH + MARGIN + NAVIGATION_GAP) : std::min (W, MARGIN);

    if (in.hasNavigation)
    {
        const auto x = std::min (c, MARGIN);
        // The gap is taken off before the column's width, so a narrow window shrinks the column:
        // at W = 100, c is 100, x is 4 and the width is 96 - 6 = 90.
        const auto width = std::max (0, std::min (c - x - std::min (c - x, NAVIGATION_GAP), NAVIGATION_WIDTH));
        const auto t2 = std::min (R, MARGIN);
        const auto height = (R - t2) - std::min (R - t2, MARGIN);
        out.navigation = { x, y0 + t2, width, height };
    }

    // Content frame.
    const auto x0 = c;
    const auto g = std::min (R, MARGIN);
    const auto y1 = y0 + g;
    const auto h = (R - g) - std::min (R - g, MARGIN);
    auto w = (W - c) - std::min (W - c, MARGIN);
    out.content = { x0, y1, w, h };

    // Right column behind the divider.
    if (in.rightColumnOpen && in.hasInspector && w > 0)
    {
        out.rightColumnAvailableWidth = w;
        const auto s = std::max (w - MAIN_AREA_RESERVE, 0);

        if (s > 0)
        {
            const auto lo = std::min (s, RIGHT_COLUMN_MIN_WIDTH);
            // The result replaces the requested width. For w = 1006, s is 685, so a request of 800
            // becomes 685 and leaves 321, of which the divider takes 6 and the main area 315.
            out.rightColumnWidth =
                out.rightColumnWidth < lo ? lo : std::min ({ out.rightColumnWidth, s, RIGHT_COLUMN_MAX_WIDTH });

            const auto k = std::min (w, out.rightColumnWidth);
            out.column = { x0 + w - k, y1, k, h };
            w -= k;
            const auto d = std::min (w, DIVIDER_WIDTH);
            out.divider = { x0 + w - d, y1, d, h };
            w -= d;
            out.rightColumn = true;
            out.dividerVisible = d > 0 && h > 0;
        }
    }

    if (! out.dividerVisible)
        out.divider = {};

    out.mainArea = { x0, y1, w, h };

    // The stack of help strip and row meters, from the bottom up.
    const auto stackInColumn = out.rightColumn && h > 0;
    // A copy, so it keeps the full height while S counts down what is left above the stacked
    // strips.
    const auto stack = stackInColumn ? out.column : out.mainArea;
    auto S = stack.getHeight();
    auto helpPlaced = false;

    if (in.hasHelpPanel && in.helpPanelVisible && S > 0)
    {
        // From a height of 600 the help strip starts at 536 and the row meters at 536 - 4 - 80 =
        // 452; one more margin leaves 448 for the panel above.
        S = std::max (S - MARGIN, 0);
        const auto p = std::min (S, HELP_HEIGHT);
        S -= p;
        out.help = { stack.getX(), stack.getY() + S, stack.getWidth(), p };
        out.helpVisible = true;
        helpPlaced = true;
    }

    const auto rowMetersWanted = in.hasRowMeters && in.meterContainerVisible && in.useRowMeters;

    if (rowMetersWanted && S >= 1)
    {
        S = std::max (S - MARGIN, 0);
        const auto r = std::min (S, ROW_METERS_HEIGHT);
        S -= r;
        out.rowMeters = { stack.getX(), stack.getY() + S, stack.getWidth(), r };
        out.rowMetersVisible = true;
        S -= std::min (S, MARGIN);
    }
    else if (helpPlaced)
    {
        S -= std::min (S, MARGIN);
    }

    // Only the area holding the stack shrinks; with a right column the main area keeps its full
    // height.
    if (stackInColumn)
        out.column.setHeight (S);
    else
        out.mainArea.setHeight (S);

    // Column meters float over the bottom-right corner of what is left of the stack.
    if (in.hasColumnMeters && in.meterContainerVisible && ! in.useRowMeters && stack.getWidth() >= 1 && S >= 1)
    {
        // S is not reduced here, because these meters overlay the panel instead of taking room
        // from it.
        const auto f = std::min (stack.getWidth(), COLUMN_METERS_WIDTH);
        const auto v = std::min (S, COLUMN_METERS_HEIGHT);
        out.columnMeters = { stack.getX() + stack.getWidth() - f, stack.getY() + S - v, f, v };
        out.columnMetersVisible = true;
    }

    // The main panel.
    if (out.mainArea.getWidth() >= 1 && out.mainArea.getHeight() >= 1)
        out.mainPanel = mainPanelFor (in.route, in.hasCrossfeedPanel, in.hasGraphPanel);

    // The inspector fills what is left of the right column.
    out.inspectorVisible = in.rightColumnOpen && in.hasInspector && ! out.column.isEmpty();

    return out;
}
