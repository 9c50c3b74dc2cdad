#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/meters/CompositeMeter.h"
#include "ui/meters/HorizontalRowLineSliderLookAndFeel.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/SafeSliderAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class VESKLimiterAudioProcessor;

/**
    One section of the row meter panel: a title line with the gain value box, then two horizontal
    channel bars with their readouts on the left and the gain slider laid over the gap between
    them. The editor gives its gain-reduction section an arrow back to the column layout.
    Message thread only.
*/
class MeterRowSectionWithSlider : public RoundedPanelBase, public Theme::ThemeRefreshable
{
public:
    /** Left level, right level, left average, right average, left readout, right readout. */
    using Sources = std::array<std::function<float()>, 6>;

    /** Where the children go for a size, the flags and the texts' widths. */
    struct Layout
    {
        juce::Rectangle<int> title, value, dismiss, slider;
        juce::Rectangle<int> leftMeter, rightMeter, leftReadout, rightReadout;
    };

    static constexpr float TITLE_FONT_HEIGHT = 16.0f;
    static constexpr float VALUE_FONT_HEIGHT = 18.0f;
    static constexpr const char* VALUE_TOOLTIP = "Click to type a value in dB";
    static constexpr const char* DISMISS_TOOLTIP =
        "Change metering panel between row and column layout. Toggle between horizontal and vertical meter "
        "arrangements.";

    MeterRowSectionWithSlider (const juce::String& name, VESKLimiterAudioProcessor& processor, Sources sources,
                               juce::AudioProcessorValueTreeState* parameters, const juce::String& parameterId,
                               bool gainReductionStyle, bool gainReductionRange);
    ~MeterRowSectionWithSlider() override;

    void resized() override;
    void refreshThemeColours() override;

    /** Readies the gain slider; nothing without one. */
    void setupSlider();

    /** Brings the title and (forced) the value box up to date; an unforced call does nothing. */
    void updateValueDisplay (bool force);

    /** Installs the arrow back to the column layout (the editor's gain-reduction section). */
    void setRowDismissCallback (std::function<void()> callback);

    /** A meter tick that stands for `ticks` ticks, while metering is active: a ballistic step per
        tick and a repaint of what they changed. */
    void refreshMeter (int ticks = 1);

    /** The layout for a size, flags and text widths (unrounded). A title never reaches past the
        room it has: before the value box, the arrow or the section's edge. */
    static Layout computeLayout (int width, int height, bool hasSlider, bool laysOutSlider, bool showDismissButton,
                                 float titleTextWidth, float valueTextWidth);

    //==============================================================================
    juce::String title;
    /** Shown in place of the title where the title does not fit its room (before the arrow, in
        the gain-reduction section; where neither fits, no title is shown); empty: the title is
        always shown. */
    juce::String shortTitle;
    VESKLimiterAudioProcessor& processor;
    const bool hasSlider;
    juce::Label titleLabel;
    juce::Label valueLabel;
    Gui::CompositeMeter meter;
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<SafeSliderAttachment> sliderAttachment;
    HorizontalRowLineSliderLookAndFeel sliderLookAndFeel;
    const bool gainReductionStyle;
    const bool gainReductionRange;
    bool showsExternalSlider = false;
    bool showDismissButton = false;
    ArrowButtonComponent dismissButton;
    std::function<void()> rowDismissCallback;
    int valueTextWidth = 0;
    bool meteringActive = true;

private:
    void commitTypedValue();
    /** The title; where it does not fit the title box of this size the short title, and where
        neither fits, nothing. */
    juce::String titleToShow() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterRowSectionWithSlider)
};
