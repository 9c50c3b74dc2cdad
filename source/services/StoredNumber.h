#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Numbers that preset files and saved states hold, read the one way every loader reads them.

    The reading is JUCE's decimal reader, with two differences. An exponent of more than
    MAX_EXPONENT_DIGITS digits (leading zeros aside) is read as the largest one (JUCE 7.0.5 keeps
    an exponent's digits in an int without an overflow check), so "1e99999999999" is an infinity
    like "1e999". And a NaN, which that reader makes of "nan" in any case and with either sign, is
    no number: it has no place in a range, so a loader cannot clamp it the way it clamps an
    infinity to the range's end, and a parameter given one would keep it through every save.
    Loaders keep the parameter as it was and count the entry as unreadable. */
namespace StoredNumber
{
/** Exponents longer than this are read as the largest one: far beyond a double's range. */
inline constexpr int MAX_EXPONENT_DIGITS = 4;

/** The decimal number at the start of the text: text that is no number reads as 0, a number
    beyond a double's range as an infinity of its sign. Nothing for a NaN. */
std::optional<double> readDecimal (const juce::String& text);

/** True when the text's exponent has more than MAX_EXPONENT_DIGITS digits after its leading
    zeros: JUCE's own reader (String::getDoubleValue, and a var's conversion of text) must never
    be given such a text. */
bool hasOverlongExponent (const juce::String& text);

/** A stored value as a number: text as readDecimal reads it, anything else as JUCE converts it
    (booleans 0 or 1, arrays and objects 0). Nothing for a NaN, also one stored as a number. */
std::optional<double> fromVar (const juce::var& value);
} // namespace StoredNumber
