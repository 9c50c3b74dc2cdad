/*
 * These functions configure labels and sliders that the caller owns. setUpGainSlider applies its
 * own colours through applySliderColours, while setUpValueBox sets none, so a caller also needs
 * applyLabelColours. The colours are copied into the components, so both colour functions must run
 * again after the palette changes.
 */
#include "ui/meters/MeterSectionControls.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/meters/HorizontalLineSliderLookAndFeel.h"
#include "ui/meters/MeterGainText.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace MeterSectionControls
{
namespace
{
constexpr std::uint8_t SLIDER_TRACK_ALPHA = 0x99;
}

int textWidth (const juce::Font& font, const juce::String& text)
{
    // Rounding up keeps the last glyph inside the measured width: 23.2 gives 24.
    return (int) std::ceil (font.getStringWidthFloat (text));
}

void setUpValueBox (juce::Label& box, float fontHeight, juce::Justification justification, const char* tooltip,
                    std::function<void()> commit)
{
    box.setBufferedToImage (true);
    box.setText ("0.0", juce::dontSendNotification);
    box.setFont (AppFont::plain (fontHeight));
    box.setJustificationType (justification);
    box.setEditable (true, true, false);
    box.setTooltip (tooltip);
    box.onEditorShow = [&box]
    {
        box.setBufferedToImage (false);
        // The editor pointer is null when no editor is open.
        if (auto* editor = box.getCurrentTextEditor())
            MeterGainText::prepareEditor (box, *editor);
    };
    box.onEditorHide = [&box] { box.setBufferedToImage (true); };
    // Texts set with dontSendNotification do not reach this callback, so refreshing the box from
    // code cannot commit a value.
    box.onTextChange = std::move (commit);
}

void setUpGainSlider (juce::Slider& slider, juce::Slider::SliderStyle style, juce::LookAndFeel& look,
                      std::function<void()> onMove)
{
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.getProperties().set (HorizontalLineSliderLookAndFeel::HIDE_THUMB_PROPERTY, false);
    slider.setInterceptsMouseClicks (true, true);
    slider.setEnabled (true);
    slider.setAlpha (1.0f);
    applySliderColours (slider);
    // The slider keeps only a pointer, so the look must outlive it or be detached first.
    slider.setLookAndFeel (&look);
    slider.setBufferedToImage (true);
    // Installed last, so that none of the settings above can call onMove.
    slider.onValueChange = std::move (onMove);
}

void applySliderColours (juce::Slider& slider)
{
    using namespace TemplateConstantsV2;
    slider.setColour (juce::Slider::thumbColourId, Meter::SLIDER_THUMB);
    slider.setColour (juce::Slider::trackColourId, Meter::SLIDER_TRACK.withAlpha (SLIDER_TRACK_ALPHA));
}

void applyLabelColours (juce::Label& title, juce::Label& valueBox)
{
    using namespace TemplateConstantsV2;
    title.setColour (juce::Label::textColourId, Text::PRIMARY);
    valueBox.setColour (juce::Label::textColourId, Text::PRIMARY);
    valueBox.setColour (juce::Label::backgroundColourId, Text::COMBOBOX_BACKGROUND);
    valueBox.setColour (juce::Label::outlineColourId, Text::COMBOBOX_BACKGROUND);
}
} // namespace MeterSectionControls
