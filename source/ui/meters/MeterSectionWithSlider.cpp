/*
 * Builds a vertical meter section and places its children. All geometry comes from the static
 * computeLayout, which works on plain numbers; resized feeds it the current size, flags and
 * measured title, then hands the rectangles to the children. updateValueDisplay copies the
 * slider's value into the box, limited by valueGate, and calls resized when a text change affects
 * widths. The title text must therefore be set before resized runs, because its width is measured
 * from the label.
 */
#include "ui/meters/MeterSectionWithSlider.h"

#include "services/CallCopy.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/meters/HorizontalLineSliderLookAndFeel.h"
#include "ui/meters/MeterGainText.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace
{
constexpr int COLUMN_TITLE_HEIGHT = 20;
constexpr int COLUMN_TITLE_PADDING = 10;
constexpr int ARROW_SIZE = 24;
// The arrow's 24 pixels plus the inset of 2, so that its right edge meets the section's.
constexpr int ARROW_RIGHT_SPACE = 26;
constexpr int ARROW_INSET = 2;
constexpr int COLUMN_VALUE_HEIGHT = 18;
constexpr int METER_GAP = 2;
constexpr int BOTTOM_BAND_HEIGHT = 25;
constexpr int BAR_WIDTH = 48;
constexpr int BAR_GAP = 5;
constexpr int SLIDER_WIDTH = 20;
constexpr int SLIDER_TOP_INSET = 15;
// Larger than the top inset: 15 pixels go above the slider and the remaining 25 below it, inside
// the bars' height.
constexpr int SLIDER_SHORTENING = 40;
constexpr int CAPTION_MAX_WIDTH = 101;
} // namespace

