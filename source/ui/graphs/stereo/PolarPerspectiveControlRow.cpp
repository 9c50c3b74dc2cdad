/*
 * Couples a slider, an editable number and an optional parameter so that a change in one reaches
 * the others. Drags, typed text and parameter updates all go through the slider, whose change
 * handler refreshes the text, tells the owner and then writes the parameter if the change did not
 * come from there. A flag raised during parameter updates breaks the loop. configure() belongs
 * before the row is connected, since it sets the range that limits incoming values.
 */
#include "ui/graphs/stereo/PolarPerspectiveControlRow.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/PolarPerspectiveSliderLookAndFeel.h"
#include "ui/widgets/AppFont.h"
#include "ui/locale/TypedNumber.h"

namespace
{
constexpr float LABEL_FONT_HEIGHT = 11.0f;
constexpr int NAME_ALPHA = 0xd1;
constexpr int VALUE_ALPHA = 0xf0;
constexpr float SAME_VALUE = 1.19e-7f;

// Meant for text in which no number could be read: it separates an infinite, NaN or oversized
// number from plain words. One leading sign is skipped, so "-inf" is recognised, while "abc" is
// not.
bool startsLikeNonFiniteNumber (const juce::String& trimmed)
{
    auto text = trimmed.toLowerCase();
    if (text.startsWithChar ('+') || text.startsWithChar ('-'))
        text = text.substring (1);

    if (text.startsWith ("inf") || text.startsWith ("nan"))
        return true;

    // A number too large for a double reads as infinite.
    return text.isNotEmpty() && (juce::CharacterFunctions::isDigit (text[0]) || text[0] == '.');
}
} // namespace

PolarPerspectiveControlRow::PolarPerspectiveControlRow (const juce::String& name,
                                                        PolarPerspectiveSliderLookAndFeel& skin)
{
    const auto font = AppFont::bold (LABEL_FONT_HEIGHT);

    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setFont (font);
    nameLabel.setJustificationType (juce::Justification::centredLeft);

    valueLabel.setFont (font);
    valueLabel.setJustificationType (juce::Justification::centredRight);
    // A single click opens the editor, and losing the focus keeps the typed text instead of
    // discarding it.
    valueLabel.setEditable (true, false, false);
    valueLabel.setMouseCursor (juce::MouseCursor::IBeamCursor);
    valueLabel.onTextChange = [this] { applyTypedValue(); };

    refreshThemeColours();

    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setBufferedToImage (true);
    slider.setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    // The slider does not own the skin, which must outlive the row; the destructor detaches it
    // again.
    slider.setLookAndFeel (&skin);
    slider.onValueChange = [this] { valueChanged(); };
    slider.onDragBegan = [this]
    {
        if (attachment != nullptr)
            attachment->beginGesture();
    };
    slider.onDragEnded = [this]
    {
        if (attachment != nullptr)
            attachment->endGesture();
    };

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (valueLabel);
    addAndMakeVisible (slider);
}

PolarPerspectiveControlRow::~PolarPerspectiveControlRow()
{
    // The attachment's callback captures this row, so it goes before anything else is taken apart.
    attachment.reset();
    slider.setLookAndFeel (nullptr);
}

void PolarPerspectiveControlRow::refreshThemeColours()
{
    using namespace TemplateConstantsV2;
    nameLabel.setColour (juce::Label::textColourId, Text::PRIMARY.withAlpha ((juce::uint8) NAME_ALPHA));
    valueLabel.setColour (juce::Label::textColourId, Text::PRIMARY.withAlpha ((juce::uint8) VALUE_ALPHA));
    valueLabel.setColour (juce::Label::textWhenEditingColourId, AdaptTimeline::CONTROL_EDITOR_TEXT);
    valueLabel.setColour (juce::Label::backgroundWhenEditingColourId, AdaptTimeline::CONTROL_EDITOR_BG);
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, AdaptTimeline::CONTROL_EDITOR_OUTLINE);
    valueLabel.setColour (juce::TextEditor::textColourId, AdaptTimeline::CONTROL_EDITOR_TEXT);
    valueLabel.setColour (juce::TextEditor::backgroundColourId, AdaptTimeline::CONTROL_EDITOR_BG);
    valueLabel.setColour (juce::TextEditor::outlineColourId, AdaptTimeline::CONTROL_EDITOR_OUTLINE);
    // The skin reads the palette while it draws, so the buffered slider needs a redraw although
    // none of its own colours were set.
    slider.repaint();
    repaint();
}

