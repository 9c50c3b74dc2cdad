#pragma once

#include "theme/ThemeRefreshable.h"
#include "ui/meters/CompositeMeter.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/SafeSliderAttachment.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class VESKLimiterAudioProcessor;

/**
    What the column and the row meter section share: a title, an editable gain value box, a gain
    slider bound to a parameter (or one the owner puts in) and a pair of channel bars with their
    readouts. A section places them and keeps its title and value box up to date. Message thread
    only.
*/
class MeterSectionBase : public RoundedPanelBase, public Theme::ThemeRefreshable
{
public:
    /** Left level, right level, left average, right average, left readout, right readout. */
    using Sources = std::array<std::function<float()>, 6>;

    static constexpr float TITLE_FONT_HEIGHT = 16.0f;
    static constexpr float VALUE_FONT_HEIGHT = 18.0f;
    static constexpr const char* VALUE_TOOLTIP = "Click to type a value in dB";

    ~MeterSectionBase() override;

    /** Labels, slider and bars in the live palette, repainted. */
    void refreshThemeColours() override;

    /** The palette's colours on the title and the value box. */
    virtual void applyThemeColours();

    /** Readies the gain slider (style, look, colours, value box link); nothing without a slider.
        The column panel calls it for the slider it puts into its gain-reduction section. */
    void setupSlider();

    /** Brings the title and the value box up to date; `force` after a user action or a change of
        the slider. */
    virtual void updateValueDisplay (bool force) = 0;

    /** A meter tick that stands for `ticks` ticks, while metering is active: a ballistic step per
        tick and a repaint of what they changed. */
    void refreshMeter (int ticks = 1);

    //==============================================================================
    juce::String title;
    VESKLimiterAudioProcessor& processor;
    const bool hasSlider;
    juce::Label titleLabel;
    juce::Label valueLabel;
    Gui::CompositeMeter meter;
    /** The slider's look; it outlives the slider. */
    const std::unique_ptr<juce::LookAndFeel> sliderLookAndFeel;
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<SafeSliderAttachment> sliderAttachment;
    const bool gainReductionStyle;
    const bool gainReductionRange;
    /** Set by the owner that puts a slider into a section without a parameter: the slider is
        then laid out although hasSlider is false. */
    bool showsExternalSlider = false;
    bool meteringActive = true;

protected:
    /** How a section draws its bars and slider. */
    struct Orientation
    {
        juce::Slider::SliderStyle sliderStyle;
        bool horizontalBars;
    };

    /** A section with a slider when both the parameter tree and the id are given. The bars span
        levels, or gain reduction when `gainReductionRange` is set; `showReadout` draws the
        numbers under (or before) them. The section adds no children: its constructor does. */
    MeterSectionBase (const juce::String& title, VESKLimiterAudioProcessor& processor, const Sources& sources,
                      juce::AudioProcessorValueTreeState* parameters, const juce::String& parameterId,
                      bool gainReductionStyle, bool gainReductionRange, bool showReadout, Orientation orientation,
                      std::unique_ptr<juce::LookAndFeel> sliderLook);

    /** The editable value box: "0.0" in the value font, kept as an image except while it is being
        edited (the editor set up for gains), opened by a click, with the tooltip; typed text sets
        the slider. */
    void setUpValueBox (juce::Justification justification);

    /** With a parameter: makes the slider, readies it, shows it and binds it to the parameter. */
    void addParameterSlider (juce::AudioProcessorValueTreeState* parameters, const juce::String& parameterId);

    /** Whether the slider takes part in the layout: the section's own, or one its owner put in. */
    bool isSliderLaidOut() const noexcept { return slider != nullptr && (hasSlider || showsExternalSlider); }

    /** Lets the bars fill the section with the bars and their readouts at these places. */
    void placeMeter (juce::Rectangle<int> leftMeter, juce::Rectangle<int> rightMeter, juce::Rectangle<int> leftReadout,
                     juce::Rectangle<int> rightReadout);

    /** Shows (added visible) or hides the arrow that switches the meter layout, then lays the
        section out again. */
    void showLayoutArrow (ArrowButtonComponent& arrow, bool shown);

    /** The width of a text in a font, rounded up to whole pixels. */
    static int textWidth (const juce::Font& font, const juce::String& text);

private:
    void commitTypedValue();

    const juce::Slider::SliderStyle sliderStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterSectionBase)
};
