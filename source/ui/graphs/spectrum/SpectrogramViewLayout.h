#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the spectrogram view puts its header row (range picker, channel buttons, title) and the
    grid-warp strip, from the reference size 340 × 250. */
struct SpectrogramViewLayout
{
    float scale = 1.0f;
    int rowHeight = 22;
    /** Height of the buttons' and the title's text. */
    float textHeight = 12.0f;
    juce::Rectangle<int> rangePicker;
    /** Stereo, left, right, mid, side. */
    std::array<juce::Rectangle<int>, 5> channelButtons;
    /** Empty when the title does not fit between the R and MID buttons. */
    juce::Rectangle<int> title;
    /** The invisible slider that holds the grid warp; the mouse wheel works over it. */
    juce::Rectangle<int> gridWarpStrip;

    /** The layout of a view of `width` × `height`; `titleWidth` is the title's text width in the
        bold font of textHeightFor. */
    static SpectrogramViewLayout compute (int width, int height, float titleWidth);

    /** The smallest view whose controls and axis labels all find room: a smaller one is hidden by
        its host. */
    static constexpr juce::Point<int> MINIMUM_SIZE_PX { 300, 200 };

    /** The height of the header text for a view size. */
    static float textHeightFor (int width, int height);

    /** The grid-warp strip of a view of that height. */
    static juce::Rectangle<int> gridWarpStripFor (int height) noexcept { return { 93, height - 25, 100, 20 }; }
};
