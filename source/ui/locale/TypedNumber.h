#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Numbers the user writes as text: typed into value boxes (a knob's value, a meter's gain text,
    the spectrogram's view controls) or written into the theme file. One reading for all of them,
    independent of the process locale (a point is the decimal separator). */
namespace TypedNumber
{
/** The number at the start of the text, after any white space and an optional "+": "12abc" gives
    12, "-2.5 dB" gives -2.5, "+3" gives 3, ".5" gives 0.5. A text that does not start with a number
    ("abc", "-", "+-3", "dB 12") gives nothing. A number beyond the range of a double gives an
    infinity of its sign, one too small for it a zero of its sign, however long its exponent;
    "inf" and "nan" give their values. */
std::optional<double> readLeading (const juce::String& text);

/** The number readLeading finds when it is finite; nothing otherwise. */
std::optional<double> parseLeading (const juce::String& text);
} // namespace TypedNumber