void PolarPerspectiveControlRow::configure (double minimum, double maximum, double step, double value, int digits,
                                            bool centred)
{
    // The range comes first because the slider limits and snaps a value to it. The decimals must
    // also be stored before setValue(), which formats the text with them.
    slider.setRange (minimum, maximum, step);
    slider.setNumDecimalPlacesToDisplay (digits);
    decimals = digits;
    defaultValue = value;
    slider.setDoubleClickReturnValue (true, value);

    if (centred)
    {
        slider.getProperties().set ("centeredFill", true);
        slider.getProperties().set ("centerValue", 0.0);
    }

    setValue (value, juce::dontSendNotification);
}

void PolarPerspectiveControlRow::showValue()
{
    // A parameter moving during text entry must not overwrite what the user is typing.
    if (! valueLabel.isBeingEdited())
        valueLabel.setText (juce::String (slider.getValue(), decimals), juce::dontSendNotification);
}

void PolarPerspectiveControlRow::setValue (double value, juce::NotificationType notification)
{
    slider.setValue (value, notification);
    showValue();
}

void PolarPerspectiveControlRow::valueChanged()
{
    showValue();

    // Runs for parameter-driven changes too, so the owner follows automation and undo as well as
    // the mouse.
    if (onRowValueChange)
        onRowValueChange ((float) slider.getValue());

    if (attachment == nullptr || updatingFromParameter)
        return;

    const auto value = (float) slider.getValue();
    auto& parameter = attachment->getParameter();
    // Compares in the normalised 0 to 1 scale, with a tolerance relative to the parameter's value:
    // at 0.5 it is about 6e-8, and at 0 only an exact match counts as unchanged.
    if (std::abs (parameter.convertTo0to1 (value) - parameter.getValue()) <= SAME_VALUE * parameter.getValue())
        return;

    // During a drag the gesture was already opened by onDragBegan, so the value joins it. A wheel
    // step or typed number has no open gesture and gets a complete one of its own.
    if (slider.isMouseButtonDown())
        attachment->setValueAsPartOfGesture (value);
    else
        attachment->setValueAsCompleteGesture (value);
}

std::optional<double> PolarPerspectiveControlRow::readTypedValue (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (const auto number = TypedNumber::parseLeading (trimmed))
        return number;

    if (startsLikeNonFiniteNumber (trimmed))
        return std::nullopt;

    // Empty text and plain words count as zero, which the caller then limits to the range.
    return 0.0;
}

void PolarPerspectiveControlRow::applyTypedValue()
{
    // A typed 400 on a range of -180 to 180 becomes 180. Text that yields no value puts the
    // current number back.
    if (const auto typed = readTypedValue (valueLabel.getText()))
        slider.setValue (juce::jlimit (slider.getMinimum(), slider.getMaximum(), *typed), juce::sendNotificationAsync);
    else
        valueLabel.setText (juce::String (slider.getValue(), decimals), juce::dontSendNotification);
}

void PolarPerspectiveControlRow::connectToParameter (juce::RangedAudioParameter& parameter,
                                                     juce::UndoManager* undoManager)
{
    attachment.reset();
    defaultValue = parameter.convertFrom0to1 (parameter.getDefaultValue());
    slider.setDoubleClickReturnValue (true, defaultValue);

    attachment = std::make_unique<SafeParameterAttachment> (
        parameter,
        [this] (float value)
        {
            const juce::ScopedValueSetter<bool> guard (updatingFromParameter, true);
            // The notification must be synchronous: valueChanged() has to run while the guard is
            // still set, otherwise the value would be written back to the parameter.
            setValue (value, juce::sendNotificationSync);
        },
        undoManager);
    attachment->sendInitialUpdate();
}

void PolarPerspectiveControlRow::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto t = juce::jmin (h, 15);
    const auto widest = decimals >= 2 ? 44 : 40;
    // The value takes half the width, but at least 30 and at most 40 or 44 pixels, and never more
    // than the row has: widths of 200, 70, 50 and 20 with one decimal give 40, 35, 30 and 20.
    const auto vw = juce::jmin (w, juce::jmin (juce::jmax (w / 2, 30), widest));

    valueLabel.setBounds (w - vw, 0, vw, t);
    nameLabel.setBounds (0, 0, w - vw, t);
    slider.setBounds (0, t + 1, w, juce::jmax (h - t - 2, 0));
}
