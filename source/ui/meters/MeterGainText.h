#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The gain value box of the meter sections: what it shows and what a typed value sets. */
namespace MeterGainText
{
/** Characters the value box's editor accepts (at most MAX_TYPED_CHARACTERS of them). */
inline constexpr const char* ALLOWED_CHARACTERS = "0123456789.,-+";
inline constexpr int MAX_TYPED_CHARACTERS = 8;

/** The typed text trimmed, with a decimal comma made a point and every character but digits,
    point and signs removed. */
juce::String filter (const juce::String& typed);

/** The gain a typed text asks for, in the parameter's unit: the number its filtered form begins
    with (the rest is ignored, so "3-" gives 3). Nothing when it does not begin with a number: an
    empty text, a lone sign or point, and junk such as "--", "-." or "+." must not set 0 dB. */
std::optional<double> parse (const juce::String& typed);

/** Applies a typed text to the slider: the parsed value clamped to the slider's range, set with a
    synchronous notification (its attachment passes it on to the parameter). Returns false, leaving
    the slider alone, when the text gives no number. */
bool applyTo (juce::Slider& slider, const juce::String& typed);

/** A value with exactly one decimal place and no unit; never "-0.0". Locale-free. */
juce::String formatOneDecimal (double value);

/** Readies the value box's editor when it opens: colours, the label's justification, the input
    filter, the label's whole area and all of its text selected. */
void prepareEditor (juce::Label& label, juce::TextEditor& editor);
} // namespace MeterGainText
