#pragma once

#include "ui/meters/MeterSectionBase.h"
#include "ui/meters/MeterTextGate.h"

/**
    One labelled column of a meter panel: a title, an optional gain slider whose value shows in a
    typed-value box, a pair of vertical bars (a Gui::CompositeMeter) and under them either whole-
    number readouts or a caption. An owner may give it an arrow that switches the editor between
    its column and row meter layouts. Message thread only.
*/
class MeterSectionWithSlider : public MeterSectionBase
{
public:
    /** Where the children go for a size and the flags that change the layout. */
    struct Layout
    {
        juce::Rectangle<int> arrow, title, value, slider, caption;
        juce::Rectangle<int> leftMeter, rightMeter, leftReadout, rightReadout;
    };

    static constexpr float CAPTION_FONT_HEIGHT = 12.0f;
    static constexpr const char* CAPTION_TOOLTIP =
        "True Peak - maximum sample value including inter-sample peaks (dBTP)";
    static constexpr const char* ROW_TOGGLE_TOOLTIP =
        "Change metering panel between row and column layout. Toggle between horizontal and vertical meter "
        "arrangements.";

    MeterSectionWithSlider (const juce::String& title, VESKLimiterAudioProcessor& processor, Sources sources,
                            juce::AudioProcessorValueTreeState* parameters, const juce::String& parameterId,
                            bool gainReductionStyle, bool gainReductionRange, const juce::String& caption);

    void resized() override;
    void refreshThemeColours() override;

    /** Brings the title and the value box up to date. Unforced calls change the value box at most
        every 100 ms. */
    void updateValueDisplay (bool force) override;

    /** Installs (or, with an empty function, removes) the arrow that switches the meter layout. */
    void setRowToggleCallback (std::function<void()> callback);

    /** Title, value box and caption colours from the live palette. */
    void applyThemeColours() override;

    /** The layout for a size and flags; widths of texts in the labels' fonts. The title is
        centred, but its text starts no nearer the left edge than titleClearance. */
    static Layout computeLayout (int width, int height, bool hasRowToggle, float titleTextWidth, bool hasSlider,
                                 bool laysOutSlider, bool hasCaption, int titleClearance = 0);

    /** Replaces the clock of the value box's 100 ms gate (tests). */
    void setClockForTesting (MeterTextGate::Clock clock) { valueGate.setClock (std::move (clock)); }

    //==============================================================================
    juce::String caption;
    std::unique_ptr<juce::Label> captionLabel;
    bool hasRowToggle = false;
    ArrowButtonComponent arrowButton;
    std::function<void()> rowToggleCallback;
    juce::String lastValueText;
    int valueTextWidth = -1;

    /** Pixels at the left of the title row that its text keeps clear of: the column panel puts its
        padlocks there. */
    int titleClearance = 0;

private:
    MeterTextGate valueGate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterSectionWithSlider)
};
