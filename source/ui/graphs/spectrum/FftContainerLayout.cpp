/*
 * Divides a view's width and height into the rectangles of the gear, the settings card, its close
 * button and the card's captions and drop-downs. The gear follows the view's scale, the card
 * follows its width, and everything inside the card is measured from the card. Space inside the
 * card is handed out from running remainders, so a small view gives shorter, narrower or empty
 * cells, never negative ones.
 */
#include "ui/graphs/spectrum/FftContainerLayout.h"

#include "ui/graphs/spectrum/FftViewLayout.h"

namespace
{
constexpr int FFT_CARD_MARGIN = 16;
constexpr int CARD_PADDING = 12;
constexpr int CARD_TOP = 16;
constexpr int FFT_CONTENT_TOP = 28;
constexpr int FFT_CLOSE_SIZE = 24;
constexpr int FFT_GAP = 10;
constexpr int CAPTION_HEIGHT = 18;
constexpr int FFT_DROPDOWN_HEIGHT = 28;
constexpr int CELL_HEIGHT = 46;

/** Takes `amount` from what is left, or what is left when that is less. */
int takeSpace (int& left, int amount)
{
    // The outer limit turns a negative amount into 0, which a narrow card's column width can be.
    const int taken = std::max (0, std::min (amount, left));
    left -= taken;
    return taken;
}
} // namespace

FftContainerLayout FftContainerLayout::compute (int width, int height)
{
    FftContainerLayout l;
    const float s = FftViewLayout::scaleFor (width, height);
    l.view = { 0, 0, width, height };

    int b = std::min (juce::roundToInt (22.0f * s), 28);
    if (b < 21)
        b = 20;
    int a = std::min (juce::roundToInt (6.0f * s), 10);
    if (a < 7)
        a = 6;
    // The gear is centred on a band `b` high that starts at `a`, and may be taller than it: at
    // scale 1, b is 22 and q is 28, so the gear starts 3 px above the band.
    const int q = juce::jlimit (24, 30, juce::roundToInt (28.0f * (float) b / 22.0f));
    const int p = juce::jlimit (8, 12, juce::roundToInt (8.0f * s));
    l.gear = { width - q - p, a + (b - q) / 2, q, q };

    const int d = width < 17 ? 0 : width - FFT_CARD_MARGIN;
    const int f = std::max (std::min (d, 416), 16) - 16;
    // About 55% of the width, kept between 240 and 400 where there is room. A width of 500 gives d
    // = 484 and e = 266, so the card is 250 wide at x = 234 and ends 16 px before the edge.
    int e = juce::jlimit (std::min (f, 240), f, juce::roundToInt (0.55f * (float) d));
    e = std::min (e, d);
    l.card = { width - e, CARD_TOP, e <= 16 ? 0 : e - 16, std::max (height - 32, 0) };

    const int cardWidth = std::max (l.card.getWidth(), FFT_CLOSE_SIZE);
    l.close = { l.card.getX() + cardWidth - 36, FFT_CONTENT_TOP, FFT_CLOSE_SIZE, FFT_CLOSE_SIZE };

    const int contentWidth = cardWidth - 2 * CARD_PADDING;
    const int contentHeight = std::max (l.card.getHeight(), FFT_CLOSE_SIZE) - 2 * CARD_PADDING;
    // The 44 is two paddings of 12 and two gaps of 10.
    const int columnWidth = (cardWidth - 44) / 3;
    const int x0 = l.card.getX() + CARD_PADDING;

    // Rows start below the close button; every amount is taken from what is left of the content.
    int heightLeft = contentHeight;
    const int rowsTop = FFT_CONTENT_TOP + takeSpace (heightLeft, 32);

    std::array<int, 3> columnX {}, columnW {};
    int widthLeft = contentWidth;
    int x = x0;
    for (size_t c = 0; c < 3; ++c)
    {
        if (c > 0)
            x += takeSpace (widthLeft, FFT_GAP);
        columnX[c] = x;
        columnW[c] = takeSpace (widthLeft, columnWidth);
        x += columnW[c];
    }

    int y = rowsTop;
    const auto placeRow = [&] (std::initializer_list<size_t> items)
    {
        // The caption takes its height first: with 30 px left it gets 18 and the drop-down 12.
        int cellLeft = std::min (CELL_HEIGHT, heightLeft);
        const int captionH = takeSpace (cellLeft, CAPTION_HEIGHT);
        const int dropDownH = takeSpace (cellLeft, FFT_DROPDOWN_HEIGHT);
        size_t column = 0;
        for (auto item : items)
        {
            l.captions[item] = { columnX[column], y, columnW[column], captionH };
            l.dropDowns[item] = { columnX[column], y + captionH, columnW[column], dropDownH };
            ++column;
        }
        const int used = captionH + dropDownH;
        heightLeft -= used;
        y += used;
    };

    placeRow ({ 0, 1, 2 });
    y += takeSpace (heightLeft, FFT_GAP);
    placeRow ({ 3, 4 });
    return l;
}
