#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where the top bar puts its widgets, as a pure function of its size, the measured text widths
    and which optional widgets exist. From the left: logo, title, the 520-px preset pill centred
    on the bar (or right after the title), the bypass button 5 px after the pill; at the right
    edge the input-mute indicator and, 5 px left of it, the audio settings button.

    When the bar is too narrow the pill stops at x 10 and the mute indicator, the audio settings
    button and the bypass button give way in that order, each only while the overflow is at least
    6 px. The title shrinks its font to its room and disappears when that room gets too small.
*/
struct TopBarLayout
{
    static constexpr int PILL_WIDTH = 520;
    static constexpr int WIDGET_SIZE = 30;
    static constexpr float TITLE_FONT_HEIGHT = 24.0f;
    static constexpr float TITLE_MIN_FONT_HEIGHT = 9.0f;
    static constexpr float TITLE_HIDE_FONT_HEIGHT = 9.25f;
    static constexpr int TITLE_MIN_WIDTH = 24;
    static constexpr int SQUEEZE_TOLERANCE = 6;

    /** What the layout depends on. */
    struct Input
    {
        int width = 0;
        int height = 0;
        /** The logo's width over its height; 0 without a logo (or an empty one). */
        float logoAspect = 0.0f;
        /** The title's width at font height 24, bold. */
        float titleTextWidth = 0.0f;
        /** The mute indicator's text width; 0 while its text is empty. */
        float muteTextWidth = 0.0f;
        bool hasMuteText = false;
        bool hasAudioSettingsButton = false;
    };

    bool logoVisible = false;
    juce::Rectangle<float> logo;

    bool titleVisible = false;
    float titleFontHeight = TITLE_FONT_HEIGHT;
    juce::Rectangle<int> title;

    juce::Rectangle<int> pill;

    bool bypassVisible = true;
    juce::Rectangle<int> bypass;

    bool muteVisible = false;
    juce::Rectangle<int> mute;

    /** Meaningful only with an audio settings button. */
    bool audioSettingsVisible = false;
    juce::Rectangle<int> audioSettings;

    static TopBarLayout compute (const Input& input);
};
