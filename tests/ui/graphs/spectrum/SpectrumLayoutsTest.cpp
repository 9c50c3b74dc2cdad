/*
 * Pins the pixel geometry of the FFT and spectrogram views and of the containers around them, plus
 * the fade of the spectrogram's view controls. The layout tests pass a size, and for the views the
 * title's text width, to a compute function and compare the returned rectangles mostly with
 * literal numbers, so they need no component and no message loop. View control rows count from
 * their panel's corner, while the settings cards' captions and drop-downs count from the
 * container's. The fade is the one object with state, stepped tick by tick.
 */
#include "ui/graphs/spectrum/FftContainerLayout.h"
#include "ui/graphs/spectrum/FftViewLayout.h"
#include "ui/graphs/spectrum/SpectrogramContainerLayout.h"
#include "ui/graphs/spectrum/SpectrogramViewControlFade.h"
#include "ui/graphs/spectrum/SpectrogramViewLayout.h"

#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;
}

TEST (FftViewLayout, ReferenceSizeAndScaledSizes)
{
    const auto l = FftViewLayout::compute (340, 250, 80.0f);
    EXPECT_EQ (l.scale, 1.0f);
    EXPECT_EQ (l.topMargin, 6);
    EXPECT_EQ (l.rowHeight, 22);
    EXPECT_EQ (l.labelBand, 10);
    // The parts stack: margin 6, row 22 and label band 10 put the plot at y 38. Its right edge, 50
    // + 240 = 290, is also where the last button ends (246 + 44).
    EXPECT_EQ (l.plot, (juce::Rectangle<float> { 50, 38, 240, 182 }));
    EXPECT_EQ (l.dbRangeBox, (R { 39, 6, 22, 22 }));
    EXPECT_EQ (l.channelButtons[0], (R { 67, 6, 44, 22 }));
    EXPECT_EQ (l.channelButtons[1], (R { 117, 6, 22, 22 }));
    EXPECT_EQ (l.channelButtons[2], (R { 145, 6, 22, 22 }));
    EXPECT_EQ (l.channelButtons[3], (R { 196, 6, 44, 22 }));
    EXPECT_EQ (l.channelButtons[4], (R { 246, 6, 44, 22 }));
    // R ends at 167 and MID starts at 196; keeping 12 px clear on both sides of the title leaves
    // 29 - 24 = 5.
    EXPECT_TRUE (l.title.isEmpty()) << "5 px between R and MID cannot hold a title";

    // Twice the size: scale held at 1.5; the title fits when its width leaves 12 px to spare.
    const auto big = FftViewLayout::compute (900, 520, 80.0f);
    EXPECT_EQ (big.scale, 1.5f);
    // The row does not follow the scale in full: 22 x 1.5 would be 33. The margin does (6 x 1.5 =
    // 9), and the plot starts at 9 + 28 + 14 = 51.
    EXPECT_EQ (big.rowHeight, 28);
    EXPECT_EQ (big.topMargin, 9);
    EXPECT_EQ (big.labelBand, 14);
    EXPECT_EQ (big.plot.getY(), 51.0f);
    EXPECT_FLOAT_EQ (big.axisFontHeight, 10.75f);
    EXPECT_FLOAT_EQ (big.textHeight, 13.0f);
    EXPECT_FALSE (big.title.isEmpty());
    EXPECT_EQ (big.title.getX(), big.channelButtons[2].getRight() + 12);
    EXPECT_EQ (big.title.getRight(), big.channelButtons[3].getX() - 12);
    // The room does not depend on the text, so it is measured once and then used to probe the
    // limit: a text 12 px narrower than the room still fits, half a pixel more empties the title.
    const int room = big.title.getWidth();
    EXPECT_TRUE (FftViewLayout::compute (900, 520, (float) room - 12.0f).title.getWidth() == room);
    EXPECT_TRUE (FftViewLayout::compute (900, 520, (float) room - 11.5f).title.isEmpty());

    // Small: the scale stops at 0.8 and the label band drops to 9.
    const auto small = FftViewLayout::compute (100, 60, 10.0f);
    EXPECT_EQ (small.scale, 0.8f);
    EXPECT_EQ (small.labelBand, 9);
    // The plot of the reference view leaves 50 px free on each side, which is the whole width
    // here.
    EXPECT_EQ (small.plot.getWidth(), 0.0f) << "a view of 100 px has no plot";
}

