#pragma once

#include <juce_core/juce_core.h>

namespace Theme::Detail
{
/** The decimal number at the start of the text (after white space and an optional "+"), read
    without regard to the process locale; 0 when there is none or it is not finite. */
double parseLeadingNumber (const juce::String& text);

/** A JSON or state-tree value as a number: numbers as they are, text parsed as above, booleans
    as 0 or 1, anything else 0. */
double readNumber (const juce::var& value);
} // namespace Theme::Detail
