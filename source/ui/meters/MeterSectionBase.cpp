/*
 * Gives a meter section its gain control and bars, with changes passing between slider and value
 * box in both directions. A slider change calls the subclass's updateValueDisplay to bring the box
 * up to date; typed text goes through commitTypedValue to the slider. The subclass constructor
 * drives the building, setUpValueBox first and addParameterSlider later, since readying the slider
 * already calls updateValueDisplay, which is pure virtual here. Meter ticks arrive at refreshMeter
 * and stop there while metering is inactive.
 */
#include "ui/meters/MeterSectionBase.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/meters/HorizontalLineSliderLookAndFeel.h"
#include "ui/meters/MeterGainText.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace
{
constexpr float SECTION_BORDER_WIDTH = 1.4f;
// 153 of 255, so the track is 60 % opaque.
constexpr std::uint8_t SLIDER_TRACK_ALPHA = 0x99;

// The bars' range, dB: levels, and gain reduction.
constexpr float LEVEL_MIN_DB = -100.0f;
constexpr float LEVEL_MAX_DB = 6.0f;
constexpr float REDUCTION_MIN_DB = 0.0f;
constexpr float REDUCTION_MAX_DB = 20.0f;

void applySliderColours (juce::Slider& slider)
{
    using namespace TemplateConstantsV2;
    slider.setColour (juce::Slider::thumbColourId, Meter::SLIDER_THUMB);
    slider.setColour (juce::Slider::trackColourId, Meter::SLIDER_TRACK.withAlpha (SLIDER_TRACK_ALPHA));
}
} // namespace

// Sources alternate left and right, so the even indices (level, average, readout) feed the left
// channel and the odd ones the right.
MeterSectionBase::MeterSectionBase (const juce::String& titleToUse, VESKLimiterAudioProcessor& processorToUse,
                                    const Sources& sources, juce::AudioProcessorValueTreeState* parameters,
                                    const juce::String& parameterId, bool gainReductionStyleToUse,
                                    bool gainReductionRangeToUse, bool showReadout, Orientation orientation,
                                    std::unique_ptr<juce::LookAndFeel> sliderLook)
    : title (titleToUse)
    , processor (processorToUse)
    , hasSlider (parameters != nullptr && parameterId.isNotEmpty())
    , meter (Gui::CompositeMeter::Mode::twoChannel, { sources[0], sources[2], sources[4] },
             { sources[1], sources[3], sources[5] }, showReadout, gainReductionRangeToUse, gainReductionStyleToUse,
             gainReductionRangeToUse ? REDUCTION_MIN_DB : LEVEL_MIN_DB,
             gainReductionRangeToUse ? REDUCTION_MAX_DB : LEVEL_MAX_DB, orientation.horizontalBars)
    , sliderLookAndFeel (std::move (sliderLook))
    , gainReductionStyle (gainReductionStyleToUse)
    , gainReductionRange (gainReductionRangeToUse)
    , sliderStyle (orientation.sliderStyle)
{
    setBorderWidth (SECTION_BORDER_WIDTH);
    setFillSuppressed (true);
}

MeterSectionBase::~MeterSectionBase()
{
    if (slider != nullptr)
        slider->setLookAndFeel (nullptr);

    // The attachment is bound to the slider, so it goes first.
    sliderAttachment.reset();
    slider.reset();
}

//==============================================================================
int MeterSectionBase::textWidth (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text));
}

void MeterSectionBase::setUpValueBox (juce::Justification justification)
{
    valueLabel.setBufferedToImage (true);
    valueLabel.setText ("0.0", juce::dontSendNotification);
    valueLabel.setFont (AppFont::plain (VALUE_FONT_HEIGHT));
    valueLabel.setJustificationType (justification);
    // A single or double click opens the editor, and losing focus keeps the typed text instead of
    // discarding it.
    valueLabel.setEditable (true, true, false);
    valueLabel.setTooltip (VALUE_TOOLTIP);
    valueLabel.onEditorShow = [this]
    {
        valueLabel.setBufferedToImage (false);
        if (auto* editor = valueLabel.getCurrentTextEditor())
            MeterGainText::prepareEditor (valueLabel, *editor);
    };
    valueLabel.onEditorHide = [this] { valueLabel.setBufferedToImage (true); };
    // The row section's updateValueDisplay sets the label with dontSendNotification, so its own
    // writes do not come back through here.
    valueLabel.onTextChange = [this] { commitTypedValue(); };
}