MeterSectionWithSlider::MeterSectionWithSlider (const juce::String& titleToUse,
                                                VESKLimiterAudioProcessor& processorToUse, Sources sources,
                                                juce::AudioProcessorValueTreeState* parameters,
                                                const juce::String& parameterId, bool gainReductionStyleToUse,
                                                bool gainReductionRangeToUse, const juce::String& captionToUse)
    : MeterSectionBase (titleToUse, processorToUse, sources, parameters, parameterId, gainReductionStyleToUse,
                        gainReductionRangeToUse, captionToUse.isEmpty(), { juce::Slider::LinearVertical, false },
                        std::make_unique<HorizontalLineSliderLookAndFeel>())
    , caption (captionToUse)
{
    titleLabel.setBufferedToImage (true);
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (AppFont::plain (TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);

    setUpValueBox (juce::Justification::centred);
    // Seeds the cached text and width from the box's initial text, so the first update compares
    // against what is really shown.
    lastValueText = valueLabel.getText();
    valueTextWidth = textWidth (valueLabel.getFont(), lastValueText);
    addAndMakeVisible (valueLabel);

    addAndMakeVisible (meter);

    if (caption.isNotEmpty())
    {
        captionLabel = std::make_unique<juce::Label> ("Caption", caption);
        captionLabel->setFont (AppFont::bold (CAPTION_FONT_HEIGHT));
        captionLabel->setJustificationType (juce::Justification::centred);
        captionLabel->setTooltip (CAPTION_TOOLTIP);
        addAndMakeVisible (*captionLabel);
    }

    // Runs after the caption label is created, otherwise the caption would miss its colour here.
    applyThemeColours();
    addParameterSlider (parameters, parameterId);

    arrowButton.setTooltip (ROW_TOGGLE_TOOLTIP);
    // The callback may rearrange (or drop) the section that owns it.
    arrowButton.getButton().onClick = [this] { callCopy (rowToggleCallback); };
}

//==============================================================================
void MeterSectionWithSlider::updateValueDisplay (bool force)
{
    // Without a gain slider only the title can change, so the gate is not consulted and a new
    // title shows at once.
    if (slider == nullptr || ! hasSlider)
    {
        if (titleLabel.getText() != title)
        {
            titleLabel.setText (title, juce::dontSendNotification);
            resized();
        }
        return;
    }

    // A refused call leaves the title alone too. If a call passes at 1000 ms, an unforced one at
    // 1060 is dropped and one at 1100 passes; a forced call passes at any time and restarts the
    // interval.
    if (! valueGate.tryPass (force))
        return;

    const bool titleChanged = titleLabel.getText() != title;
    if (titleChanged)
        titleLabel.setText (title, juce::dontSendNotification);

    const auto text = MeterGainText::formatOneDecimal (slider->getValue());
    const int previousWidth = valueTextWidth;
    bool valueChanged = false;

    // While the user types, the editor keeps what they typed.
    if (! valueLabel.isBeingEdited())
    {
        // The label's own text is compared as well as the cached one, because typing changes the
        // label without touching lastValueText. An entry that differs from the formatted slider
        // value is thus replaced once editing ends.
        valueChanged = text != lastValueText || text != valueLabel.getText();
        if (valueChanged)
        {
            lastValueText = text;
            valueTextWidth = textWidth (valueLabel.getFont(), text);
            valueLabel.setText (text, juce::dontSendNotification);
        }
    }

    // A new value of the same pixel width needs no new layout.
    if (titleChanged || (valueChanged && valueTextWidth != previousWidth))
        resized();
}

void MeterSectionWithSlider::setRowToggleCallback (std::function<void()> callback)
{
    rowToggleCallback = std::move (callback);
    // An empty function compares equal to nullptr, so passing one clears the flag that resized and
    // computeLayout go by.
    hasRowToggle = rowToggleCallback != nullptr;

    if (hasRowToggle)
        arrowButton.setFixedDirection (1);

    showLayoutArrow (arrowButton, hasRowToggle);
}

//==============================================================================
void MeterSectionWithSlider::applyThemeColours()
{
    MeterSectionBase::applyThemeColours();

    // The label exists only for sections built with a caption.
    if (captionLabel != nullptr)
        captionLabel->setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
}

void MeterSectionWithSlider::refreshThemeColours()
{
    MeterSectionBase::refreshThemeColours();
    arrowButton.repaint();
}

//==============================================================================
MeterSectionWithSlider::Layout MeterSectionWithSlider::computeLayout (int w, int h, bool withRowToggle,
                                                                      float titleTextWidth, bool withSlider,
                                                                      bool laysOutSlider, bool withCaption,
                                                                      int titleClearance)
{
    Layout layout;
    const int titleH = juce::jmin (h, COLUMN_TITLE_HEIGHT);

    // At w = 120 the arrow starts at 120 - 26 + 2 = 96 and ends at 120. With a title row of 20 its
    // y is -2, which centres the 24 pixel arrow on the row.
    if (withRowToggle)
        layout.arrow = { w - juce::jmin (w, ARROW_RIGHT_SPACE) + ARROW_INSET, -((ARROW_SIZE - titleH) / 2), ARROW_SIZE,
                         ARROW_SIZE };

    // The label's own border (half the padding) may lie over what the text keeps clear of; a title
    // moved right gives up what passes the section's edge, and the label fits its text in the rest.
    const int titleWidth = (int) std::ceil (titleTextWidth) + COLUMN_TITLE_PADDING;
    // With w = 120, a text of 90 and a clearance of 40, the title is 100 wide and centred at 10.
    // It moves to 40 - 5 = 35, so the text starts at 40 after the label's border, and its width is
    // cut to 120 - 35 = 85.
    const int centredX = w / 2 - titleWidth / 2;
    const int titleX = juce::jmax (centredX, titleClearance - COLUMN_TITLE_PADDING / 2);
    const int shownWidth = titleX == centredX ? titleWidth : juce::jmax (0, juce::jmin (titleWidth, w - titleX));
    layout.title = { titleX, 0, shownWidth, titleH };

    // From here each band takes at most what is left, so a low section shrinks its lower bands to
    // zero, never below. With h = 300 and a slider: title 0 to 20, value box 20 to 38, gap 2, bars
    // 40 to 275, bottom band 275 to 300.
    int rest = h - titleH;
    int y = titleH;

    if (withSlider)
    {
        const int valueH = juce::jmin (rest, COLUMN_VALUE_HEIGHT);
        layout.value = { 0, y, w, valueH };
        y += valueH;
        rest -= valueH;
    }

    const int gap = juce::jmin (rest, METER_GAP);
    rest -= gap;
    const int meterTop = y + gap;
    const int bandH = juce::jmin (rest, BOTTOM_BAND_HEIGHT);
    const int meterH = rest - bandH;

    // Two bars of a fixed width; a narrower section's bars share what it has.
    const int barGap = juce::jmin (w, BAR_GAP);
    // The added 1 gives an odd pixel to the left bar. For w = 60 the bars are 28 and 27 with a gap
    // of 5, which fills the width exactly.
    const int leftW = juce::jmin (BAR_WIDTH, (w - barGap + 1) / 2);
    const int rightX = leftW + barGap;
    const int rightW = juce::jmin (BAR_WIDTH, w - rightX);

    // Centred on the gap between the bars, overlapping both: with bars at 0 to 48 and 53 to 101,
    // the slider spans 40 to 60.
    if (laysOutSlider)
        layout.slider = { (leftW + rightX) / 2 - SLIDER_WIDTH / 2, meterTop + SLIDER_TOP_INSET, SLIDER_WIDTH,
                          juce::jmax (0, meterH - SLIDER_SHORTENING) };

    layout.leftMeter = { 0, meterTop, leftW, meterH };
    layout.rightMeter = { rightX, meterTop, rightW, meterH };

    if (withCaption)
    {
        // The width limit of 101 equals two full bars and their gap, 48 + 5 + 48. The caption
        // takes the band the readouts would use, so their rectangles stay empty.
        layout.caption = { 0, meterTop + meterH, juce::jmin (w, CAPTION_MAX_WIDTH), bandH };
    }
    else
    {
        layout.leftReadout = { 0, meterTop + meterH, leftW, bandH };
        layout.rightReadout = { rightX, meterTop + meterH, rightW, bandH };
    }

    return layout;
}

void MeterSectionWithSlider::resized()
{
    const auto layout = computeLayout (getWidth(), getHeight(), hasRowToggle,
                                       titleLabel.getFont().getStringWidthFloat (titleLabel.getText()), hasSlider,
                                       isSliderLaidOut(), captionLabel != nullptr, titleClearance);

    if (hasRowToggle)
        arrowButton.setBounds (layout.arrow);

    titleLabel.setBounds (layout.title);
    titleLabel.setJustificationType (juce::Justification::centredLeft);

    if (hasSlider)
        valueLabel.setBounds (layout.value);

    placeMeter (layout.leftMeter, layout.rightMeter, layout.leftReadout, layout.rightReadout);

    // Tested apart from hasSlider, since a slider may be laid out in a section that has no value
    // box.
    if (isSliderLaidOut())
        slider->setBounds (layout.slider);

    if (captionLabel != nullptr)
        captionLabel->setBounds (layout.caption);
}
