/*
 * Turns a container size into integer rectangles and keeps no state between calls. compute() fills
 * one result in stages: the view, the view-control panel if there is room, the gear and, with the
 * overlay on, the settings card with its grid of captions and drop-downs. The rectangles of a
 * skipped stage stay empty. Panel rows are relative to the panel, while the card's contents use
 * container coordinates. computeRow() divides a single panel row, given its size and the width of
 * its readout text.
 */
#include "ui/graphs/spectrum/SpectrogramContainerLayout.h"

#include <cmath>

namespace
{
constexpr int MIN_PANEL_WIDTH = 360;
constexpr int MIN_PANEL_HEIGHT = 260;
constexpr int CARD_MARGIN = 16;
constexpr int CONTENT_TOP = 28;
constexpr int CLOSE_SIZE = 24;
constexpr int GAP = 10;
constexpr int LABEL_HEIGHT = 18;
constexpr int DROPDOWN_HEIGHT = 28;
constexpr int BLOCK_HEIGHT = 46;
constexpr int AVERAGE_CLEARANCE = 20;
/** A view-control row's least height: its caption line and a slider under it. */
constexpr int MIN_CONTROL_ROW_HEIGHT = 30;

int nearest (float x)
{
    return juce::roundToInt (x);
}

// Hands out up to `amount` of what remains in `left` and reduces it, so a run of calls cannot
// exceed the space. A negative amount counts as zero, which the column width needs on a tiny card,
// where (24 - 44) / 3 is -6.
int take (int& left, int amount)
{
    const int taken = std::max (0, std::min (amount, left));
    left -= taken;
    return taken;
}
} // namespace