// The width limit counts the card together with its 16 px margins: at 900 px, 55 % would be 495,
// held at 416, and 416 - 2 x 16 gives the 384 px card.
TEST (FftContainerLayout, CardGearAndRows)
{
    const auto l = FftContainerLayout::compute (340, 250);
    EXPECT_EQ (l.view, (R { 0, 0, 340, 250 }));
    EXPECT_EQ (l.gear, (R { 304, 3, 28, 28 }));
    EXPECT_EQ (l.card, (R { 100, 16, 224, 218 }));
    EXPECT_EQ (l.close, (R { 288, 28, 24, 24 }));

    // Three columns share the card's width inside 12 px of padding with 10 px between them: (224 -
    // 24 - 20) / 3 = 60. Rows are 56 px apart: caption 18, drop-down 28, gap 10.
    const R captions[] = {
        { 112, 60, 60, 18 }, { 182, 60, 60, 18 }, { 252, 60, 60, 18 }, { 112, 116, 60, 18 }, { 182, 116, 60, 18 }
    };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ (l.captions[i], captions[i]) << "row item " << i;
        EXPECT_EQ (l.dropDowns[i], captions[i].translated (0, 18).withHeight (28)) << "row item " << i;
    }

    // Wide: the card takes 55 % of the width up to 416 px.
    EXPECT_EQ (FftContainerLayout::compute (900, 520).card, (R { 500, 16, 384, 488 }));

    for (auto [w, h] : { std::pair { 16, 250 }, { 340, 32 }, { 0, 0 } })
    {
        // Two margins of 16 px use up a height of 32, and a width of 16 is less than they need;
        // neither may leave a card or a drop-down with an area.
        const auto tiny = FftContainerLayout::compute (w, h);
        EXPECT_TRUE (tiny.card.isEmpty()) << w << " x " << h;
        for (auto& d : tiny.dropDowns)
            EXPECT_TRUE (d.isEmpty() || d.getHeight() == 0) << w << " x " << h;
    }
}

TEST (SpectrogramViewLayout, HeaderRow)
{
    const auto l = SpectrogramViewLayout::compute (340, 250, 60.0f);
    EXPECT_EQ (l.rowHeight, 22);
    EXPECT_EQ (l.textHeight, 12.0f);
    // The picker ends at 52, exactly where the STEREO button starts, so there is no spare pixel
    // for rounding between them.
    EXPECT_EQ (l.rangePicker, (R { 30, 3, 22, 22 }));
    EXPECT_EQ (l.channelButtons[0], (R { 52, 3, 44, 22 }));
    EXPECT_EQ (l.channelButtons[1], (R { 101, 3, 22, 22 }));
    EXPECT_EQ (l.channelButtons[2], (R { 128, 3, 22, 22 }));
    EXPECT_EQ (l.channelButtons[3], (R { 197, 3, 44, 22 }));
    EXPECT_EQ (l.channelButtons[4], (R { 246, 3, 44, 22 }));
    // R ends at 150 and MID starts at 197: 47 - 2 x 12 = 23. A text of 11 px plus its 12 px to
    // spare fills that exactly, which is why the next check gets a title.
    EXPECT_TRUE (l.title.isEmpty()) << "23 px for the title";
    EXPECT_TRUE (SpectrogramViewLayout::compute (340, 250, 11.0f).title == R (162, 3, 23, 22));
    EXPECT_EQ (l.gridWarpStrip, (R { 93, 225, 100, 20 }));

    const auto big = SpectrogramViewLayout::compute (900, 520, 60.0f);
    EXPECT_EQ (big.rowHeight, 30);
    EXPECT_FLOAT_EQ (big.textHeight, 14.0f);
    EXPECT_FALSE (big.title.isEmpty());

    const auto small = SpectrogramViewLayout::compute (200, 150, 60.0f);
    EXPECT_EQ (small.rowHeight, 18);
    EXPECT_FLOAT_EQ (small.textHeight, 10.0f);
}

