/*
 * Picks a label from a table indexed by the language parameter. An index out of range or a null
 * entry falls back to entry 0, and a null table or null entry 0 to a fixed text.
 */
#include "ui/locale/LocaleStrings.h"

namespace LocaleStrings
{
namespace
{
const char* const LANGUAGE_PARAMETER_ID = "current_language";
const char* const MISSING_LABEL_TEXT = "FALLBACK";
} // namespace

int getCurrentLanguageIndex (juce::AudioProcessorValueTreeState& parameters)
{
    // The cast also yields null for a parameter of another type, which then counts as language 0.
    if (auto* language = dynamic_cast<juce::AudioParameterInt*> (parameters.getParameter (LANGUAGE_PARAMETER_ID)))
        return language->get();

    return 0;
}

const char* selectEntry (const char* const* table, int languageIndex)
{
    if (table == nullptr)
        return nullptr;

    // Both -1 and NUM_LANGUAGES become 0.
    const auto index = (languageIndex >= 0 && languageIndex < NUM_LANGUAGES) ? languageIndex : 0;

    if (const auto* entry = table[index])
        return entry;

    return table[0];
}

juce::String getLocalizedText (const char* const* table, int languageIndex)
{
    if (const auto* entry = selectEntry (table, languageIndex))
        return juce::String::fromUTF8 (entry);

    return MISSING_LABEL_TEXT;
}

juce::String getLocalizedText (const char* const* table, juce::AudioProcessorValueTreeState& parameters)
{
    return getLocalizedText (table, getCurrentLanguageIndex (parameters));
}
} // namespace LocaleStrings
