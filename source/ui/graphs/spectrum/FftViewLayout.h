#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the FFT view puts its controls and plot for a size, from the reference size 340 × 250. */
struct FftViewLayout
{
    /** min(w / 340, h / 250) within 0.8 … 1.5; 1 for an empty size. */
    float scale = 1.0f;
    int topMargin = 6;
    int rowHeight = 22;
    int labelBand = 10;
    /** The plot: x 50, below the controls and labels, 50 px in from either side, 30 above the bottom. */
    juce::Rectangle<float> plot;
    float cornerRadius = 4.0f;
    float axisFontHeight = 9.5f;
    /** Height of the buttons' and the title's text. */
    float textHeight = 11.0f;

    juce::Rectangle<int> dbRangeBox;
    /** Stereo, left, right, mid, side. */
    std::array<juce::Rectangle<int>, 5> channelButtons;
    /** Empty when the title does not fit between the R and MID buttons. */
    juce::Rectangle<int> title;

    /** The smallest view whose controls, title and labels all find room: a smaller one is hidden
        by its host. */
    static constexpr juce::Point<int> MINIMUM_SIZE_PX { 300, 110 };

    /** The layout of a view of `width` × `height`; `titleWidth` is the title's text width in the
        title font of that size (see titleFontHeight). */
    static FftViewLayout compute (int width, int height, float titleWidth);

    /** The height of the title font for a view size. */
    static float titleFontHeight (int width, int height);

    /** The reference scale of the spectrum views. */
    static float scaleFor (int width, int height) noexcept;
};
