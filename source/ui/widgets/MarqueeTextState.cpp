/*
 * Scrolls a line of text sideways in a loop by moving an offset on timer ticks and drawing the
 * text twice. The scroll decision stores the text width, which both the painter and the tick use
 * to find the length of a cycle, so it has to run before either can be right for a new text.
 * Starting and stopping the timer depends on that decision too.
 */
#include "ui/widgets/MarqueeTextState.h"

#include <cmath>

namespace
{
constexpr int SCROLL_BOX_SLACK = 10;
}

void MarqueeTextState::paint (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                              juce::Justification justification) const
{
    if (text.isEmpty() || area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    if (! scrolling)
    {
        g.drawText (text, area.toFloat(), justification, true);
        return;
    }

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (area);

    // The second copy trails the first by text width plus gap. With a text of 200 and a gap of 60,
    // at offset 260 it sits exactly where the first copy sits at offset 0, so the wrap does not
    // show.
    const auto x0 = (float) area.getX() - offset;
    const auto boxWidth = (float) juce::jmax (textWidth + SCROLL_BOX_SLACK, 0);
    const auto y = (float) area.getY();
    const auto h = (float) area.getHeight();

    g.drawText (text, juce::Rectangle<float> (x0, y, boxWidth, h), juce::Justification::centredLeft, false);
    g.drawText (text, juce::Rectangle<float> (x0 + (float) textWidth + repeatGap, y, boxWidth, h),
                juce::Justification::centredLeft, false);
}

int MarqueeTextState::getPauseFrames() const
{
    return (int) std::lround ((float) framesPerSecond * pauseSeconds);
}

// The text width is stored even when the decision stays the same, but offset and pause are then
// kept, so a text changed in mid-scroll carries on from where it was.
bool MarqueeTextState::updateScrolling (int newTextWidth, int areaWidth)
{
    textWidth = newTextWidth;
    const bool needed = areaWidth > 0 && textWidth > areaWidth;

    if (needed != scrolling)
    {
        scrolling = needed;
        offset = 0.0f;
        pauseFramesRemaining = getPauseFrames();
    }

    return scrolling;
}

// A running timer is left alone, so a changed frame rate takes effect at the next start.
void MarqueeTextState::syncTimer (SharedTimer& timer, bool ownerShowing) const
{
    if (scrolling && ownerShowing)
    {
        if (! timer.isTimerRunning())
            timer.startTimerHz (juce::jmax (1, framesPerSecond));
    }
    else if (timer.isTimerRunning())
    {
        timer.stopTimer();
    }
}

// Counts below 1 are treated as one tick. Ticks left over once a pause runs out move the text in
// the same call: 3 ticks with 1 pause frame left move it twice.
bool MarqueeTextState::advance (int ticks)
{
    auto moved = false;

    for (int i = 0; i < juce::jmax (1, ticks); ++i)
    {
        if (pauseFramesRemaining >= 1)
        {
            --pauseFramesRemaining;
            continue;
        }

        // At the default 30 pixels and 30 frames per second this is 1 pixel per tick. Rates below
        // 2 divide by 1, which rules out a division by zero.
        offset += pixelsPerSecond / (float) (framesPerSecond < 2 ? 1 : framesPerSecond);
        moved = true;

        if (offset >= (float) textWidth + repeatGap)
        {
            offset = 0.0f;
            pauseFramesRemaining = getPauseFrames();
        }
    }

    return moved;
}

int MarqueeTextState::measureTextWidth (const juce::String& text, const juce::Font& font)
{
    if (text.isEmpty())
        return 0;

    return (int) std::ceil (font.getStringWidthFloat (text));
}
