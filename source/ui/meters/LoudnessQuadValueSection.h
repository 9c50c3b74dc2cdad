#pragma once

#include "services/SharedTimer.h"
#include "ui/meters/MeterTextGate.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <array>
#include <functional>

/**
    One column of the loudness panel: a title and four readouts (momentary, short-term, integrated
    loudness and loudness range), each a name, a value with one decimal and a unit. It pulls its
    values itself, rewrites the texts at most every 100 ms and shows "---" for a missing reading.

    The section is kept as an image between paints: a changed text repaints only its label, and a
    theme change repaints the whole section. Message thread only.
*/
class LoudnessQuadValueSection : public RoundedPanelBase, public SharedTimer, private juce::ChangeListener
{
public:
    using ValueSource = std::function<float()>;

    static constexpr int NUM_ROWS = 4;
    static constexpr int TICK_MS = 33;

    /** Bounds of one row's children. */
    struct RowLayout
    {
        juce::Rectangle<int> hover, name, value, unit;
    };

    /** Bounds of every child for a size. */
    struct Layout
    {
        juce::Rectangle<int> title;
        std::array<RowLayout, NUM_ROWS> rows;
    };

    LoudnessQuadValueSection (const juce::String& title, ValueSource momentary, ValueSource shortTerm,
                              ValueSource integrated, ValueSource range);
    ~LoudnessQuadValueSection() override;

    void resized() override;
    void timerCallback() override;

    /** Title from `title`, row names and units from the current language. */
    void refreshLocalizedText();

    /** Label colours from the live palette. */
    void applyThemeColours();

    /** Label colours and the card from the live palette (after a theme change). */
    void refreshThemeColours();

    /** Reads the sources and rewrites changed texts; nothing without a parent, and at most every
        100 ms. The argument has no effect. */
    void updateValueDisplay (bool force = false);

    /** Sets a value label to a value's text when that differs from the text last put there. */
    static void applyValueText (juce::Label& label, juce::String& storedText, float value);

    /** "---" for a non-finite value or one at or below −99, else one decimal. */
    static juce::String valueText (float value);

    static Layout computeLayout (int width, int height);

    /** Replaces the clock of the 100 ms gate (tests). */
    void setClockForTesting (MeterTextGate::Clock clock) { textGate.setClock (std::move (clock)); }

    //==============================================================================
    juce::String title;
    ValueSource momentarySource, shortTermSource, integratedSource, rangeSource;
    std::array<float, NUM_ROWS> rowValues { -100.0f, -100.0f, -100.0f, 0.0f };
    std::array<juce::String, NUM_ROWS> rowTexts;
    juce::Font titleFont, nameFont, valueFont, unitFont;
    juce::Label titleLabel;
    std::array<juce::Label, NUM_ROWS> nameLabels;
    std::array<juce::Label, NUM_ROWS> unitLabels;
    std::array<juce::Label, NUM_ROWS> valueLabels;
    std::array<LabelComponent, NUM_ROWS> rowHoverAreas;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    MeterTextGate textGate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessQuadValueSection)
};
