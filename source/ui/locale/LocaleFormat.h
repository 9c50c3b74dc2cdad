#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <utility>

/** Filling the placeholders of locale texts.

    Texts carry named placeholders ("{count}", "{name}"), a positional "{0}" and printf-style
    fields ("Synced %dm ago"). They are filled here by plain replacement, never by a printf-style
    formatter: a translated text is outside input, and a stray field in it must not be able to read
    arguments that were never passed.
*/
namespace LocaleFormat
{
/** A placeholder and the text that replaces it. */
using Replacement = std::pair<juce::String, juce::String>;

/** Replaces every occurrence of every placeholder in one pass over the text; inserted values are
    never scanned again, so a value that itself contains "{0}" or "%d" stays as it is. Where two
    placeholders start at the same position the longer one wins. */
juce::String fill (const juce::String& text, std::initializer_list<Replacement> replacements);

/** The decimal text of an integer, independent of the process locale. */
juce::String integer (long long value);
} // namespace LocaleFormat
