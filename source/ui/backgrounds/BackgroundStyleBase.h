#pragma once

#include "services/SharedTimer.h"
#include "ui/backgrounds/BackgroundClock.h"
#include "ui/raster/BackgroundCanvas.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The base of the background styles: the animation clock (minutes since construction, wrapped
    at 100, advanced by a 100 ms timer), pause and resume, the rounded clip, and the callback
    through which a still style tells its container that its picture changed.

    A style built start-paused is frozen: its timer never starts and pause and resume are
    ignored, so it always shows phase 0 (the image styles are always built so). */
class BackgroundStyleBase : public juce::Component, public SharedTimer
{
public:
    static constexpr int FRAME_INTERVAL_MS = BackgroundClock::FRAME_INTERVAL_MS;

    explicit BackgroundStyleBase (bool startPaused);
    ~BackgroundStyleBase() override;

    /** Stops the clock's repaints (the timer keeps running, its ticks do nothing) and posts one
        repaint. Ignored while paused or frozen. */
    void pauseAnimation();

    /** Lets the clock run again and posts a repaint; the next tick jumps to the phase the clock
        gives. Ignored when frozen. */
    void resumeAnimation();

    /** Clips to the rounded bounds when asked for and the radius is above 0. A still style calls
        this first in its paint; beginFrame calls it for the procedural ones. */
    void applyRoundedClipIfEnabled (juce::Graphics& g) const;

    /** Recomputes the phase from the clock and repaints, unless paused. */
    void timerCallback() override;

    bool isPaused() const noexcept { return clock.isPaused(); }
    bool isFrozen() const noexcept { return clock.isFrozen(); }

    /** Frees the frame image a procedural style paints into; its next paint makes a new one. The
        container calls it once its snapshot is rendered: while the snapshot shows, the style is
        not painted, and the frame would only double the picture's memory. */
    void releaseFrame() { canvasFrame = {}; }

    /** True while the style holds a frame image. */
    bool hasFrame() const noexcept { return canvasFrame.isValid(); }

    /** Installed by the container; a still style calls it (message thread) after its picture
        changed asynchronously. */
    std::function<void()> onContentChanged;

    bool roundedClipEnabled = false; ///< set by the container
    float cornerRadius = 15.0f;      ///< set by the container
    float phase = 0.0f;              ///< minutes since construction, wrapped at 100

protected:
    /** What a procedural style's paint starts with: a canvas on the style's frame image for the
        target, made after the rounded clip is applied, the size in pixels and as floats, and the
        animation time (BackgroundPaint::timeOf (phase)). A paint takes it apart:

        @code
        auto [canvas, w, h, fw, fh, t] = beginFrame (target);
        @endcode
    */
    struct Frame
    {
        BackgroundCanvas canvas;
        int w, h;
        float fw, fh;
        float t;
    };

    Frame beginFrame (juce::Graphics& target);

    /** Posts a repaint that runs only if the style still exists and has a parent. */
    void postRepaint();

    BackgroundClock clock;

    /** The procedural styles' frame image (see BackgroundCanvas); empty for the still styles. */
    juce::Image canvasFrame;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackgroundStyleBase)
};
