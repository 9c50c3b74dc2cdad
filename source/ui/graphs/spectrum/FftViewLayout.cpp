/*
 * Computes the spectrum view's rectangles and font sizes from its width and height. One clamped
 * scale sets the row height, and most other sizes follow from either of the two. The top row is
 * filled from both ends, and the title gets the space left in the middle if it fits.
 */
#include "ui/graphs/spectrum/FftViewLayout.h"

#include <cmath>

namespace
{
constexpr int PLOT_X = 50;
constexpr int PLOT_SIDE_MARGIN = 100;
constexpr int PLOT_BOTTOM_MARGIN = 30;
constexpr int FFT_TITLE_GAP = 12;
} // namespace

float FftViewLayout::scaleFor (int width, int height) noexcept
{
    if (width <= 0 || height <= 0)
        return 1.0f;

    // 340 x 250 gives scale 1; the tighter dimension decides.
    return juce::jlimit (0.8f, 1.5f, std::min ((float) width / 340.0f, (float) height / 250.0f));
}

float FftViewLayout::titleFontHeight (int width, int height)
{
    const auto s = scaleFor (width, height);
    // The same row height as in compute; the two must change together for the title font to match
    // the row.
    const int b = juce::jlimit (20, 28, juce::roundToInt (22.0f * s));
    return juce::jlimit (10.0f, 13.0f, 11.0f * (float) b / 22.0f);
}

FftViewLayout FftViewLayout::compute (int width, int height, float titleWidth)
{
    FftViewLayout l;
    const float s = scaleFor (width, height);
    l.scale = s;
    l.topMargin = juce::jlimit (6, 10, juce::roundToInt (6.0f * s));
    l.rowHeight = juce::jlimit (20, 28, juce::roundToInt (22.0f * s));
    l.labelBand = std::min (juce::roundToInt (10.0f * s), 14);
    if (l.labelBand < 10)
        l.labelBand = 9;

    const int a = l.topMargin;
    const int b = l.rowHeight;
    const int top = a + b + l.labelBand;
    l.plot = { (float) PLOT_X, (float) top, (float) (width - PLOT_SIDE_MARGIN),
               (float) (height - top - PLOT_BOTTOM_MARGIN) };
    l.cornerRadius = juce::jlimit (4.0f, 7.0f, 4.0f * s);
    l.axisFontHeight = juce::jlimit (9.0f, 10.75f, 9.5f * (float) b / 22.0f);

    const float t = (float) b / 22.0f;
    // Centred on the plot's left edge: with a row height of 22 it spans 39 … 61 around 50.
    l.dbRangeBox = { PLOT_X - b / 2, a, b, b };

    int gap = std::min (juce::roundToInt (6.0f * t), 8);
    if (gap < 6)
        gap = 5;
    const int wide = juce::roundToInt (44.0f * t);
    const int narrow = juce::roundToInt (22.0f * t);

    auto& stereo = l.channelButtons[0];
    auto& left = l.channelButtons[1];
    auto& right = l.channelButtons[2];
    auto& mid = l.channelButtons[3];
    auto& side = l.channelButtons[4];
    stereo = { l.dbRangeBox.getRight() + gap, a, wide, b };
    left = { stereo.getRight() + gap, a, narrow, b };
    right = { left.getRight() + gap, a, narrow, b };
    // Ends 50 short of the right side, flush with the plot; mid is then placed to its left.
    side = { width - wide - PLOT_X, a, wide, b };
    mid = { side.getX() - gap - wide, a, wide, b };

    l.textHeight = juce::jlimit (10.0f, 13.0f, 11.0f * t);

    const int titleX = right.getRight() + FFT_TITLE_GAP;
    const int available = std::max (mid.getX() - titleX - FFT_TITLE_GAP, 0);
    // Otherwise the title rectangle keeps its initial value. At 340 x 250 only 5 pixels remain, so
    // no title is placed.
    if (available >= (int) std::ceil (titleWidth) + FFT_TITLE_GAP)
        l.title = { titleX, a, available, b };

    return l;
}
