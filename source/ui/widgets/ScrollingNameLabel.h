#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/widgets/MarqueeTextState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** One line of text (a preset or profile name) in a fixed slot. Text wider than the slot scrolls
    as a marquee: a one-second pause, then 30 pixels a second to the left with a copy following 60
    pixels behind, and a seamless jump back. Text that fits stands still, with an ellipsis if
    needed. The timer runs only while the text scrolls and the label shows. Message thread only. */
class ScrollingNameLabel : public juce::Component,
                           public Theme::ThemeRefreshable,
                           public juce::SettableTooltipClient,
                           public SharedTimer
{
public:
    ScrollingNameLabel();
    ~ScrollingNameLabel() override;

    void setText (const juce::String& newText);
    void setFont (const juce::Font& newFont);
    void setTextInsets (int left, int right);
    void setJustification (juce::Justification newJustification);

    /** Supplies the text colour now and at every theme refresh. */
    void setColourProvider (std::function<juce::Colour()> provider);

    void refreshThemeColours() override;

    /** Whether a colour provider chooses the text colour (else the fixed colour is drawn). */
    bool hasColourProvider() const noexcept { return colourProvider != nullptr; }

    /** Sets the fixed text colour, drawn while no provider is set, and repaints. */
    void setTextColour (juce::Colour colour);

    /** Decides anew whether the text scrolls and whether the timer runs. */
    void updateScrollState();

    /** The text's slot: inside the insets, full height. */
    juce::Rectangle<int> getTextArea() const;

    /** What a tick repaints: the text's slot within the label. */
    juce::Rectangle<int> getRepaintArea() const;

    /** One marquee tick (30 a second while scrolling and showing). */
    void timerCallback() override;

    void paint (juce::Graphics& g) override;
    void resized() override { updateScrollState(); }
    void visibilityChanged() override { updateScrollState(); }
    void parentHierarchyChanged() override { updateScrollState(); }

    const juce::String& getText() const noexcept { return text; }
    const MarqueeTextState& getMarquee() const noexcept { return marquee; }
    juce::Colour getTextColour() const noexcept { return textColour; }

private:
    int availableWidth() const;

    juce::String text;
    juce::Font font;
    juce::Justification justification { juce::Justification::centredLeft };
    int leftInset = 0;
    int rightInset = 0;
    juce::Colour textColour;
    std::function<juce::Colour()> colourProvider;
    MarqueeTextState marquee;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollingNameLabel)
};
