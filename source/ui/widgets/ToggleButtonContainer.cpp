/*
 * Lays out an icon toggle beside a caption that is fitted to the space left over. Changes to the
 * text, placement or scale go through resized, which restores the label's full box before
 * updateLabelLayout chooses a font and perhaps shrinks that box. The capitalised caption is kept
 * apart from the label, so each fit starts from the same text.
 */
#include "ui/widgets/ToggleButtonContainer.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/widgets/AppFont.h"
#include "ui/widgets/NameFit.h"
#include "ui/widgets/TextCase.h"

#include <cmath>

namespace
{
constexpr int BUTTON_RIGHT_INSET = 28;
constexpr int BUTTON_LEFT_X = 2;
constexpr int LABEL_OFFSET = 30;

bool buttonOnRight (int placement)
{
    return placement == 3 || placement == 4 || placement == 5;
}

// Passed to NameFit::fitCaption as its width measure. Rounding up keeps a fraction of a pixel from
// being lost: 41.2 counts as 42.
int boldCaptionWidth (const juce::String& text, float fontHeight)
{
    return (int) std::ceil (AppFont::bold (fontHeight).getStringWidthFloat (text));
}
} // namespace

ToggleButtonContainer::ToggleButtonContainer (const juce::String& caption)
    : captionText (TextCase::toUpper (caption))
{
    label.setText (captionText, juce::dontSendNotification);
    label.setFont (AppFont::bold (CAPTION_START_HEIGHT));
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);

    button.setToggleState (false, juce::dontSendNotification);
    button.addListener (this);

    refreshThemeColours();
    addAndMakeVisible (button);
    addAndMakeVisible (label);
}

ToggleButtonContainer::~ToggleButtonContainer()
{
    // The button is a member and outlives this body, so the listener is removed while this object
    // can still be called.
    button.removeListener (this);
}

void ToggleButtonContainer::setLabelText (const juce::String& text)
{
    captionText = TextCase::toUpper (text);
    label.setText (captionText, juce::dontSendNotification);
    resized();
}

void ToggleButtonContainer::setTooltip (const juce::String& newTooltip)
{
    // The qualified call stores the text for the container without re-entering this override. The
    // children get their own copies because the mouse is usually over one of them.
    SettableTooltipClient::setTooltip (newTooltip);
    button.setTooltip (newTooltip);
    label.setTooltip (newTooltip);
}

void ToggleButtonContainer::refreshThemeColours()
{
    labelColour = TemplateConstantsV2::Text::SECONDARY;
    button.refreshThemeColours();
    label.setColour (juce::Label::textColourId, labelColour);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.repaint();
    repaint();
}

void ToggleButtonContainer::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool right = buttonOnRight (labelPlacement);
    // At a width of 120 a right-hand button spans 92 to 117 with the label from 0 to 90; a
    // left-hand one spans 2 to 27 with the label from 30 to 120.
    button.setBounds (right ? w - BUTTON_RIGHT_INSET : BUTTON_LEFT_X, (h - BUTTON_SIZE) / 2, BUTTON_SIZE, BUTTON_SIZE);
    label.setBounds (right ? 0 : LABEL_OFFSET, 0, w - LABEL_OFFSET, h);
    label.setJustificationType (juce::Justification::centred);
    updateLabelLayout();
}

void ToggleButtonContainer::setLabelPlacement (int placement)
{
    labelPlacement = placement;
    resized();
    repaint();
}

void ToggleButtonContainer::setLabelScale (float scale)
{
    labelScale = scale;
    resized();
}

void ToggleButtonContainer::buttonClicked (juce::Button* clicked)
{
    if (clicked == &button)
        repaint();
}

// Expects the label to fill its full box, as resized leaves it. Run again on its own after a
// two-line fit, it would measure the already reduced height.
void ToggleButtonContainer::updateLabelLayout()
{
    const auto base = label.getBounds();
    if (base.getWidth() <= 0 || base.getHeight() <= 0 || captionText.isEmpty())
        return;

    // Fitted inside the label's borders; the caption breaks only between words and shrinks to
    // fit (the label lays the lines out itself).
    const auto border = label.getBorderSize();
    const auto fit = NameFit::fitCaption (captionText, base.getWidth() - border.getLeftAndRight(),
                                          base.getHeight() - border.getTopAndBottom(), labelScale, boldCaptionWidth);
    const auto font = AppFont::bold (fit.size);
    if (label.getFont() != font)
        label.setFont (font);
    label.setText (captionText, juce::dontSendNotification);

    if (labelPlacement == 4)
        label.setJustificationType (juce::Justification::centredLeft);
    else if (labelPlacement == 8)
        label.setJustificationType (juce::Justification::centredRight);
    else
        label.setJustificationType (juce::Justification::centred);

    if (fit.twoLines)
    {
        // Two lines stay inside the container: hanging from its top beside the button, else
        // centred on it.
        const bool hangs = labelPlacement == 4 || labelPlacement == 8;
        const int height = juce::jmin (base.getHeight(), (int) std::ceil (NameFit::TWO_LINE_HEIGHT_FACTOR * fit.size)
                                                             + border.getTopAndBottom());
        // With a 40 px box and a 30 px caption, a hanging caption starts 1 px down and a centred
        // one 5 px down. When the caption fills the box, both offsets are 0, so it never spills
        // out below.
        const int top = hangs ? base.getY() + juce::jmin (1, base.getHeight() - height)
                              : base.getY() + (base.getHeight() - height) / 2;
        label.setBounds (base.getX(), top, base.getWidth(), height);
    }
}
