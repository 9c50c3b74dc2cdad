#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where a graph tile puts its title row (title, LOCK, OPEN, remove) and its graph. */
struct GraphTileLayout
{
    juce::Rectangle<int> title, lockButton, openButton, removeButton, content;

    /** Inset of everything from the tile's edges. */
    static constexpr int INSET_PX = 6;
    /** The title band's height, and where a press starts a drag (6 to 29). */
    static constexpr int TITLE_ROW_PX = 24;

    /** The layout of a tile of w x h. */
    static GraphTileLayout compute (int width, int height) noexcept
    {
        constexpr int BUTTON_GAP_PX = 4;
        constexpr int REMOVE_WIDTH_PX = 26;
        constexpr int OPEN_WIDTH_PX = 52;
        constexpr int LOCK_WIDTH_PX = 48;

        GraphTileLayout out;
        auto b = juce::jmax (height - 2 * INSET_PX, 0);
        const auto t = juce::jmin (b, TITLE_ROW_PX);
        b -= t;
        const auto g = juce::jmin (b, BUTTON_GAP_PX);
        const auto c = width >= 2 * INSET_PX + 1 ? width - 2 * INSET_PX : 0;

        auto rest = c;
        const auto place = [&] (juce::Rectangle<int>& target, int wanted, bool gapAfter)
        {
            const auto w = juce::jmin (rest, wanted);
            rest -= w;
            target = { INSET_PX + rest, INSET_PX, w, t };
            if (gapAfter)
                rest -= juce::jmin (rest, BUTTON_GAP_PX);
        };

        place (out.removeButton, REMOVE_WIDTH_PX, true);
        place (out.openButton, OPEN_WIDTH_PX, true);
        place (out.lockButton, LOCK_WIDTH_PX, false);

        out.title = { INSET_PX, INSET_PX, rest - juce::jmin (rest, INSET_PX), t };
        out.content = { INSET_PX, INSET_PX + t + g, c, b - g };
        return out;
    }
};
