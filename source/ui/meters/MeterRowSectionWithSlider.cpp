/*
 * Lays out one horizontal meter section and keeps its title and gain text in step with the slider
 * and the room at hand. Sizes come from computeLayout, a pure function of size, flags and text
 * widths: titleToShow runs it to test whether the full title would fit, and resized runs it again
 * for the text really shown. Slider changes and typed values reach updateValueDisplay, which lays
 * out again only when the title or the value's pixel width changes.
 */
#include "ui/meters/MeterRowSectionWithSlider.h"

#include "services/CallCopy.h"
#include "ui/meters/HorizontalRowLineSliderLookAndFeel.h"
#include "ui/meters/MeterGainText.h"
#include "ui/widgets/AppFont.h"

#include <cmath>

namespace
{
constexpr int DISMISS_SPACE = 30;
constexpr int ROW_TITLE_HEIGHT = 20;
constexpr int TITLE_X = 32;
constexpr int ROW_TITLE_PADDING = 10;
constexpr int VALUE_GAP = 15;
constexpr int VALUE_X_AFTER_TITLE = 37;
constexpr int MIN_WIDTH_FOR_TITLE = 33;
constexpr int DISMISS_SIZE = 24;
constexpr int DISMISS_RIGHT = 27;
constexpr int FIRST_GAP = 5;
constexpr int BAR_HEIGHT = 20;
constexpr int SECOND_GAP = 4;
constexpr int READOUT_WIDTH = 43;
constexpr int SLIDER_X_AFTER_READOUT = 22;
constexpr int SLIDER_HEIGHT = 24;
// Half the slider's 24 pixels less half the 4 pixel gap, which centres the slider on the gap
// between two full-height bars.
constexpr int SLIDER_RISE = 10;
} // namespace

MeterRowSectionWithSlider::MeterRowSectionWithSlider (const juce::String& name,
                                                      VESKLimiterAudioProcessor& processorToUse, Sources sources,
                                                      juce::AudioProcessorValueTreeState* parameters,
                                                      const juce::String& parameterId, bool gainReductionStyleToUse,
                                                      bool gainReductionRangeToUse)
    : MeterSectionBase (name, processorToUse, sources, parameters, parameterId, gainReductionStyleToUse,
                        gainReductionRangeToUse, true, { juce::Slider::LinearHorizontal, true },
                        std::make_unique<HorizontalRowLineSliderLookAndFeel>())
{
    titleLabel.setText (name, juce::dontSendNotification);
    titleLabel.setFont (AppFont::plain (TITLE_FONT_HEIGHT));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setBufferedToImage (true);
    addAndMakeVisible (titleLabel);

    setUpValueBox (juce::Justification::centredLeft);
    // Measured only after setUpValueBox has set the font and "0.0"; updateValueDisplay compares
    // later widths with this one.
    valueTextWidth = textWidth (valueLabel.getFont(), valueLabel.getText());
    valueLabel.setVisible (hasSlider);
    addChildComponent (valueLabel);

    addAndMakeVisible (meter);

    refreshThemeColours();
    // The slider goes in after the meter, so it is drawn over the bars it overlaps. This call also
    // runs updateValueDisplay, which this class overrides, so it belongs in this constructor and
    // not in the base's.
    addParameterSlider (parameters, parameterId);

    // The callback hides (and may rearrange) the panel that owns this section.
    dismissButton.getButton().onClick = [this] { callCopy (rowDismissCallback); };
}

//==============================================================================
juce::String MeterRowSectionWithSlider::titleToShow() const
{
    if (shortTitle.isEmpty())
        return title;

    // The trial layout uses the full title's width, not the label's current text, so the full
    // title can come back once there is room.
    const auto titleWidth = titleLabel.getFont().getStringWidthFloat (title);
    const auto layout = computeLayout (getWidth(), getHeight(), hasSlider, isSliderLaidOut(), showDismissButton,
                                       titleWidth, valueLabel.getFont().getStringWidthFloat (valueLabel.getText()));
    // With the arrow and no value box, a 120 pixel section leaves 120 - 30 - 32 = 58 pixels: a 90
    // pixel title needs 100 and fails, a 40 pixel short title needs 50 and fits.
    const auto fits = [&layout] (float width)
    { return layout.title.getWidth() >= (int) std::ceil (width) + ROW_TITLE_PADDING; };

    if (fits (titleWidth))
        return title;

    // Where not even the short title fits, none rather than a clipped one.
    return fits (titleLabel.getFont().getStringWidthFloat (shortTitle)) ? shortTitle : juce::String();
}

void MeterRowSectionWithSlider::updateValueDisplay (bool force)
{
    const auto shownTitle = titleToShow();
    const bool titleChanged = titleLabel.getText() != shownTitle;
    if (titleChanged)
        titleLabel.setText (shownTitle, juce::dontSendNotification);

    // A section without a parameter (the gain-reduction section) has no value, but its title
    // still follows the language.
    if (slider == nullptr || ! hasSlider || ! force)
    {
        if (titleChanged)
            resized();
        return;
    }

    const auto text = MeterGainText::formatOneDecimal (slider->getValue());
    bool widthChanged = false;

    // Text being typed is left alone, or a slider change during the edit would overwrite it.
    if (! valueLabel.isBeingEdited() && valueLabel.getText() != text)
    {
        valueLabel.setText (text, juce::dontSendNotification);
        const int width = textWidth (valueLabel.getFont(), text);
        widthChanged = width != valueTextWidth;
        valueTextWidth = width;
    }

    if (titleChanged || widthChanged)
        resized();
}

