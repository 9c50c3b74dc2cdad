/*
 * Places the bottom bar's children by spending one budget of free width. compute moves left and
 * shrinks free for the controls at the left edge, then only shrinks free for what is reserved at
 * the right, and gives the rest to layoutNotices. The order of these steps is also the priority:
 * on a narrow bar the earlier ones get their width and the later ones get what remains, down to
 * nothing.
 */
#include "ui/editor/BottomBarLayout.h"

#include <algorithm>
#include <cmath>

BottomBarLayout BottomBarLayout::compute (const Input& in)
{
    BottomBarLayout out;

    const int w = std::max (0, in.width - 10);
    const int h = std::max (0, in.height - 10);
    int left = 5;
    int free = w;

    const auto take = [&] (int amount)
    {
        const int taken = std::min (amount, free);
        left += taken;
        free -= taken;
    };
    const auto takeRight = [&] (int amount) { free -= std::min (amount, free); };

    // Halving a signed value rounds toward zero, as the integer division here does.
    {
        const int slot = std::min (MENU_WIDTH, free);
        // The full-size button is centred on its slot. With 50 px free the slot is 50 and x is 5 -
        // 15 = -10, so the button overhangs the slot by 15 px on both sides.
        out.menu = { left - (MENU_WIDTH - slot) / 2, 5 + (h - CONTROL_HEIGHT) / 2, MENU_WIDTH, CONTROL_HEIGHT };
        take (slot);
        take (CONTROL_GAP);
    }
    {
        const int slot = std::min (LANGUAGE_WIDTH, free);
        out.language = { left - (LANGUAGE_WIDTH - slot) / 2, 5 + (h - CONTROL_HEIGHT) / 2, LANGUAGE_WIDTH,
                         CONTROL_HEIGHT };
        take (slot);
        take (CONTROL_GAP);
    }
    {
        const int side = std::min (BLACKOUT_MAX_SIZE, h);
        const int slot = std::min (free, side);
        out.blackout = { left + (slot - side) / 2, 5 + (h - side) / 2, side, side };
        take (slot);
        take (CONTROL_GAP);
    }

    // Widths reserved at the right leave left alone, so left + free is the right edge of what
    // remains; the pill is placed against it.
    takeRight (5);
    takeRight (60);
    takeRight (5);

    if (in.pillShown)
    {
        const int textW = (int) std::lround (in.pillTextWidth);
        // A text of 72.4 px gives 72 + 28 = 100, and one of 30 px gives the minimum of 50 + 28 =
        // 78, unless less is free.
        const int p = std::min (std::max (PILL_MIN_TEXT_WIDTH, textW) + PILL_PADDING, free);
        out.pill = { left + free - p, 5, p, h };
        takeRight (p);
        takeRight (6);
    }

    takeRight (140);
    takeRight (8);

    out.noticeAreaX = left + 4;
    out.noticeAreaWidth = std::max (0, free - 8);
    out.notices = layoutNotices (out.noticeAreaX, out.noticeAreaWidth, w, h, in.noticeTextWidths);
    return out;
}

std::vector<juce::Rectangle<int>> BottomBarLayout::layoutNotices (int x0, int n, int innerWidth, int innerHeight,
                                                                  const std::vector<float>& textWidths)
{
    std::vector<juce::Rectangle<int>> bounds;
    const auto count = (int) textWidths.size();
    if (count == 0)
        return bounds;

    std::vector<int> widths;
    for (auto textWidth : textWidths)
        widths.push_back (std::min ((int) std::ceil (textWidth) + NOTICE_PADDING, n));

    // The inner max covers a block wider than the area, where x0 wins. For x0 = 200, n = 100 and a
    // block of 60, x is held between 200 and 240.
    const auto clampX = [x0, n] (int x, int blockWidth)
    { return std::max (x0, std::min (x, std::max (x0, x0 + n - blockWidth))); };

    if (count == 1)
    {
        const int p = widths[0];
        bounds.push_back ({ clampX (5 + (innerWidth - p) / 2, p), 5, p, innerHeight });
        return bounds;
    }

    const int gaps = NOTICE_GAP * (count - 1);
    const int available = std::max (0, n - gaps);
    int sum = 0;
    for (auto width : widths)
        sum += width;

    if (available < sum && sum > 0)
    {
        // Two notices of 100 and 60 in an area of 128 have 120 left after the gap, so the scale is
        // 0.75 and they become 75 and 45. The sum is rebuilt from the rounded widths so that the
        // block matches them.
        const float scale = (float) available / (float) sum;
        sum = 0;
        for (auto& width : widths)
        {
            width = std::max (0, (int) std::lround ((float) width * scale));
            sum += width;
        }
    }

    const int block = sum + gaps;
    int x = clampX (5 + (innerWidth - block) / 2, block);
    int remaining = block;

    for (int i = 0; i < count; ++i)
    {
        // The last notice takes the rest of the block, so the row ends exactly at the block's
        // right edge.
        if (i == count - 1)
        {
            bounds.push_back ({ x, 5, remaining, innerHeight });
            break;
        }

        const int width = std::min (remaining, widths[(size_t) i]);
        bounds.push_back ({ x, 5, width, innerHeight });
        x += width;
        remaining -= width;

        const int gap = std::min (NOTICE_GAP, remaining);
        x += gap;
        remaining -= gap;
    }

    return bounds;
}
