#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/**
    Where the bottom bar puts its children, as a pure function of its size, the migrate pill's
    text width and the notices' text widths. From the left: MENU (80 × 30), the language button
    (62 × 30) and the blackout button (a square of at most 36, the inner height when lower), each
    followed by 8 px; from the right: 5 px, a 60-px spacer, 5 px, the migrate pill when shown with
    6 px after it, a 140-px spacer and 8 px. The notices share what is left, centred on the bar.

    Every gap and slot is taken as min(its size, the free width), so nothing becomes negative at
    any size; MENU and the language button keep their full size, centred on narrowed slots.
*/
struct BottomBarLayout
{
    static constexpr int MENU_WIDTH = 80;
    static constexpr int LANGUAGE_WIDTH = 62;
    static constexpr int CONTROL_HEIGHT = 30;
    static constexpr int BLACKOUT_MAX_SIZE = 36;
    static constexpr int CONTROL_GAP = 8;
    static constexpr int NOTICE_GAP = 8;
    /** Added to a notice's text width for its badge. */
    static constexpr int NOTICE_PADDING = 34;
    static constexpr int PILL_MIN_TEXT_WIDTH = 50;
    static constexpr int PILL_PADDING = 28;

    struct Input
    {
        int width = 0;
        int height = 0;
        bool pillShown = false;
        /** The pill's text width in its 12-px bold font. */
        float pillTextWidth = 0.0f;
        /** The text widths of the shown notices, in their order. */
        std::vector<float> noticeTextWidths;
    };

    juce::Rectangle<int> menu, language, blackout, pill;
    /** The notice area: left edge and width. */
    int noticeAreaX = 0;
    int noticeAreaWidth = 0;
    /** One rectangle per shown notice. */
    std::vector<juce::Rectangle<int>> notices;

    static BottomBarLayout compute (const Input& input);

    /** The notices' bounds in an area (x0, width n) of a bar whose inner rectangle starts at x 5
        and is innerWidth × innerHeight: one centred on the bar, several sharing the area with
        8-px gaps and shrinking in proportion when they do not fit. */
    static std::vector<juce::Rectangle<int>> layoutNotices (int x0, int n, int innerWidth, int innerHeight,
                                                            const std::vector<float>& textWidths);
};
