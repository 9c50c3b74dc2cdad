/*
 * Splits the card's width and height into integer rectangles. Dashboard mode returns early with
 * the visuals host alone; otherwise the columns take the left strip first and the graph stack gets
 * what remains to its right. Whatever a path does not reach keeps its default: an empty rectangle
 * and a false flag.
 */
#include "ui/crossfeed/CrossfeedPanelLayout.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int LEFT_EDGE = 5;
constexpr int TOP = 7;
constexpr int COLUMN_STRIP_END = 305;
constexpr int COLUMN_WIDTH = 100;
// The columns keep these heights whatever the card's height.
constexpr int COLUMN_HEIGHTS[3] = { 545, 466, 399 };
constexpr int GRAPH_GAP = 10;
constexpr int MIN_GRAPH_WIDTH = 140;
constexpr int MIN_GRAPH_HEIGHT = 210;
constexpr int MAX_GRAPH_STACK = 545;
constexpr int SLOT_SPACING_TOTAL = 20;
constexpr int SLOT_SPACING = 10;
constexpr int LABEL_HEIGHT = 18;
constexpr int LABEL_GAP = 2;

static_assert (CrossfeedPanelLayout::SCROLL_BAR_THICKNESS <= GRAPH_GAP, "the scroll bar stays off the graphs");
} // namespace

CrossfeedPanelLayout CrossfeedPanelLayout::compute (int w, int h, bool dashboardMode) noexcept
{
    CrossfeedPanelLayout out;

    if (dashboardMode)
    {
        const int left = std::min (w, LEFT_EDGE);
        out.visualsHostVisible = true;
        out.visualsHost = { left + GRAPH_GAP, TOP, std::max (0, w - left - 2 * GRAPH_GAP), std::max (0, h - TOP) };
        return out;
    }

    out.columnsVisible = true;
    int x = std::min (w, LEFT_EDGE);
    const int stripEnd = std::min (w, COLUMN_STRIP_END);
    for (size_t i = 0; i < 3; ++i)
    {
        // A narrow card cuts the columns from the right: at w = 250 the widths are 100, 100 and
        // 45.
        const int columnWidth = std::min (std::max (0, stripEnd - x), COLUMN_WIDTH);
        out.columns[i] = { x, TOP, columnWidth, COLUMN_HEIGHTS[i] };
        x += columnWidth;
    }

    out.controlsContentWidth = stripEnd;
    out.controlsContentHeight = TOP + *std::max_element (std::begin (COLUMN_HEIGHTS), std::end (COLUMN_HEIGHTS));
    out.controlsView = { 0, 0, std::min (w, stripEnd + SCROLL_BAR_THICKNESS), std::max (0, h) };

    const int graphX = stripEnd + GRAPH_GAP;
    const int graphWidth = std::max (0, w - stripEnd - 2 * GRAPH_GAP);
    // With the full strip of 305, the graphs need w of at least 465 and h of at least 217; below
    // either they stay hidden while the columns remain.
    if (w - stripEnd - 2 * GRAPH_GAP < MIN_GRAPH_WIDTH || h - TOP < MIN_GRAPH_HEIGHT)
        return out;

    out.graphsVisible = true;
    const int avail = std::min (std::max (0, h - TOP), MAX_GRAPH_STACK);
    const int share = (avail - SLOT_SPACING_TOTAL) / 3;
    int y = TOP;
    int remaining = avail;

    for (size_t i = 0; i < 3; ++i)
    {
        if (i > 0)
        {
            const int spacing = std::min (remaining, SLOT_SPACING);
            y += spacing;
            remaining -= spacing;
        }

        // The last slot takes the division's remainder, so the stack fills avail exactly: for 210,
        // share is 63 and the slots are 63, 63 and 64.
        const int slot = i < 2 ? std::min (remaining, share) : remaining;
        const int label = std::min (slot, LABEL_HEIGHT);
        const int gap = std::min (slot - label, LABEL_GAP);
        out.graphLabels[i] = { graphX, y, graphWidth, label };
        out.graphs[i] = { graphX, y + label + gap, graphWidth, slot - label - gap };
        y += slot;
        remaining -= slot;
    }

    return out;
}
