/*
 * Hides a viewport's scroll bars completely: they take no space, catch no clicks and are drawn
 * transparent.
 */
#include "standalone/MobileScrollBarStyle.h"

void MobileScrollBarStyle::applyToViewport (juce::Viewport& viewport)
{
    // The third argument keeps vertical scrolling working without a visible bar; the fourth leaves
    // horizontal scrolling off.
    viewport.setScrollBarsShown (false, false, true, false);
    viewport.setScrollBarThickness (0);

    for (auto* bar : { &viewport.getVerticalScrollBar(), &viewport.getHorizontalScrollBar() })
    {
        bar->setAutoHide (true);
        bar->setVisible (false);
        bar->setInterceptsMouseClicks (false, false);
        bar->setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
        bar->setColour (juce::ScrollBar::thumbColourId, juce::Colours::transparentBlack);
        bar->setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
        bar->repaint();
    }
}
