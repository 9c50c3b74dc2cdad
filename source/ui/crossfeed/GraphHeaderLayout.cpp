#include "ui/crossfeed/GraphHeaderLayout.h"

#include <algorithm>
#include <numeric>

namespace GraphHeaderLayout
{
namespace
{
constexpr int SMALL_BUTTON = 26;
constexpr int LARGE_BUTTON = 36;
constexpr int EDGE = 8;
constexpr int GAP = 8;
constexpr int TITLE_MIN_WIDTH = 158;
constexpr int TITLE_MIN_IN_ROW = 25;
constexpr int ICON = 18;
constexpr int ROW_TOP = 6;
constexpr int TITLE_X = 12;
constexpr int TITLE_MAX_HEIGHT = 18;
constexpr int ROW_HEIGHT = 38;
constexpr int LARGE_ROW_HEIGHT = 48;
constexpr int TWO_ROW_HEIGHT = 60;
constexpr int LARGE_TWO_ROW_HEIGHT = 70;
constexpr int TITLE_ONLY_HEIGHT = 30;
constexpr int EMPTY_TWO_ROW_HEIGHT = 12;

bool hasRow (const Flags& f) noexcept
{
    return f.showViewSelector || f.showChannelButtons;
}
} // namespace

int buttonSize (const Flags& flags) noexcept
{
    return flags.largeButtons ? LARGE_BUTTON : SMALL_BUTTON;
}

int fullLayoutMinimumWidth (const Flags& f) noexcept
{
    const int b = buttonSize (f);
    int width = 2 * EDGE;
    if (f.reserveIconSlot && hasRow (f))
        width += b + GAP;
    if (f.showViewSelector)
        width += f.pillWidth + GAP;
    if (f.titleShown)
        width += TITLE_MIN_WIDTH;
    if (f.showChannelButtons)
        width += 2 * b + GAP;
    return width;
}

int resolveMode (const Flags& f, int width) noexcept
{
    if (f.layoutMode != MODE_AUTOMATIC)
        return f.layoutMode;

    return fullLayoutMinimumWidth (f) > width ? MODE_TWO_ROWS : MODE_ONE_ROW;
}

int preferredHeight (const Flags& f, int mode) noexcept
{
    const bool row = hasRow (f);
    const int rowHeight = f.largeButtons ? LARGE_ROW_HEIGHT : ROW_HEIGHT;

    if (mode == MODE_HIDDEN)
        return 0;
    if (row && f.titleShown)
        return mode == MODE_TWO_ROWS ? (f.largeButtons ? LARGE_TWO_ROW_HEIGHT : TWO_ROW_HEIGHT) : rowHeight;
    if (row)
        return rowHeight;
    if (f.titleShown)
        return TITLE_ONLY_HEIGHT;
    return mode == MODE_TWO_ROWS ? EMPTY_TWO_ROW_HEIGHT : 0;
}

Bounds layout (const Flags& f, int width, int height) noexcept
{
    Bounds out;
    out.mode = resolveMode (f, width);

    if (out.mode == MODE_HIDDEN)
        return out;

    out.selectorVisible = f.showViewSelector;
    out.channelButtonsVisible = f.showChannelButtons;
    out.titleVisible = f.titleShown;

    const int b = buttonSize (f);
    const bool row = hasRow (f);
    int W = std::max (width - 2 * EDGE, 0);
    int H = std::max (height - 2 * ROW_TOP, 0);
    int rowHeight = 0;
    int x = EDGE;

    if (row)
    {
        rowHeight = std::min (H, b);
        H -= rowHeight;

        if (f.reserveIconSlot)
        {
            const int s = std::min (W, b);
            W -= s;
            out.iconSlot = { (s - ICON) / 2 + EDGE, (rowHeight - ICON) / 2 + ROW_TOP, ICON, ICON };
            const int g = std::min (W, GAP);
            W -= g;
            x = s + g + EDGE;
        }

        if (f.showChannelButtons)
        {
            const int right = std::min (W, b);
            out.rightButton = { x + W - right, ROW_TOP, right, rowHeight };
            W -= right;
            W -= std::min (W, GAP);
            const int left = std::min (W, b);
            out.leftButton = { x + W - left, ROW_TOP, left, rowHeight };
            W -= left;
            W -= std::min (W, GAP);
        }

        if (f.showViewSelector)
        {
            const int selectorWidth = std::min (f.pillWidth, W);
            out.selector = { x, ROW_TOP, selectorWidth, rowHeight };
            W -= selectorWidth;
            const int g = std::min (W, GAP);
            W -= g;
            x += selectorWidth + g;
        }
    }

    if (f.titleShown)
    {
        if (out.mode == MODE_ONE_ROW && row)
        {
            if (W >= TITLE_MIN_IN_ROW)
                out.title = { x, ROW_TOP, W, rowHeight };
        }
        else
        {
            const int gap = row ? std::min (H, 4) : 0;
            const int y = (row ? rowHeight + ROW_TOP : ROW_TOP) + gap;
            out.title = { TITLE_X, y, std::max (width - 2 * EDGE, EDGE) - EDGE,
                          std::clamp (H - gap, 0, TITLE_MAX_HEIGHT) };
        }
    }

    return out;
}

std::vector<juce::Rectangle<float>> segmentRects (const std::vector<int>& naturalWidths, float width, float height)
{
    std::vector<juce::Rectangle<float>> rects;

    if (naturalWidths.empty())
        return rects;

    const float total = float (std::accumulate (naturalWidths.begin(), naturalWidths.end(), 0));
    const bool shrink = width < total;
    const float scale = shrink && total > 0.0f ? width / total : 1.0f;
    const float extra = shrink ? 0.0f : (width - total) / float (naturalWidths.size());

    float x = 0.0f;
    for (const int natural : naturalWidths)
    {
        const float w = float (natural) * scale + extra;
        rects.emplace_back (x, 0.0f, w, height);
        x += w;
    }

    return rects;
}
} // namespace GraphHeaderLayout
