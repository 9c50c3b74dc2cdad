/*
 * Draws one line of text and keeps a marquee state and a timer in step with it. Changes to text,
 * font, insets or size go through updateScrollState, which compares the measured text width with
 * the free width and then syncs the timer. Each tick advances the marquee and repaints only the
 * text's slot. The timer can stop itself in timerCallback, and paint starts it again.
 */
#include "ui/widgets/ScrollingNameLabel.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"

namespace
{
constexpr float SCROLLING_NAME_FONT_HEIGHT = 14.0f;
constexpr int FRAMES_PER_SECOND = 30;
// At 30 frames a second this is 30 / 30 = 1 pixel per frame.
constexpr float PIXELS_PER_SECOND = 30.0f;
constexpr float REPEAT_GAP_PX = 60.0f;
constexpr float PAUSE_SECONDS = 1.0f;
} // namespace

ScrollingNameLabel::ScrollingNameLabel()
    : font (AppFont::plain (SCROLLING_NAME_FONT_HEIGHT))
    , textColour (TemplateConstantsV2::Text::PRIMARY)
{
    marquee.framesPerSecond = FRAMES_PER_SECOND;
    marquee.pixelsPerSecond = PIXELS_PER_SECOND;
    marquee.repeatGap = REPEAT_GAP_PX;
    marquee.pauseSeconds = PAUSE_SECONDS;
}

ScrollingNameLabel::~ScrollingNameLabel()
{
    stopTimer();
}

void ScrollingNameLabel::setText (const juce::String& newText)
{
    if (newText == text)
        return;

    text = newText;
    // Measured before updateScrollState, which decides from this stored width and does not measure
    // again.
    marquee.textWidth = MarqueeTextState::measureTextWidth (text, font);
    updateScrollState();
    repaint();
}

void ScrollingNameLabel::setFont (const juce::Font& newFont)
{
    if (newFont == font)
        return;

    font = newFont;
    marquee.textWidth = MarqueeTextState::measureTextWidth (text, font);
    updateScrollState();
    repaint();
}

void ScrollingNameLabel::setTextInsets (int left, int right)
{
    if (left == leftInset && right == rightInset)
        return;

    leftInset = left;
    rightInset = right;
    updateScrollState();
    repaint();
}

void ScrollingNameLabel::setJustification (juce::Justification newJustification)
{
    if (newJustification == justification)
        return;

    justification = newJustification;
    // A scrolling label requests no repaint here; its next one uses the new value.
    if (! marquee.scrolling)
        repaint();
}

void ScrollingNameLabel::setColourProvider (std::function<juce::Colour()> provider)
{
    colourProvider = std::move (provider);
    refreshThemeColours();
}

void ScrollingNameLabel::setTextColour (juce::Colour colour)
{
    textColour = colour;
    repaint();
}

void ScrollingNameLabel::refreshThemeColours()
{
    // Without a provider the last colour stays, so clearing the provider does not reset it.
    if (colourProvider == nullptr)
        return;

    const auto colour = colourProvider();
    if (colour != textColour)
    {
        textColour = colour;
        repaint();
    }
}

int ScrollingNameLabel::availableWidth() const
{
    // Can be negative: width 10 with insets 20 and 5 gives 0 - 5 = -5. paint skips such a label
    // and getTextArea clamps the width to 0.
    return juce::jmax (0, getWidth() - leftInset) - rightInset;
}

juce::Rectangle<int> ScrollingNameLabel::getTextArea() const
{
    return { leftInset, 0, juce::jmax (0, availableWidth()), getHeight() };
}

juce::Rectangle<int> ScrollingNameLabel::getRepaintArea() const
{
    // Clips to the label when an inset is negative: width 200 with insets -5 and 20 puts the text
    // at -5 to 180, and the repaint covers 0 to 180.
    const int left = juce::jmax (0, leftInset);
    const int right = juce::jmin (getWidth(), leftInset + availableWidth());
    if (right <= left || getHeight() <= 0)
        return {};
    return { left, 0, right - left, getHeight() };
}

void ScrollingNameLabel::updateScrollState()
{
    marquee.updateScrolling (marquee.textWidth, availableWidth());
    marquee.syncTimer (*this, isShowing());
}

void ScrollingNameLabel::timerCallback()
{
    // Hiding a parent does not call this label's visibilityChanged, so the tick itself checks
    // whether the label still shows.
    if (! marquee.scrolling || ! isShowing())
    {
        stopTimer();
        return;
    }

    if (marquee.advance (getTicksDue()))
        if (const auto area = getRepaintArea(); ! area.isEmpty())
            repaint (area);
}

void ScrollingNameLabel::paint (juce::Graphics& g)
{
    if (text.isEmpty() || getHeight() <= 0 || availableWidth() <= 0)
        return;

    g.setFont (font);
    g.setColour (textColour);

    // Hidden labels stop their timer; the first paint after showing again restarts it.
    if (marquee.scrolling && ! isTimerRunning())
        startTimerHz (FRAMES_PER_SECOND);

    marquee.paint (g, text, getTextArea(), justification);
}
