#pragma once

#include "ui/widgets/PillWithNestedControls.h"

#include <functional>
#include <memory>

/**
    A pill button that can carry a small round toggle of its own at its right end (a power switch
    or a drop-down chevron) and an icon before its label. The pill is an ordinary JUCE button; a
    press on the nested toggle flips it and calls the callback of its kind, and never presses,
    toggles or clicks the pill. The label shrinks (in 0.5 steps, not below 9) to fit.

    The nested toggle's bounds come from the last paint: before the first paint with the toggle
    enabled, no click reaches it.
*/
class HorizontalButtonWToggle : public PillWithNestedControls
{
public:
    /** Kinds of the nested toggle. */
    enum NestedToggleKind
    {
        powerSwitch = 0,
        dropDownChevron = 1
    };

    /** The name is also the initial text of both states. */
    explicit HorizontalButtonWToggle (const juce::String& name);
    ~HorizontalButtonWToggle() override;

    /** Called with the new state when a power-switch toggle is clicked. */
    std::function<void (bool)> onNestedToggle;
    /** Called with the new state when a chevron toggle is clicked. */
    std::function<void (bool)> onNestedMenuToggle;

    void setStateTexts (const juce::String& offText, const juce::String& onText);
    /** Builds the icon drawn before the label, tinted with the primary text colour. */
    void setMainIconFromSvg (const juce::String& svgText);
    void setNestedToggleEnabled (bool shouldBeEnabled);
    /** Sets the nested toggle's state without calling a callback; repaints only on a change. */
    void setNestedToggleOn (bool shouldBeOn);
    /** 0: power switch, 1: drop-down chevron. */
    void setNestedToggleKind (int kind);

    /** Rebuilds the three icons from their SVG texts with the current primary text colour. */
    void refreshThemeColours() override;

    bool isNestedToggleOn() const noexcept { return nestedToggleOn; }
    bool isNestedToggleEnabled() const noexcept { return nestedToggleEnabled; }
    int getNestedToggleKind() const noexcept { return nestedToggleKind; }
    juce::Rectangle<float> getNestedToggleBounds() const noexcept { return nestedToggleBounds; }

    //==============================================================================
    /** Where the nested toggle and the content go in a pill of the size. */
    struct Layout
    {
        juce::Rectangle<float> nestedToggle; ///< empty without the nested toggle
        juce::Rectangle<float> content;
    };

    static Layout computeLayout (float width, float height, bool nestedToggleEnabled);

    /** The label size: from the preferred size down in 0.5 steps to the first whose bold width
        fits; a size of 9 or less becomes 9 without measuring. */
    static float chooseLabelSize (const juce::String& text, float preferredSize, float availableWidth);

    /** The width the label may take in the content area. */
    static float getAvailableLabelWidth (float contentWidth, float fontSize, bool hasMainIcon);

    /** The power switch's and the chevron's 24 × 24 icons. */
    static const char* const POWER_SVG;
    static const char* const CHEVRON_SVG;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    /** 0 over the nested toggle while it is enabled. */
    int findControlAt (juce::Point<float> position) const override;
    /** Flips the nested toggle and calls the callback of its kind. */
    void pressControl (int control) override;

private:
    void drawNestedButton (juce::Graphics& g, bool highlighted);
    void updateButtonText();

    juce::String textWhenOn, textWhenOff;
    int nestedToggleKind = powerSwitch;
    bool nestedToggleEnabled = false;
    bool nestedToggleOn = false;
    juce::Rectangle<float> nestedToggleBounds;
    std::unique_ptr<juce::Drawable> powerIcon, chevronIcon, mainIcon;
    juce::String mainIconSvg;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalButtonWToggle)
};
