#pragma once

#include <juce_core/juce_core.h>

namespace Theme::Detail
{
/** The number at the start of the text as TypedNumber::parseLeading reads it; 0 when there is
    none or it is not finite. */
double parseLeadingNumber (const juce::String& text);

/** A JSON or state-tree value as a number: numbers as they are, text read as above, booleans
    as 0 or 1, anything else 0. */
double readNumber (const juce::var& value);
} // namespace Theme::Detail
