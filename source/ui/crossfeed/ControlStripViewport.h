#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The window onto the crossfeed card's control columns. It scrolls only vertically, and only when
    the columns are taller than the card (the editor's smallest sizes); its scroll bar then shows an
    accent thumb in the gap before the graphs. The toolkit's own look hides long thumbs, and a thumb
    here is usually long: the columns are only somewhat taller than the window. Message thread. */
class ControlStripViewport final : public juce::Viewport
{
public:
    /** Thickness of the scroll bar, pixels. */
    explicit ControlStripViewport (int thicknessPx);
    ~ControlStripViewport() override;

private:
    /** Draws the thumb whenever the bar is shown, in the theme's accent read at paint time. */
    class ThumbLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                            bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                            bool isMouseDown) override;
    };

    ThumbLookAndFeel thumbLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlStripViewport)
};
