#pragma once

#include "services/SharedTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The state of a one-line label that scrolls sideways when its text is wider than its area,
    with its painter. The widget that embeds it owns the timer and applies the three rules below:
    the scroll decision whenever text, font or area change (updateScrolling, then syncTimer), the
    tick on each timer callback (advance), and the visibility rule when it is shown or hidden
    (syncTimer). The text repeats after a gap, so the restart after each cycle is seamless, and
    each cycle starts with a still pause.
*/
struct MarqueeTextState
{
    int framesPerSecond = 30;      ///< timer rate while scrolling
    float pixelsPerSecond = 30.0f; ///< scroll speed
    float repeatGap = 60.0f;       ///< from the end of the text to its repeated copy
    float pauseSeconds = 1.0f;     ///< still time before scrolling and after each cycle
    int textWidth = 0;             ///< width of the text in its font, rounded up
    bool scrolling = false;        ///< the text does not fit and scrolls
    float offset = 0.0f;           ///< how far the text has moved left
    int pauseFramesRemaining = 0;  ///< ticks still to wait before moving

    /** Draws the text for the current state; the caller sets colour and font first. Nothing for
        an empty text or an empty area. Still: once, with an ellipsis if it does not fit. Scrolling:
        clipped to the area, twice, left-aligned and vertically centred, without ellipsis. */
    void paint (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                juce::Justification justification) const;

    /** The scroll decision for a text width and an area width: scrolls when the area is wider
        than 0 and the text wider than the area. A change restarts from offset 0 with a full
        pause. Returns whether it scrolls. */
    bool updateScrolling (int newTextWidth, int areaWidth);

    /** Starts the owner's timer (unless it runs) when scrolling and the owner is showing, else
        stops it (if it runs). */
    void syncTimer (SharedTimer& timer, bool ownerShowing) const;

    /** One tick, or `ticks` of them at once (the timer's intervals due): while pausing counts down;
        otherwise moves, wrapping after a cycle (with a new pause). True when the text moved: the
        owner repaints the text area. */
    bool advance (int ticks = 1);

    /** framesPerSecond × pauseSeconds, rounded. */
    int getPauseFrames() const;

    /** The text's width in the font, rounded up (0 for no text). */
    static int measureTextWidth (const juce::String& text, const juce::Font& font);
};