TEST (SpectrogramViewLayout, HeaderControlsNeverMeetNorLeaveTheView)
{
    // Sizes where rounding the scaled offsets used to put the STEREO button a pixel into the range
    // picker, or the gear a pixel above the container.
    const std::pair<int, int> sizes[] = { { 333, 245 }, { 313, 230 }, { 340, 250 }, { 600, 400 }, { 1660, 990 } };
    for (const auto& [w, h] : sizes)
    {
        SCOPED_TRACE (testing::Message() << w << " x " << h);
        const auto view = SpectrogramViewLayout::compute (w, h, 60.0f);
        // Touching is allowed, since getRight is the first column outside the rectangle; at 340 x
        // 250 both sides are 52.
        EXPECT_LE (view.rangePicker.getRight(), view.channelButtons[0].getX());
        for (size_t i = 1; i < view.channelButtons.size(); ++i)
            EXPECT_FALSE (view.channelButtons[i].intersects (view.channelButtons[i - 1])) << "button " << i;

        const auto container = SpectrogramContainerLayout::compute (w, h, true);
        EXPECT_GE (container.gear.getY(), 0);
        // Compares the two rectangles without translating them, which holds only while the view
        // sits at the container's origin.
        EXPECT_FALSE (container.gear.intersects (view.channelButtons[4]));
    }
}

TEST (SpectrogramContainerLayout, ViewControlPanelBySize)
{
    struct Case
    {
        int w, h;
        bool allowed;
        R panel;
        int rowHeight;
    };
    // A panel that has the height gets full rows: at 600 x 400, 236 px less 26 px of padding and
    // gaps is 5 x 42. At 360 x 260 the panel ends 20 px above the bottom, so 260 - 48 - 20 = 192
    // and (192 - 26) / 5 is cut to 33. The 359 and 360 px cases stand on either side of the width
    // limit.
    const Case cases[] = {
        { 900, 520, true, { 780, 54, 112, 262 }, 46 }, { 1800, 1040, true, { 1657, 69, 132, 302 }, 52 },
        { 600, 400, true, { 498, 48, 96, 236 }, 42 },  { 359, 600, false, {}, 0 },
        { 360, 260, true, { 258, 48, 96, 192 }, 33 },  { 360, 300, true, { 258, 48, 96, 232 }, 41 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.w << " x " << c.h);
        const auto l = SpectrogramContainerLayout::compute (c.w, c.h, true);
        EXPECT_EQ (l.viewControlsAllowed, c.allowed);
        EXPECT_EQ (l.viewControlPanel, c.panel);
        if (c.allowed)
        {
            // The row's x doubles as the inset on both sides, as rows are relative to the panel:
            // 112 - 2 x 9 = 94 at 900 px.
            EXPECT_EQ (l.viewControlRows[0].getWidth(), c.panel.getWidth() - 2 * l.viewControlRows[0].getX());
            // A short panel shares its height: every row as high as the first, all inside it.
            for (const auto& row : l.viewControlRows)
            {
                EXPECT_EQ (row.getHeight(), c.rowHeight);
                EXPECT_LE (row.getBottom(), c.panel.getHeight());
            }
        }
    }

    const auto l = SpectrogramContainerLayout::compute (900, 520, true);
    const int rowTops[] = { 8, 58, 108, 158, 208 };
    for (size_t r = 0; r < 5; ++r)
        EXPECT_EQ (l.viewControlRows[r], (R { 9, rowTops[r], 94, 46 })) << "row " << r;

    // The size is large enough here, so the flag alone turns the controls off.
    EXPECT_FALSE (SpectrogramContainerLayout::compute (900, 520, false).viewControlsAllowed);
}

