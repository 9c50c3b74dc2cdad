#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/widgets/CaptionLabel.h"
#include "ui/widgets/NameFit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

/** The product's knob: a rotary slider drawn as two arcs with a marker dot, an editable value box
    in its middle and an upper-case name under it that shrinks, or wraps onto two lines, to fit.

    Owners set the range and decimals right after construction and bind the slider to a parameter
    (SafeSliderAttachment), deleting the attachment before the knob. Message thread only. */
class RotaryKnobContainer : public juce::Component,
                            public juce::SettableTooltipClient,
                            public Theme::ThemeRefreshable,
                            private juce::Slider::Listener
{
public:
    /** Draws the knob: track arc, value arc and marker. */
    class RotaryKnobLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit RotaryKnobLookAndFeel (RotaryKnobContainer& ownerToUse)
            : owner (ownerToUse)
        {
        }

        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    private:
        RotaryKnobContainer& owner;
    };

    /** The knob area is at most this high by default; the name sits under it. */
    static constexpr int KNOB_AREA_MAX_HEIGHT = 100;
    static constexpr int NAME_GAP_MAX = 5;
    static constexpr int NAME_HEIGHT = 20;
    static constexpr int VALUE_BOX_WIDTH = 50;
    static constexpr int VALUE_BOX_HEIGHT = 20;

    explicit RotaryKnobContainer (const juce::String& name);
    ~RotaryKnobContainer() override;

    /** The slider's range and step. */
    void setRange (double minimum, double maximum, double interval);

    /** Decimal places of the value text (and of the slider's own text). */
    void setDecimalPlaces (int decimalPlaces);

    /** The slider, for the owner's attachment. */
    juce::Slider& getSlider() noexcept { return slider; }

    /** The height of the knob area and of the name under it. Owners that give the knob less room than
        the default area plus its name (a column's 70 × 100 slot) set both before the bounds. */
    void setKnobHeight (int newKnobHeight) noexcept { knobHeight = newKnobHeight; }
    void setLabelHeight (int newLabelHeight) noexcept { labelHeight = newLabelHeight; }
    int getKnobHeight() const noexcept { return knobHeight; }
    int getLabelHeight() const noexcept { return labelHeight; }

    /** Renames the knob (shown in capitals) and lays the name out again when it changed. */
    void setLabelText (const juce::String& text);

    /** The same tooltip on the knob, its slider, value box and name. */
    void setTooltip (const juce::String& newTooltip) override;

    void refreshThemeColours() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The value as the box shows it: exactly that many decimals, or with 0 decimals the value
        rounded half away from zero; no unit, an ASCII minus sign, never "-0". */
    static juce::String formatValue (double value, int decimalPlaces);

    /** The value a typed text sets: its leading number when that lies within the range (bounds
        included); nothing when the text has no leading number or it lies outside, and the box
        then shows the current value again. */
    static std::optional<double> parseEntry (const juce::String& text, double minimum, double maximum);

    /** The name label (for layout checks) and the value box. */
    const CaptionLabel& getNameLabel() const noexcept { return nameLabel; }
    juce::Label& getValueLabel() noexcept { return valueLabel; }

private:
    void sliderValueChanged (juce::Slider* changed) override;
    void updateValueDisplay();
    void commitTypedValue();
    void applyThemeColours();
    void syncValueThemeColour();
    void updateLabelLayout();

    std::unique_ptr<RotaryKnobLookAndFeel> knobLookAndFeel;
    CaptionLabel nameLabel { "KnobLabel" };
    juce::Slider slider { "RotarySlider" };
    juce::Label valueLabel { "ValueLabel" };
    int decimals = 1;
    int knobHeight = KNOB_AREA_MAX_HEIGHT;
    int labelHeight = NAME_HEIGHT;
    juce::String nameText; ///< the upper-case name every layout starts from

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnobContainer)
};
