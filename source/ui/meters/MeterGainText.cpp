/*
 * Turns text typed into a gain box into a slider value, and a value back into text. Typed text
 * passes through filter and parse in turn, and the slider is set only when a number came out.
 */
#include "ui/meters/MeterGainText.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/locale/TypedNumber.h"

#include <cmath>

namespace MeterGainText
{
namespace
{
constexpr std::uint8_t FOCUSED_OUTLINE_ALPHA = 0x80;
} // namespace

juce::String filter (const juce::String& typed)
{
    // The comma is replaced before the character filter runs, which would otherwise drop it and
    // turn "1,5" into 15.
    return typed.trim().replaceCharacter (',', '.').retainCharacters ("0123456789.-+");
}

std::optional<double> parse (const juce::String& typed)
{
    // The shared number reader takes an optional sign, digits and at most one point; whatever
    // follows the number is ignored.
    return TypedNumber::parseLeading (filter (typed));
}

bool applyTo (juce::Slider& slider, const juce::String& typed)
{
    const auto value = parse (typed);
    if (! value.has_value())
        return false;

    slider.setValue (juce::jlimit (slider.getMinimum(), slider.getMaximum(), *value), juce::sendNotificationSync);
    return true;
}

juce::String formatOneDecimal (double value)
{
    const double shown = std::round (value * 10.0) / 10.0;
    // Rounding -0.04 gives -0.0, which compares equal to 0.0 and is swapped for positive zero, so
    // no minus sign is printed.
    return juce::String (shown == 0.0 ? 0.0 : shown, 1);
}

void prepareEditor (juce::Label& label, juce::TextEditor& editor)
{
    using namespace TemplateConstantsV2;

    editor.setColour (juce::TextEditor::textColourId, Text::PRIMARY);
    editor.setColour (juce::TextEditor::backgroundColourId, Text::COMBOBOX_BACKGROUND);
    editor.setColour (juce::TextEditor::outlineColourId, Text::COMBOBOX_BACKGROUND);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, Text::PRIMARY.withAlpha (FOCUSED_OUTLINE_ALPHA));
    editor.setJustification (label.getJustificationType());
    editor.setInputRestrictions (MAX_TYPED_CHARACTERS, ALLOWED_CHARACTERS);
    editor.setBounds (0, 0, label.getWidth(), label.getHeight());
    editor.selectAll();
}
} // namespace MeterGainText
