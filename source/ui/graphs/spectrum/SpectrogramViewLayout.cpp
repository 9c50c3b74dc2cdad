/*
 * Places the header controls and the warp strip in whole pixels. Two factors are at work: s, the
 * view's own scale, sets horizontal offsets and paddings, while k, the rounded row height over 22,
 * sets button widths, gaps and text. The picker and three buttons run from the left, the last two
 * buttons from the right, and the title gets what remains between them.
 */
#include "ui/graphs/spectrum/SpectrogramViewLayout.h"

#include "ui/graphs/spectrum/FftViewLayout.h"

#include <cmath>

namespace
{
constexpr int ROW_TOP = 3;
constexpr int TITLE_GAP = 12;

int rowHeightFor (float s)
{
    // The row stays within 18 … 30: s = 1.5 rounds to 33 and becomes 30, s = 0.5 gives 11 and
    // becomes 18.
    const int row = std::min (juce::roundToInt (22.0f * s), 30);
    return row < 19 ? 18 : row;
}
} // namespace

// Must agree with the textHeight that compute sets, because titleWidth is measured in this font.
float SpectrogramViewLayout::textHeightFor (int width, int height)
{
    const float k = (float) rowHeightFor (FftViewLayout::scaleFor (width, height)) / 22.0f;
    return juce::jlimit (10.0f, 14.0f, 12.0f * k);
}

SpectrogramViewLayout SpectrogramViewLayout::compute (int width, int height, float titleWidth)
{
    SpectrogramViewLayout l;
    const float s = FftViewLayout::scaleFor (width, height);
    l.scale = s;
    l.rowHeight = rowHeightFor (s);
    const int rowH = l.rowHeight;
    const float k = (float) rowH / 22.0f;

    const int stereoW = juce::roundToInt (44.0f * k);
    const int lrW = juce::roundToInt (22.0f * k);
    int gap = juce::roundToInt (5.0f * k);
    if (gap < 5)
        gap = 4;
    int rightPad = std::min (juce::roundToInt (5.0f * s), 8);
    if (rightPad < 5)
        rightPad = 4;
    int gearW = std::min (juce::roundToInt (30.0f * s), 30);
    if (gearW < 25)
        gearW = 24;

    // At s = 1 the picker spans 30 to 52 and the first button starts at 52.
    l.rangePicker = { juce::roundToInt (65.0f * s) - juce::roundToInt (35.0f * s), ROW_TOP, stereoW / 2, rowH };
    // The buttons start right of the picker even where rounding would draw them a pixel into it.
    const int x0 =
        std::max (juce::roundToInt (65.0f * s) - juce::roundToInt (15.0f * s) + 2, l.rangePicker.getRight()) - 2;
    l.channelButtons[0] = { x0 + 2, ROW_TOP, stereoW, rowH };
    l.channelButtons[1] = { x0 + 2 + stereoW + gap, ROW_TOP, lrW, rowH };
    l.channelButtons[2] = { x0 + 2 + stereoW + lrW + 2 * gap, ROW_TOP, lrW, rowH };

    // Room on the right for the container's settings button.
    const int right = width - (juce::roundToInt (10.0f * s) + rightPad + gearW + gap);
    l.channelButtons[4] = { right - stereoW, ROW_TOP, stereoW, rowH };
    l.channelButtons[3] = { right - 2 * stereoW - gap, ROW_TOP, stereoW, rowH };

    l.textHeight = juce::jlimit (10.0f, 14.0f, 12.0f * k);
    const int left = l.channelButtons[2].getRight() + TITLE_GAP;
    const int available = std::max (l.channelButtons[3].getX() - left - TITLE_GAP, 0);
    // At s = 1 and width 340 the space is 197 - 162 - 12 = 23, so a title wider than 11 keeps the
    // empty rectangle.
    if (available >= (int) std::ceil (titleWidth) + TITLE_GAP)
        l.title = { left, ROW_TOP, available, rowH };

    l.gridWarpStrip = gridWarpStripFor (height);
    return l;
}
