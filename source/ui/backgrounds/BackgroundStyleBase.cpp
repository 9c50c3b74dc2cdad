/*
 * Keeps a background's animation time and prepares its frames. A timer tick copies the clock's
 * time into phase and asks for a repaint; a procedural style's paint then calls beginFrame, which
 * clips the target and turns phase into the angle its formulas use. Pause and resume act on the
 * clock and post a repaint.
 */
#include "ui/backgrounds/BackgroundStyleBase.h"

#include "services/PostToMessageThread.h"
#include "ui/backgrounds/BackgroundPaint.h"

BackgroundStyleBase::BackgroundStyleBase (bool startPaused)
    : clock (startPaused)
{
    setOpaque (false);

    if (! startPaused)
        startTimer (FRAME_INTERVAL_MS);
}

BackgroundStyleBase::~BackgroundStyleBase()
{
    stopTimer();
    onContentChanged = nullptr;
}

void BackgroundStyleBase::timerCallback()
{
    if (clock.isPaused())
        return;

    // Paint reads this stored value, not the clock, so a repaint between ticks, as after a resize,
    // draws the same moment again.
    phase = clock.phaseNow();
    repaint();
}

void BackgroundStyleBase::pauseAnimation()
{
    if (clock.pause())
        postRepaint();
}

void BackgroundStyleBase::resumeAnimation()
{
    if (! clock.resume())
        return;

    if (! isTimerRunning())
        startTimer (FRAME_INTERVAL_MS);

    postRepaint();
}

void BackgroundStyleBase::postRepaint()
{
    postToMessageThread (this,
                         [] (auto& self)
                         {
                             // The parent is tested when the posted call runs, as the style may
                             // have been removed since.
                             if (self.getParentComponent() != nullptr)
                                 self.repaint();
                         });
}

void BackgroundStyleBase::applyRoundedClipIfEnabled (juce::Graphics& g) const
{
    if (! roundedClipEnabled || cornerRadius <= 0.0f)
        return;

    juce::Path clip;
    clip.addRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
    g.reduceClipRegion (clip);
}

BackgroundStyleBase::Frame BackgroundStyleBase::beginFrame (juce::Graphics& target)
{
    const int w = getWidth(), h = getHeight();
    applyRoundedClipIfEnabled (target);

    return { BackgroundCanvas (canvasFrame, target, w, h),
             w,
             h,
             static_cast<float> (w),
             static_cast<float> (h),
             BackgroundPaint::timeOf (phase) };
}