void MeterRowSectionWithSlider::setRowDismissCallback (std::function<void()> callback)
{
    rowDismissCallback = std::move (callback);
    // Set before showLayoutArrow, whose resized call reads the flag to reserve or give back the
    // arrow's room. An empty callback hides the arrow.
    showDismissButton = rowDismissCallback != nullptr;

    if (showDismissButton)
        dismissButton.setTooltip (DISMISS_TOOLTIP);

    showLayoutArrow (dismissButton, showDismissButton);
}

void MeterRowSectionWithSlider::refreshThemeColours()
{
    MeterSectionBase::refreshThemeColours();
    dismissButton.repaint();
}

//==============================================================================
MeterRowSectionWithSlider::Layout MeterRowSectionWithSlider::computeLayout (int w, int h, bool withSlider,
                                                                            bool laysOutSlider, bool withDismiss,
                                                                            float titleTextWidth, float valueWidth)
{
    Layout layout;
    const int usable = withDismiss ? w - DISMISS_SPACE : w;
    const int titleH = juce::jmin (h, ROW_TITLE_HEIGHT);
    const int titleW = (int) std::ceil (titleTextWidth);

    if (withSlider)
    {
        const int v = (int) std::ceil (valueWidth);
        const int k = usable >= MIN_WIDTH_FOR_TITLE ? juce::jmax (usable - TITLE_X, 0) : 0;
        // The value box has first call on the width. With usable = 100, v = 25 and a 50 pixel
        // title, n = min (60, 68 - 40) = 28, the value starts at 65 and its 35 pixels end exactly
        // at 100. A negative remainder gives 0.
        const int n = juce::jlimit (0, titleW + ROW_TITLE_PADDING, k - v - VALUE_GAP);
        layout.title = { TITLE_X, 0, n, titleH };

        const int valueX = n + VALUE_X_AFTER_TITLE;
        int valueW = v + ROW_TITLE_PADDING;
        if (usable < valueW + valueX)
            valueW = juce::jmax (usable - valueX, 0);
        layout.value = { valueX, 0, valueW, titleH };
    }
    else
    {
        // Never under the arrow, nor past the section's edge.
        layout.title = { TITLE_X, 0, juce::jmin (titleW + ROW_TITLE_PADDING, juce::jmax (usable - TITLE_X, 0)),
                         titleH };
    }

    if (withDismiss)
        layout.dismiss = { w - DISMISS_RIGHT, -(int) std::floor ((DISMISS_SIZE - titleH) / 2.0), DISMISS_SIZE,
                           DISMISS_SIZE };

    // Height is handed out top down, each part taking what it can of the rest, so a low section
    // loses the lower bar first. At h = 60 the 40 pixels below the title become 5, 20, 4 and 11.
    int rest = h - titleH;
    const int g1 = juce::jmin (rest, FIRST_GAP);
    rest -= g1;
    const int b1 = juce::jmin (rest, BAR_HEIGHT);
    rest -= b1;
    const int g2 = juce::jmin (rest, SECOND_GAP);
    rest -= g2;
    const int b2 = juce::jmin (rest, BAR_HEIGHT);
    const int y1 = titleH + g1;
    const int y2 = y1 + b1 + g2;
    const int c = juce::jmin (w, READOUT_WIDTH);

    if (laysOutSlider)
        layout.slider = { c + SLIDER_X_AFTER_READOUT, y1 + b1 - SLIDER_RISE, w - c - SLIDER_X_AFTER_READOUT,
                          SLIDER_HEIGHT };

    layout.leftMeter = { c, y1, w - c, b1 };
    layout.rightMeter = { c, y2, w - c, b2 };
    layout.leftReadout = { 0, y1, c, b1 };
    layout.rightReadout = { 0, y2, c, b2 };
    return layout;
}

void MeterRowSectionWithSlider::resized()
{
    // The title is chosen first because the width of the text shown decides where the value box
    // goes.
    if (const auto shownTitle = titleToShow(); titleLabel.getText() != shownTitle)
        titleLabel.setText (shownTitle, juce::dontSendNotification);

    const auto layout = computeLayout (getWidth(), getHeight(), hasSlider, isSliderLaidOut(), showDismissButton,
                                       titleLabel.getFont().getStringWidthFloat (titleLabel.getText()),
                                       valueLabel.getFont().getStringWidthFloat (valueLabel.getText()));

    titleLabel.setBounds (layout.title);
    if (hasSlider)
        valueLabel.setBounds (layout.value);
    if (showDismissButton)
        dismissButton.setBounds (layout.dismiss);

    placeMeter (layout.leftMeter, layout.rightMeter, layout.leftReadout, layout.rightReadout);

    // Sections under 65 pixels give a negative slider width, such as 50 - 43 - 22 = -15, which
    // becomes 0.
    if (isSliderLaidOut())
        slider->setBounds (juce::Rectangle<int> (layout.slider).withWidth (juce::jmax (0, layout.slider.getWidth())));
}
