#pragma once

#include "ui/meters/MeterSectionBase.h"

/**
    One section of the row meter panel: a title line with the gain value box, then two horizontal
    channel bars with their readouts on the left and the gain slider laid over the gap between
    them. The editor gives its gain-reduction section an arrow back to the column layout.
    Message thread only.
*/
class MeterRowSectionWithSlider : public MeterSectionBase
{
public:
    /** Where the children go for a size, the flags and the texts' widths. */
    struct Layout
    {
        juce::Rectangle<int> title, value, dismiss, slider;
        juce::Rectangle<int> leftMeter, rightMeter, leftReadout, rightReadout;
    };

    static constexpr const char* DISMISS_TOOLTIP =
        "Change metering panel between row and column layout. Toggle between horizontal and vertical meter "
        "arrangements.";

    MeterRowSectionWithSlider (const juce::String& name, VESKLimiterAudioProcessor& processor, Sources sources,
                               juce::AudioProcessorValueTreeState* parameters, const juce::String& parameterId,
                               bool gainReductionStyle, bool gainReductionRange);

    void resized() override;
    void refreshThemeColours() override;

    /** Brings the title and (forced) the value box up to date; an unforced call does nothing. */
    void updateValueDisplay (bool force) override;

    /** Installs the arrow back to the column layout (the editor's gain-reduction section). */
    void setRowDismissCallback (std::function<void()> callback);

    /** The layout for a size, flags and text widths (unrounded). A title never reaches past the
        room it has: before the value box, the arrow or the section's edge. */
    static Layout computeLayout (int width, int height, bool hasSlider, bool laysOutSlider, bool showDismissButton,
                                 float titleTextWidth, float valueTextWidth);

    //==============================================================================
    /** Shown in place of the title where the title does not fit its room (before the arrow, in
        the gain-reduction section; where neither fits, no title is shown); empty: the title is
        always shown. */
    juce::String shortTitle;
    bool showDismissButton = false;
    ArrowButtonComponent dismissButton;
    std::function<void()> rowDismissCallback;
    int valueTextWidth = 0;

private:
    /** The title; where it does not fit the title box of this size the short title, and where
        neither fits, nothing. */
    juce::String titleToShow() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterRowSectionWithSlider)
};
