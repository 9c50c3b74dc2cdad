#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** Where the update dialog sits in its parent and where its children sit inside it: pure
    functions of sizes and flags, so that the dialog only applies them. */
struct UpdateDialogLayout
{
    /** The sizes of one of the two metrics (normal, or compact below 380 wide). */
    struct Metrics
    {
        bool compact = false;
        int sideMargin = 30;
        int top = 20;
        int gap = 18;             ///< after the version line and after the toggle row
        int verticalPadding = 40; ///< height minus this is what the stack may use
        float titleFont = 24.0f;
        int titleRow = 40;
        float versionFont = 16.0f;
        int versionRow = 30;
        int toggleRow = 30;
        float notesFont = 16.0f;
        int minViewport = 120;
        int viewportReserve = 96; ///< kept below the viewport for the buttons
        int buttonMargin = 32;
        int forcedButtonWidth = 220;
    };

    /** The children's bounds for a dialog of width × height. */
    struct Stack
    {
        Metrics metrics;
        int contentWidth = 0;
        juce::Rectangle<int> title, version, toggle, viewport;
        juce::Rectangle<int> download, dismiss;
        juce::Rectangle<int> progress, status;
    };

    static Metrics metricsFor (int width);

    /** notesShown: the notes are expanded and exist (the viewport gets bounds); forceUpdate: no
        Dismiss button, a single centred Download button. */
    static Stack stack (int width, int height, bool notesShown, bool forceUpdate);

    /** The dialog's bounds in a parent of the given size: near the bottom left, or centred
        across the anchor rectangle (parent coordinates) when there is one. tall: the notes are
        expanded and exist, so the preferred height is 480 instead of 220. */
    static juce::Rectangle<int> placement (int parentWidth, int parentHeight,
                                           const std::optional<juce::Rectangle<int>>& anchor, bool tall);

    static constexpr int WIDTH = 450;
    static constexpr int HEIGHT = 220;
    static constexpr int TALL_HEIGHT = 480;
    static constexpr int COMPACT_BELOW_WIDTH = 380;
    static constexpr int SCROLL_BAR_THICKNESS = 8;
};