void MeterSectionBase::addParameterSlider (juce::AudioProcessorValueTreeState* parameters,
                                           const juce::String& parameterId)
{
    if (! hasSlider)
        return;

    slider = std::make_unique<juce::Slider>();
    setupSlider();
    addAndMakeVisible (*slider);
    // Bound last, when the value box already follows the slider. hasSlider was settled by the
    // constructor's arguments, so the same tree must be passed here.
    sliderAttachment = std::make_unique<SafeSliderAttachment> (*parameters, parameterId, *slider);
}

void MeterSectionBase::setupSlider()
{
    if (slider == nullptr)
        return;

    slider->setSliderStyle (sliderStyle);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider->getProperties().set (HorizontalLineSliderLookAndFeel::HIDE_THUMB_PROPERTY, false);
    slider->setInterceptsMouseClicks (true, true);
    slider->setEnabled (true);
    slider->setAlpha (1.0f);
    applySliderColours (*slider);
    // The slider keeps only a pointer to the look, which is why the destructor clears it before
    // the slider goes.
    slider->setLookAndFeel (sliderLookAndFeel.get());
    slider->setBufferedToImage (true);
    slider->onValueChange = [this] { updateValueDisplay (true); };
    updateValueDisplay (true);
}

void MeterSectionBase::commitTypedValue()
{
    if (slider == nullptr || ! hasSlider)
        return;

    // Text that gives no number puts the current value back instead of setting 0 dB.
    MeterGainText::applyTo (*slider, valueLabel.getText());
    // Needed even when the slider did not move, as no value change then fires: unusable text, or
    // the current value typed another way, is replaced by the formatted value.
    updateValueDisplay (true);
}

void MeterSectionBase::refreshMeter (int ticks)
{
    if (meteringActive)
        meter.refresh (ticks);
}

//==============================================================================
void MeterSectionBase::applyThemeColours()
{
    using namespace TemplateConstantsV2;
    // Labels store their colours, so a new palette shows only once they are set again. The outline
    // matches the box's background, so no separate border appears.
    titleLabel.setColour (juce::Label::textColourId, Text::PRIMARY);
    valueLabel.setColour (juce::Label::textColourId, Text::PRIMARY);
    valueLabel.setColour (juce::Label::backgroundColourId, Text::COMBOBOX_BACKGROUND);
    valueLabel.setColour (juce::Label::outlineColourId, Text::COMBOBOX_BACKGROUND);
}

void MeterSectionBase::refreshThemeColours()
{
    applyThemeColours();

    if (slider != nullptr)
    {
        applySliderColours (*slider);
        slider->repaint();
    }

    meter.repaint();
    repaint();
}

//==============================================================================
void MeterSectionBase::placeMeter (juce::Rectangle<int> leftMeter, juce::Rectangle<int> rightMeter,
                                   juce::Rectangle<int> leftReadout, juce::Rectangle<int> rightReadout)
{
    // With the meter covering the whole section, areas computed in section coordinates are also
    // valid in the meter's own.
    meter.setBounds (getLocalBounds());
    meter.leftMeterArea = leftMeter;
    meter.rightMeterArea = rightMeter;
    meter.leftReadoutArea = leftReadout;
    meter.rightReadoutArea = rightReadout;
}

void MeterSectionBase::showLayoutArrow (ArrowButtonComponent& arrow, bool shown)
{
    if (shown)
        addAndMakeVisible (arrow);
    else
        arrow.setVisible (false);

    // Runs on hiding too, so the layout can give the arrow's room back.
    resized();
}
