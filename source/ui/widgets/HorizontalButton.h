#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/**
    The toolkit's pill-shaped text button: a rounded capsule with a gradient border, an optional
    gradient fill and a centred bold label. A toggle by default (clicking flips its state; the
    label can follow the state through setStateTexts), or a plain action button when the owner
    switches click-toggling off. Optional looks: outline only, an underline tab, the dark pill (no
    state fill, a pink label while off), the accent pill (the pink fill in every state), and an
    attention pulse that sweeps from the centre while the button is off.

    A click that flips the state does not change the label by itself: owners that show two texts
    call updateButtonText() or this class's setToggleState from their handlers.
*/
class HorizontalButton : public juce::Button, public Theme::ThemeRefreshable, public SharedTimer
{
public:
    /** The name is also the initial text of both states. */
    explicit HorizontalButton (const juce::String& name);
    ~HorizontalButton() override;

    /** The texts shown while off and while on; updates the shown text. */
    void setStateTexts (const juce::String& offText, const juce::String& onText);

    /** Shows the text of the current toggle state (repaints only when it changes). */
    void updateButtonText();

    /** Sets the toggle state with the notification for both the click and the state, then
        updates the text. Hides juce::Button's method of the same name. */
    void setToggleState (bool shouldBeOn, juce::NotificationType notification);

    /** Sets the toggle state without any notification and updates the text. */
    void setSelected (bool shouldBeSelected);

    void setFontSize (float newSize);
    void setOutlineOnly (bool shouldBeOutlineOnly);
    void setUnderlineTabStyle (bool shouldUseUnderlineTab);

    /** The dark pill: filled with the dark button fill in every state (hover still shows), its
        label pink while off and in the normal text colour while on. For secondary actions. */
    void setDarkStyle (bool shouldUseDarkStyle);

    /** The accent pill: the pink gradient fill and the active border in every state, for the one
        action a card stands out with. */
    void setAccentStyle (bool shouldUseAccentStyle);

    /** Starts (at phase 0) or stops the attention pulse; a pause left from before is kept. */
    void setPulsing (bool shouldPulse);

    void refreshThemeColours() override;

    float getFontSize() const noexcept { return fontSize; }
    bool isOutlineOnly() const noexcept { return outlineOnly; }
    bool isUnderlineTabStyle() const noexcept { return underlineTabStyle; }
    bool isDarkStyle() const noexcept { return darkStyle; }
    bool isAccentStyle() const noexcept { return accentStyle; }
    bool isPulsing() const noexcept { return pulsing; }
    float getPulsePhase() const noexcept { return pulsePhase; }
    int getPulsePauseTicks() const noexcept { return pulsePauseTicks; }
    const juce::String& getTextWhenOff() const noexcept { return textWhenOff; }
    const juce::String& getTextWhenOn() const noexcept { return textWhenOn; }

    //==============================================================================
    /** Timer interval of the pulse. */
    static constexpr int PULSE_INTERVAL_MS = 16;
    /** Ticks of stillness after each sweep. */
    static constexpr int PULSE_PAUSE_TICKS = 120;

    /** The area the pill is painted into: the whole button, or in the underline-tab style the
        button less 6 px of height (unless that would leave 1 px or less). */
    static juce::Rectangle<float> getPillArea (float width, float height, bool underlineTab);

    /** The accent bar of an underline tab that is on: at most 2 px high at the bottom, inset by
        15 % of the width (at least 6 px) on both sides. */
    static juce::Rectangle<float> getUnderlineBar (float width, float height);

    /** The pulse's fill at a phase, growing from the centre of the pill area. */
    static juce::Rectangle<float> getPulseArea (juce::Rectangle<float> pill, float phase);

    /** The pulse's opacity at a phase: (1 - phase) × 0.7, limited to 0..1. */
    static float getPulseAlpha (float phase);

    /** The opacity the pill is drawn at: 0.5 disabled, 0.8 held down, else 1. */
    static float getPillOpacity (bool enabled, bool down);

    /** One pulse step as the timer takes it, or `ticks` of them at once (the timer's intervals
        due); returns whether it asks for a repaint. */
    bool advancePulse (int ticks = 1);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void timerCallback() override;
    void paintPill (juce::Graphics& g, juce::Rectangle<float> area, bool highlighted, bool down);
    const juce::Font& getLabelFont();
    juce::Colour getLabelColour (bool on) const;

    juce::String textWhenOff, textWhenOn;
    float fontSize = 14.0f;
    bool outlineOnly = false;
    bool underlineTabStyle = false;
    bool darkStyle = false;
    bool accentStyle = false;
    bool pulsing = false;
    float pulsePhase = 0.0f;
    int pulsePauseTicks = 0;
    std::optional<juce::Font> labelFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalButton)
};
