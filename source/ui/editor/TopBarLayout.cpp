/*
 * Computes the layout in one pass whose order matters. The right-hand cluster comes first, because
 * its width limits the pill; the logo and the title's full width then give the pill's leftmost
 * wish. Only when the pill's place is final, after both squeeze steps, do the title and the bypass
 * button get what is left beside it.
 */
#include "ui/editor/TopBarLayout.h"

#include <algorithm>

TopBarLayout TopBarLayout::compute (const Input& in)
{
    TopBarLayout out;

    const int innerW = std::max (0, in.width - 20);
    const int innerH = std::max (0, in.height - 10);
    const int rightEdge = innerW + 10;
    const int centreX = innerW / 2 + 10;
    // Centres a 30 px widget on the inner area, which starts at y 5: 5 + innerH / 2 - 15. A height
    // of 50 gives innerH 40 and rowY 10, so the row spans 10 to 40.
    const int rowY = innerH / 2 - 10;

    const bool hasMute = in.hasMuteText;
    const int muteW = hasMute ? (int) (in.muteTextWidth + 0.5f) + 4 : 0;
    const bool hasButton = in.hasAudioSettingsButton;

    int clusterW = 0;
    if (hasMute && hasButton)
        clusterW = muteW + 35;
    else if (hasMute)
        clusterW = muteW;
    else if (hasButton)
        clusterW = WIDGET_SIZE;

    const int rightLimit = rightEdge - clusterW;
    const int clusterGap = clusterW > 0 ? 5 : 0;

    // Logo
    int logoW = 0, logoH = 0, logoY = 0;
    bool logoShown = false;
    if (in.logoAspect > 0.0f)
    {
        logoH = std::min (innerH, 36) - 6;
        logoW = (int) (in.logoAspect * (float) logoH);
        logoY = 5 + innerH / 2 - logoH / 2;
        logoShown = in.height - 10 >= 7 && innerW >= logoW + 5;
    }
    if (! logoShown)
        logoW = 0;

    // Title
    const float titleTextW = in.titleTextWidth;
    const int titleWInt = (int) titleTextW + (titleTextW > 0.0f ? 1 : 0);

    // Pill
    const int minPillX = (logoShown ? logoW + 20 : 15) + titleWInt;
    int pillX = std::max (centreX - PILL_WIDTH / 2, minPillX);
    // The 35 is the bypass button with its 5 px gap. At width 660 with only the settings button,
    // rightLimit is 620 and the centred pill at 70 would reach 630, so it moves left to 60.
    if (pillX + PILL_WIDTH + clusterGap + 35 >= rightLimit)
        pillX = rightLimit - PILL_WIDTH - 35 - clusterGap;

    bool muteSqueezed = false, buttonSqueezed = false, bypassSqueezed = false;

    if (pillX <= 10)
    {
        pillX = 10;
        const int need = 10 + PILL_WIDTH + clusterGap + 35;
        int limit = rightLimit;

        // At width 600 with only the settings button, need is 570 and limit 560. The overflow of
        // 10 drops that button, the limit becomes 590 and the bypass button stays.
        if (need - limit > 0)
        {
            if (hasMute && need - limit >= SQUEEZE_TOLERANCE)
            {
                muteSqueezed = true;
                limit = hasButton ? rightEdge - WIDGET_SIZE : rightEdge;
            }
            if (hasButton && need - limit >= SQUEEZE_TOLERANCE)
            {
                buttonSqueezed = true;
                limit = rightEdge;
            }
            if (need - limit >= SQUEEZE_TOLERANCE)
                bypassSqueezed = true;
        }
    }

    if (logoShown && pillX < logoW + 15)
    {
        pillX = logoW + 15;
        if (logoW + 15 + PILL_WIDTH + clusterGap + 35 > rightLimit)
        {
            muteSqueezed = hasMute;
            buttonSqueezed = hasButton;
            bypassSqueezed = true;
        }
    }

    // Title room
    int titleAvail = std::max (0, pillX - 15);
    int titleX = 10;
    if (logoShown)
    {
        out.logoVisible = true;
        out.logo = { 10.0f, (float) logoY, (float) logoW, (float) logoH };
        const int step = std::min (titleAvail, logoW + 5);
        titleX = 10 + step;
        titleAvail -= step;
    }

    if (titleAvail >= TITLE_MIN_WIDTH)
    {
        // A title 200 px wide at height 24 gets height 12 in 100 px. The lower clamp of 9 lies
        // below the hiding threshold of 9.25, so a clamped title is not shown.
        float fontSize = titleTextW > 0.0f ? (float) titleAvail / titleTextW * TITLE_FONT_HEIGHT : TITLE_FONT_HEIGHT;
        fontSize = juce::jlimit (TITLE_MIN_FONT_HEIGHT, TITLE_FONT_HEIGHT, fontSize);
        if (fontSize > TITLE_HIDE_FONT_HEIGHT)
        {
            out.titleVisible = true;
            out.titleFontHeight = fontSize;
            out.title = { titleX, 5, titleAvail, innerH };
        }
    }

    out.pill = { pillX, rowY, PILL_WIDTH, WIDGET_SIZE };

    out.bypassVisible = ! bypassSqueezed;
    if (out.bypassVisible)
        out.bypass = { pillX + PILL_WIDTH + 5, rowY, WIDGET_SIZE, WIDGET_SIZE };

    int right = rightEdge;
    out.muteVisible = hasMute && ! muteSqueezed;
    if (out.muteVisible)
    {
        out.mute = { rightEdge - muteW, rowY, muteW, WIDGET_SIZE };
        right = rightEdge - muteW - 5;
    }

    out.audioSettingsVisible = hasButton && ! buttonSqueezed;
    if (out.audioSettingsVisible)
        out.audioSettings = { right - WIDGET_SIZE, rowY, WIDGET_SIZE, WIDGET_SIZE };

    return out;
}
