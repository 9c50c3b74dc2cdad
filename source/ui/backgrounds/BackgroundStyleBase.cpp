#include "ui/backgrounds/BackgroundStyleBase.h"

#include "services/PostToMessageThread.h"
#include "ui/backgrounds/BackgroundClock.h"
#include "ui/backgrounds/BackgroundPaint.h"

BackgroundStyleBase::BackgroundStyleBase (bool startPaused)
    : paused (startPaused)
    , frozen (startPaused)
    , startMs (static_cast<juce::int64> (BackgroundClock::nowMs()))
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
    if (paused.load())
        return;

    phase = BackgroundClock::phaseSince (startMs);
    repaint();
}

void BackgroundStyleBase::pauseAnimation()
{
    if (paused.load() || frozen.load())
        return;

    paused.exchange (true);
    postRepaint();
}

void BackgroundStyleBase::resumeAnimation()
{
    if (frozen.load())
        return;

    paused.exchange (false);

    if (! isTimerRunning())
        startTimer (FRAME_INTERVAL_MS);

    postRepaint();
}

void BackgroundStyleBase::postRepaint()
{
    postToMessageThread (this,
                         [] (auto& self)
                         {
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