TEST (SpectrogramContainerLayout, SettingsCard)
{
    // The card is only as high as its four rows need: 12 + 4 x 56 - 10 + 12 = 238, although 300 -
    // 32 = 268 would be free.
    const auto l = SpectrogramContainerLayout::compute (400, 300, true);
    EXPECT_EQ (l.gear, (R { 358, 1, 30, 30 }));
    EXPECT_EQ (l.card, (R { 100, 16, 284, 238 }));
    EXPECT_EQ (l.close, (R { 348, 28, 24, 24 }));
    const int xs[] = { 112, 202, 292 };
    const int ys[] = { 28, 84, 140, 196 };
    for (size_t i = 0; i < 11; ++i)
    {
        const int x = xs[i % 3], y = ys[i / 3];
        EXPECT_EQ (l.labels[i], (R { x, y, 80, 18 })) << "item " << i;
        // Item 2 is the top right cell, in the corner that also holds the close button, so its
        // drop-down gives up 20 px.
        EXPECT_EQ (l.dropDowns[i], (R { x, y + 18, i == 2 ? 60 : 80, 28 })) << "item " << i;
    }

    const auto small = SpectrogramContainerLayout::compute (200, 150, true);
    EXPECT_EQ (small.gear, (R { 168, 0, 24, 24 }));
    EXPECT_EQ (small.card, (R { 32, 16, 152, 118 }));
    EXPECT_EQ (small.labels[0], (R { 44, 28, 36, 18 }));
    EXPECT_EQ (small.dropDowns[0], (R { 44, 46, 36, 28 }));
    EXPECT_EQ (small.labels[4], (R { 90, 84, 36, 18 }));
    // Content stops 12 px above the card's bottom, at 134 - 12 = 122, so a drop-down starting at
    // 102 keeps 20 of its 28 px. The third row would start at 140 and gets no height at all.
    EXPECT_EQ (small.dropDowns[4], (R { 90, 102, 36, 20 }));
    EXPECT_EQ (small.labels[6].getHeight(), 0);
    EXPECT_EQ (small.dropDowns[10].getHeight(), 0);
    EXPECT_EQ (small.dropDowns[2].getWidth(), 16);

    EXPECT_TRUE (SpectrogramContainerLayout::compute (400, 300, false).card.isEmpty());
}

TEST (SpectrogramContainerLayout, ViewControlRowReadoutWidth)
{
    struct Case
    {
        int w;
        float text;
        int value;
    };
    // The readout takes the text plus 8 px, but no less than 28: 24 gives 32 and 10 gives 28. It
    // is capped at half the row or 30 px, whichever is more (94 gives 47, 61 gives 30, 62 gives
    // 31), and never exceeds the row itself, as the 20 px case shows.
    const Case cases[] = { { 94, 10.0f, 28 }, { 94, 19.5f, 28 }, { 94, 24.0f, 32 }, { 94, 60.0f, 47 },
                           { 50, 40.0f, 30 }, { 61, 40.0f, 30 }, { 62, 40.0f, 31 }, { 20, 5.0f, 20 } };
    for (const auto& c : cases)
    {
        const auto row = SpectrogramContainerLayout::computeRow (c.w, 46, c.text);
        EXPECT_EQ (row.value, (R { c.w - c.value, 0, c.value, 15 })) << c.w << " / " << c.text;
        EXPECT_EQ (row.name, (R { 0, 0, c.w - c.value, 15 }));
        EXPECT_EQ (row.slider, (R { 0, 16, c.w, 29 }));
    }
}

TEST (SpectrogramViewControlFade, FadesInEightTicksAndTakesClicksAboveAThird)
{
    SpectrogramViewControlFade fade;
    int ticks = 0;
    // Ends only once alpha reaches 1, so a fade that stalled below it would hang here instead of
    // failing.
    while (fade.alpha < 1.0f)
    {
        fade.step (true, true);
        ++ticks;
        EXPECT_TRUE (fade.shown);
        // With even steps of an eighth, clicks are taken from the third tick on (0.375), not at
        // the second (0.25).
        EXPECT_EQ (fade.interactive, fade.alpha > 0.35f);
    }
    EXPECT_EQ (ticks, 8);

    // Card opened: fades out over eight ticks, shown until nearly transparent.
    for (int i = 0; i < 7; ++i)
    {
        fade.step (false, true);
        EXPECT_TRUE (fade.shown) << i;
    }
    fade.step (false, true);
    // Compared exactly: the fade has to land on 0, not on a small remainder.
    EXPECT_EQ (fade.alpha, 0.0f);
    EXPECT_FALSE (fade.shown);
    EXPECT_FALSE (fade.interactive);

    // Never shown when the container is too small.
    fade.step (true, false);
    // The first argument asks for the controls, yet the second, being false, overrides it.
    EXPECT_FALSE (fade.shown);
    EXPECT_FALSE (fade.interactive);
}
