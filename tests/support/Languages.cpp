/*
 * Pairs locale codes with their index in LocaleManager's list, which is also the value of the
 * language parameter, and switches parameter and texts together.
 */
#include "support/Languages.h"

#include "ui/locale/LocaleManager.h"

namespace TessaryTest
{
std::vector<Language> everyLanguage()
{
    std::vector<Language> languages;
    const auto& codes = LocaleManager::getLanguageCodes();

    for (int index = 0; index < codes.size(); ++index)
        languages.push_back ({ codes[index], index });

    return languages;
}

Language languageOf (const juce::String& code)
{
    return { code, LocaleManager::getLanguageCodes().indexOf (code) };
}

void selectLanguage (juce::AudioProcessorValueTreeState& parameters, const Language& language)
{
    auto* parameter = parameters.getParameter ("current_language");
    // The setter takes a normalised value, so the index is first mapped to 0..1 by the parameter's
    // own range.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) language.index));
    LocaleManager::getInstance().loadLocale (language.code);
}
} // namespace TessaryTest
