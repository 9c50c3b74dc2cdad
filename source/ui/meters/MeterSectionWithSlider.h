#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/meters/CompositeMeter.h"
#include "ui/meters/HorizontalLineSliderLookAndFeel.h"
#include "ui/meters/MeterTextGate.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/SafeSliderAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class VESKLimiterAudioProcessor;

/**
    One labelled column of a meter panel: a title, an optional gain slider whose value shows in a
    typed-value box, a pair of vertical bars (a Gui::CompositeMeter) and under them either whole-
    number readouts or a caption. An owner may give it an arrow that switches the editor between
    its column and row meter layouts. Message thread only.
*/
class MeterSectionWithSlider : public RoundedPanelBase, public Theme::ThemeRefreshable
{
public:
    /** Left level, right level, left average, right average, left readout, right readout. */
    using Sources = std::array<std::function<float()>, 6>;

    /** Where the children go for a size and the flags that change the layout. */
    struct Layout
    {
        juce::Rectangle<int> arrow, title, value, slider, caption;
        juce::Rectangle<int> leftMeter, rightMeter, leftReadout, rightReadout;
    };

    static constexpr float TITLE_FONT_HEIGHT = 16.0f;
    static constexpr float VALUE_FONT_HEIGHT = 18.0f;
    static constexpr float CAPTION_FONT_HEIGHT = 12.0f;
    static constexpr const char* VALUE_TOOLTIP = "Click to type a value in dB";
    static constexpr const char* CAPTION_TOOLTIP =
        "True Peak - maximum sample value including inter-sample peaks (dBTP)";
    static constexpr const char* ROW_TOGGLE_TOOLTIP =
        "Change metering panel between row and column layout. Toggle between horizontal and vertical meter "
        "arrangements.";

    MeterSectionWithSlider (const juce::String& title, VESKLimiterAudioProcessor& processor, Sources sources,
                            juce::AudioProcessorValueTreeState* parameters, const juce::String& parameterId,
                            bool gainReductionStyle, bool gainReductionRange, const juce::String& caption);
    ~MeterSectionWithSlider() override;

    void resized() override;
    void refreshThemeColours() override;

    /** Readies the gain slider (style, look, colours, value box link); nothing without a slider.
        The column panel calls it for the slider it puts into its gain-reduction section. */
    void setupSlider();

    /** Brings the title and the value box up to date. Unforced calls change the value box at most
        every 100 ms. */
    void updateValueDisplay (bool force);

    /** Installs (or, with an empty function, removes) the arrow that switches the meter layout. */
    void setRowToggleCallback (std::function<void()> callback);

    /** A meter tick that stands for `ticks` ticks, while metering is active: a ballistic step per
        tick and a repaint of what they changed. */
    void refreshMeter (int ticks = 1);

    /** Title, value box and caption colours from the live palette. */
    void applyThemeColours();

    /** The layout for a size and flags; widths of texts in the labels' fonts. The title is
        centred, but its text starts no nearer the left edge than titleClearance. */
    static Layout computeLayout (int width, int height, bool hasRowToggle, float titleTextWidth, bool hasSlider,
                                 bool laysOutSlider, bool hasCaption, int titleClearance = 0);

    /** Replaces the clock of the value box's 100 ms gate (tests). */
    void setClockForTesting (MeterTextGate::Clock clock) { valueGate.setClock (std::move (clock)); }

    //==============================================================================
    juce::String title;
    VESKLimiterAudioProcessor& processor;
    const bool hasSlider;
    juce::Label titleLabel;
    juce::Label valueLabel;
    Gui::CompositeMeter meter;
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<SafeSliderAttachment> sliderAttachment;
    HorizontalLineSliderLookAndFeel sliderLookAndFeel;
    const bool gainReductionStyle;
    const bool gainReductionRange;
    bool showsExternalSlider = false;
    juce::String caption;
    std::unique_ptr<juce::Label> captionLabel;
    bool hasRowToggle = false;
    ArrowButtonComponent arrowButton;
    std::function<void()> rowToggleCallback;
    juce::String lastValueText;
    int valueTextWidth = -1;
    bool meteringActive = true;

    /** Pixels at the left of the title row that its text keeps clear of: the column panel puts its
        padlocks there. */
    int titleClearance = 0;

private:
    void commitTypedValue();

    MeterTextGate valueGate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterSectionWithSlider)
};
