/*
 * Turns a per-language tooltip table into display text; the parameter overload only resolves the
 * language index and delegates to the other.
 */
#include "ui/locale/TooltipStrings.h"

namespace TooltipStrings
{
namespace
{
const char* const MISSING_TOOLTIP_TEXT = "No tooltip available";
} // namespace

juce::String getTooltipText (const char* const* table, int languageIndex)
{
    // Entries hold non-ASCII characters, which juce::String's plain char constructor would garble,
    // so they are decoded as UTF-8.
    if (const auto* entry = LocaleStrings::selectEntry (table, languageIndex))
        return juce::String::fromUTF8 (entry);

    return MISSING_TOOLTIP_TEXT;
}

juce::String getTooltipText (const char* const* table, juce::AudioProcessorValueTreeState& parameters)
{
    return getTooltipText (table, LocaleStrings::getCurrentLanguageIndex (parameters));
}
} // namespace TooltipStrings
