#pragma once

#include <juce_core/juce_core.h>

/**
    Capitals for labels, independent of the process locale.

    JUCE's toUpperCase goes through towupper, which leaves every non-ASCII letter alone in the "C"
    locale a plug-in runs in (and a plug-in must never change its host's locale). This folds the
    letters of the product's languages itself, by Unicode's simple (one-to-one) mappings: ASCII,
    Latin-1, Latin Extended-A, Greek and Cyrillic. Everything else, Japanese included, is kept.
    Letters whose capital form would change the text's length (ß, ŉ, ΐ, ΰ) are kept, and so is the
    micro sign, which stands for a unit and not for a Greek letter.
*/
namespace TextCase
{
/** The capital of one character, or the character itself. */
juce::juce_wchar toUpper (juce::juce_wchar c) noexcept;

/** The text with every character replaced by its capital. */
juce::String toUpper (const juce::String& text);
} // namespace TextCase
