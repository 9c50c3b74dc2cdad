#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Numbers typed by the user into value boxes (a knob's value, a meter's gain text). */
namespace TypedNumber
{
/** The number at the start of the text, after any white space: "12abc" gives 12, "-2.5 dB" gives
    -2.5, "+3" gives 3. A text that does not start with a number, or whose number is not finite,
    gives nothing. Independent of the process locale (a point is the decimal separator). */
std::optional<double> parseLeading (const juce::String& text);
} // namespace TypedNumber
