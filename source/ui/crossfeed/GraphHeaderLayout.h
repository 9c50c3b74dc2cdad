#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The graph header bar's arithmetic: its minimum one-row width, the resolved arrangement, the height an
    owner gives it and where each child goes; and the segments of a pill control. Pure functions. */
namespace GraphHeaderLayout
{
constexpr int MODE_AUTOMATIC = 0;
constexpr int MODE_ONE_ROW = 1;
constexpr int MODE_TWO_ROWS = 2;
constexpr int MODE_HIDDEN = 3;

/** What the bar shows. titleShown means the title is switched on and its text is not empty. */
struct Flags
{
    int layoutMode = MODE_AUTOMATIC;
    bool largeButtons = false;
    bool showViewSelector = true;
    bool showChannelButtons = true;
    bool titleShown = false;
    bool reserveIconSlot = true;
    int pillWidth = 0;
};

/** Where the children go; a child whose flag is off is hidden. */
struct Bounds
{
    int mode = MODE_ONE_ROW;
    bool selectorVisible = false, channelButtonsVisible = false, titleVisible = false;
    juce::Rectangle<int> iconSlot, selector, leftButton, rightButton, title;
};

/** Button and row size: 36 with large buttons, else 26. */
int buttonSize (const Flags& flags) noexcept;

/** The width below which the automatic mode uses two rows; 16 with everything hidden. */
int fullLayoutMinimumWidth (const Flags& flags) noexcept;

/** The layout mode, with automatic resolved by the width. */
int resolveMode (const Flags& flags, int width) noexcept;

/** The height an owner gives the bar in a resolved mode. */
int preferredHeight (const Flags& flags, int resolvedMode) noexcept;

/** The children's bounds in a bar of this size. */
Bounds layout (const Flags& flags, int width, int height) noexcept;

/** A pill's segments for the natural widths of its texts: natural width plus an equal share of spare width,
    or all shrunk in proportion when the pill is narrower; none without items. */
std::vector<juce::Rectangle<float>> segmentRects (const std::vector<int>& naturalWidths, float width, float height);
} // namespace GraphHeaderLayout