SpectrogramContainerLayout SpectrogramContainerLayout::compute (int w, int h, bool overlayEnabled)
{
    SpectrogramContainerLayout l;
    l.view = { 0, 0, w, h };

    if (overlayEnabled && w >= MIN_PANEL_WIDTH && h >= MIN_PANEL_HEIGHT)
    {
        // The scale is 1 at 900 × 520 and follows the tighter side. Each measure then has its own
        // limits: at 360 × 260 the scale is 0.8, and the row height of 37 is raised to 42.
        const float s = juce::jlimit (0.8f, 1.35f, std::min ((float) h / 520.0f, (float) w / 900.0f));
        const int e = juce::jlimit (6, 12, nearest (8.0f * s));
        const int m = juce::jlimit (42, 58, nearest (46.0f * s));
        const int t = juce::jlimit (12, 28, nearest (18.0f * s));
        const int pw = juce::jlimit (96, 132, nearest (112.0f * s));
        const int rh = juce::jlimit (42, 52, nearest (46.0f * s));
        const int py = juce::jlimit (7, 11, nearest (8.0f * s));
        const int g = juce::jlimit (3, 6, nearest (4.0f * s));
        const int px = juce::jlimit (8, 12, nearest (9.0f * s));

        const int aw = std::max (w - 2 * e, 0);
        const int ah = std::max (h - 2 * e, 0);
        const int mTaken = std::min (ah, m);
        const int tTaken = std::min (ah - mTaken, t);
        const int ph = std::min (ah - mTaken - tTaken, 5 * rh + 2 * py + 4 * g);
        const int panelW = std::min (aw, pw);

        // A short panel shares its height among the five rows rather than cutting the last; one
        // too short for five rows of a caption and a slider is not offered.
        const int rows = (int) NUM_ROWS;
        // At 360 × 260 the panel is 192 high. Less 7 of padding at each end and four gaps of 3,
        // that leaves 166, or 33 a row.
        const int rowHeight = std::min (rh, (std::max (ph - 2 * py, 0) - (rows - 1) * g) / rows);
        l.viewControlsAllowed = rowHeight >= MIN_CONTROL_ROW_HEIGHT;

        if (l.viewControlsAllowed)
        {
            l.viewControlPanel = { e + aw - panelW, e + mTaken, panelW, ph };

            int y = py;
            for (size_t row = 0; row < NUM_ROWS; ++row)
            {
                if (row > 0)
                    y += g;
                l.viewControlRows[row] = { px, y, std::max (panelW - 2 * px, 0), rowHeight };
                y += rowHeight;
            }
        }
    }

    // The gear, on the header row's right end.
    const float c = juce::jlimit (0.8f, 1.5f, std::min ((float) h / 250.0f, (float) w / 340.0f));
    const int gearSide = juce::jlimit (24, 30, nearest (30.0f * c));
    const int rowHeight = juce::jlimit (18, 30, nearest (22.0f * c));
    // Centred on the row, but never above the container's top edge, which would cut it.
    l.gear = { w - gearSide - nearest (10.0f * c), std::max (3 + (rowHeight - gearSide) / 2, 0), gearSide, gearSide };

    if (! overlayEnabled)
        return l;

    const int aw = std::max (w - CARD_MARGIN, 0);
    const int ah = std::max (h - CARD_MARGIN, 0);
    // Counts 16 more than the card's final width: a container 900 wide gives 300, so the card is
    // 284 wide and ends 16 short of the right edge.
    const int span = std::min (std::max (std::min (aw, 536), 16) - 16, 300);
    const int cardHeight = std::max (std::min (ah, 254) - 16, 0);
    l.card = { aw - span + CARD_MARGIN, CARD_MARGIN, std::max (span - 16, 0), cardHeight };

    // Held to at least 24 so that the content, inset by 12 on each side, cannot get a negative
    // width.
    const int cardSpan = std::max (span - 16, 24);
    const juce::Rectangle<int> content { l.card.getX() + 12, CONTENT_TOP, cardSpan - 24,
                                         std::max (std::min (ah, 254) - 16, 24) - 24 };
    l.close = { l.card.getX() + cardSpan - 36, CONTENT_TOP, CLOSE_SIZE, CLOSE_SIZE };

    // The 44 is two insets of 12 and two gaps of 10, so a card 284 wide gets three columns of 80.
    const int columnWidth = (cardSpan - 44) / 3;
    std::array<int, 3> columnX {}, columnW {};
    int widthLeft = content.getWidth();
    int x = content.getX();
    for (size_t col = 0; col < 3; ++col)
    {
        if (col > 0)
            x += take (widthLeft, GAP);
        columnX[col] = x;
        columnW[col] = take (widthLeft, columnWidth);
        x += columnW[col];
    }

    int heightLeft = content.getHeight();
    int y = content.getY();
    for (size_t row = 0; row < 4; ++row)
    {
        if (row > 0)
            y += take (heightLeft, GAP);

        const int blockHeight = take (heightLeft, BLOCK_HEIGHT);
        int blockLeft = blockHeight;
        const int labelH = take (blockLeft, LABEL_HEIGHT);
        const int dropDownH = take (blockLeft, DROPDOWN_HEIGHT);

        for (size_t col = 0; col < 3; ++col)
        {
            const size_t item = row * 3 + col;
            // The grid has twelve cells for eleven items, so the last cell stays unused.
            if (item >= NUM_ITEMS)
                break;

            l.labels[item] = { columnX[col], y, columnW[col], labelH };
            const int dropDownW = item == AVERAGE_ITEM ? std::max (columnW[col] - AVERAGE_CLEARANCE, 0) : columnW[col];
            l.dropDowns[item] = { columnX[col], y + labelH, dropDownW, dropDownH };
        }
        y += blockHeight;
    }

    return l;
}

SpectrogramContainerLayout::Row SpectrogramContainerLayout::computeRow (int w, int h, float valueTextWidth)
{
    const int textLine = std::min (h, 15);
    const int t = (int) std::ceil (valueTextWidth);

    int valueWidth = 28;
    if (t >= 20)
    {
        // Text of 20 or more gets 8 spare, capped at half the row or 30, whichever is larger: text
        // of 40 in a row of 94 gets 47. At 20 this gives 28, the same as the fixed width for
        // shorter text.
        const int half = w / 2;
        valueWidth = std::min (t + 8, half >= 31 ? half : 30);
    }
    valueWidth = std::min (valueWidth, w);

    Row row;
    row.value = { w - valueWidth, 0, valueWidth, textLine };
    row.name = { 0, 0, w - valueWidth, textLine };
    row.slider = { 0, textLine + 1, std::max (w, 0), std::max (h - textLine - 2, 0) };
    return row;
}
