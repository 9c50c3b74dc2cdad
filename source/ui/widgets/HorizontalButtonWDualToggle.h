#pragma once

#include "services/SharedTimer.h"
#include "ui/widgets/MarqueeTextState.h"
#include "ui/widgets/PillWithNestedControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

/**
    The wide pill of the top bar: the current preset name in capitals (scrolling when too long),
    with small controls inside its outline: on the left a round menu button and a pair of arrows,
    on the right seven action buttons (state slots A to D, copy, undo, redo). A press on a small
    control never reaches the pill: the menu button and the arrows flip their latched state and
    call their callback, an action button calls onProductStateAction.

    The controls' rectangles come from the last paint; before the first paint clicks reach only
    the pill. Assign the SVG texts, then call refreshThemeColours() to build the icons.
*/
class HorizontalButtonWDualToggle : public PillWithNestedControls, public SharedTimer
{
public:
    /** The action buttons from left to right. */
    enum ProductStateActionButton
    {
        slotA = 0,
        slotB,
        slotC,
        slotD,
        copy,
        undo,
        redo
    };

    static constexpr int NUM_ACTION_BUTTONS = 7;
    static constexpr int NUM_SLOTS = 4;

    /** The name is also the initial text. */
    explicit HorizontalButtonWDualToggle (const juce::String& name);
    ~HorizontalButtonWDualToggle() override;

    //==============================================================================
    bool menuButtonEnabled = false;
    bool menuButtonOn = false;
    juce::Rectangle<float> menuButtonBounds;
    juce::String menuButtonSvg;
    std::unique_ptr<juce::Drawable> menuButtonIcon;
    juce::String menuButtonTooltip;
    std::function<void (bool)> onMenuButton;

    bool upArrowEnabled = false;
    bool upArrowOn = false;
    juce::Rectangle<float> upArrowBounds;
    juce::String upArrowSvg;
    std::unique_ptr<juce::Drawable> upArrowIcon;
    juce::String upArrowTooltip;
    std::function<void (bool)> onUpArrow;

    bool downArrowEnabled = false;
    bool downArrowOn = false;
    juce::Rectangle<float> downArrowBounds;
    juce::String downArrowSvg;
    std::unique_ptr<juce::Drawable> downArrowIcon;
    juce::String downArrowTooltip;
    std::function<void (bool)> onDownArrow;

    bool actionButtonsEnabled = false;
    std::array<bool, NUM_ACTION_BUTTONS> actionButtonVisible { true, true, true, true, true, true, true };
    std::array<juce::Rectangle<float>, NUM_ACTION_BUTTONS> actionButtonBounds;
    std::array<juce::String, NUM_ACTION_BUTTONS> actionButtonSvgs;
    std::array<std::unique_ptr<juce::Drawable>, NUM_ACTION_BUTTONS> actionButtonIcons;
    std::array<juce::String, NUM_ACTION_BUTTONS> actionButtonTooltips;
    std::function<void (ProductStateActionButton)> onProductStateAction;
    int activeSlot = -1;
    std::array<bool, NUM_SLOTS> slotHasData {};
    bool copyActive = false;

    //==============================================================================
    void setMenuButtonEnabled (bool shouldBeEnabled);
    /** Shows or hides both arrows. */
    void setArrowButtonsEnabled (bool shouldBeEnabled);
    void setActionButtonsEnabled (bool shouldBeEnabled);
    void setCopyActive (bool shouldBeActive);
    void setActiveSlot (int slot);
    void setSlotHasData (int slot, bool hasData);
    void setLabelDimmed (bool shouldBeDimmed);
    void setMenuButtonOn (bool shouldBeOn);
    void setUpArrowOn (bool shouldBeOn);
    void setDownArrowOn (bool shouldBeOn);

    /** Rebuilds the menu, arrow and action icons from their SVG texts, tinted with the primary
        text colour. */
    void refreshThemeColours() override;

    /** The tooltip of the control under the mouse, else the pill's own. */
    juce::String getTooltip() override;

    /** The tooltip for a point in the component: the first enabled control that contains it and
        has a tooltip (menu, up, down, then the action buttons when the row is on), else the pill's. */
    juce::String getTooltipAt (juce::Point<int> position);

    //==============================================================================
    bool isLabelDimmed() const noexcept { return labelDimmed; }
    /** The control the mouse was last seen over: 0 menu, 1 up, 2 down, 10 + i action i, -1 none. */
    int getHoverRegion() const noexcept { return getHoverControl(); }
    const juce::String& getDisplayText() const noexcept { return displayText; }
    juce::Rectangle<int> getTextArea() const noexcept { return textArea; }
    const MarqueeTextState& getMarquee() const noexcept { return marquee; }
    MarqueeTextState& getMarquee() noexcept { return marquee; }

    /** Where every control and the label go in a pill of the size. */
    struct Layout
    {
        juce::Rectangle<float> menuButton, upArrow, downArrow;
        std::array<juce::Rectangle<float>, NUM_ACTION_BUTTONS> actionButtons;
        juce::Rectangle<int> textArea;
    };

    static Layout computeLayout (float width, float height, bool menuEnabled, bool upEnabled, bool downEnabled,
                                 bool actionsEnabled, const std::array<bool, NUM_ACTION_BUTTONS>& visible);

    /** The colour that marks a control without a disc as active or hovered (a slot letter, an
        icon): the accent, but on a lit pill, whose fill is the accent, the label's colour. */
    static juce::Colour activeMarkColour (bool pillLit);

    /** Paints one small round control: optional disc, icon recoloured and centred with an inset;
        an active control without a disc shows its icon in `activeIconColour`. */
    static void drawArrowButton (juce::Graphics& g, juce::Rectangle<float> bounds, bool on, const juce::Drawable* icon,
                                 bool hover, bool disc, float idleInset, float activeInset, float iconOffsetY,
                                 juce::Colour activeIconColour);

    /** Paints an action button: a slot (its icon, if any, and its letter) or copy, undo, redo, on
        a pill lit or not. */
    void drawProductStateActionButton (juce::Graphics& g, ProductStateActionButton button,
                                       juce::Rectangle<float> bounds, const juce::Drawable* icon, bool hover,
                                       bool pillLit);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    /** The control containing the point: 0 menu, 1 up, 2 down, 10 + i action i, -1 none. */
    int findControlAt (juce::Point<float> position) const override;
    /** The menu button and the arrows flip their latched state and call their callback; an
        action button calls onProductStateAction. */
    void pressControl (int control) override;

private:
    void timerCallback() override;
    void measureLabel();

    bool labelDimmed = false;
    MarqueeTextState marquee;
    juce::String lastText, displayText;
    float lastFontSize = 0.0f;
    std::optional<juce::Font> labelFont;
    juce::Rectangle<int> textArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalButtonWDualToggle)
};
