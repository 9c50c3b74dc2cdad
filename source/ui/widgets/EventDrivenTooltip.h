#pragma once

#include "services/SharedTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The product's hover tooltip: a small rounded bubble shown as a separate always-on-top window
    just below the control under the mouse, once the mouse has rested on it for the show delay.
    One mouse listener attached to a whole component tree follows the mouse through every nested
    child; the text comes from the controls' juce::TooltipClient interface (the first non-empty
    tooltip from the control up through its parents), so no control registers.

    States: idle (no text, hidden), pending (text and target set, delay running), showing. A click,
    leaving a control, a control without tooltip or detaching returns to idle. All references to
    other components are weak: a target deleted while pending shows nothing.

    Text is laid out with the same line breaking for measuring and painting, so a text without
    spaces (Japanese) wraps and every tooltip shows whole. Message thread only.
*/
class EventDrivenTooltip : public juce::Component, private SharedTimer
{
public:
    EventDrivenTooltip();
    ~EventDrivenTooltip() override;

    /** Watches the tree under the root (its mouse events and those of every nested child). */
    void attachToComponent (juce::Component* root);

    /** Stops watching the component (may be null), hides the bubble and clears what is pending. */
    void detachFromComponent (juce::Component* root);

    /** Shows (or moves) the bubble at once for the text and target; nothing for an empty text or a
        null target. */
    void showTooltip (const juce::String& text, juce::Component* target);

    /** The tooltip of the component or its nearest ancestor that has a non-empty one. */
    static juce::String getTooltipForComponent (juce::Component* component);

    void setShowDelayMs (int milliseconds) noexcept { showDelayMs = milliseconds; }
    int getShowDelayMs() const noexcept { return showDelayMs; }

    bool isBubbleShowing() const noexcept { return bubbleShowing; }
    const juce::String& getCurrentText() const noexcept { return currentText; }
    juce::Component* getTargetComponent() const noexcept { return targetComponent.getComponent(); }
    juce::Component* getAttachedComponent() const noexcept { return attachedComponent.getComponent(); }

    /** The listener attached to the watched tree (tests feed it events). */
    juce::MouseListener& getMouseListener() noexcept { return listener; }

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    static constexpr float FONT_HEIGHT = 14.0f;
    static constexpr int MAX_TEXT_WIDTH = 376;
    static constexpr int DEFAULT_SHOW_DELAY_MS = 800;

    /** The text broken into lines no wider than MAX_TEXT_WIDTH (between words, and inside a run
        without spaces where it must), first baseline at y = 0, left-aligned at x = 0. The bubble
        is measured and painted from this one arrangement. */
    static juce::GlyphArrangement layoutText (const juce::String& text, const juce::Font& font);

    /** The bubble's size for an arrangement: its inner size (width truncated and limited to 376,
        at least 77; height truncated, at least 7) plus 12 on every side. */
    static juce::Rectangle<int> measureBubble (const juce::GlyphArrangement& arrangement);

    /** The bubble's screen bounds: centred 5 px below the target, kept 5 px inside the window
        horizontally, moved above the target when it does not fit below, and 5 px below the
        window's top when it fits neither way. An empty window rectangle means no clamping. */
    static juce::Rectangle<int> placeBubble (juce::Rectangle<int> targetScreenBounds,
                                             juce::Rectangle<int> windowScreenBounds, int bubbleWidth,
                                             int bubbleHeight);

    /** The text colour on a background: the primary text colour when it differs in brightness from
        the background at least as much as the fallback (white on a dark background, black on a
        light one) does, otherwise the fallback with the primary's alpha. */
    static juce::Colour chooseTextColour (juce::Colour background, juce::Colour primaryText);

private:
    class TooltipMouseListener : public juce::MouseListener
    {
    public:
        explicit TooltipMouseListener (EventDrivenTooltip& ownerToUse)
            : owner (ownerToUse)
        {
        }
        ~TooltipMouseListener() override = default;

        void mouseMove (const juce::MouseEvent& e) override;
        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;

    private:
        EventDrivenTooltip& owner;
    };

    void timerCallback() override;
    void hideTooltip();
    void handleEnter (juce::Component* component);
    void handleMove (juce::Component* component);
    void startDelay();

    juce::String currentText;
    juce::Component::SafePointer<juce::Component> targetComponent;
    juce::Component::SafePointer<juce::Component> lastEnteredComponent;
    int showDelayMs = DEFAULT_SHOW_DELAY_MS;
    bool bubbleShowing = false;
    TooltipMouseListener listener { *this };
    juce::Component::SafePointer<juce::Component> attachedComponent;
    juce::GlyphArrangement arrangement;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EventDrivenTooltip)
};
