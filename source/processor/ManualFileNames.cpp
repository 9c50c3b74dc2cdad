/*
 * Lists the manual's languages and builds its file names; getManualFileName inserts the code as
 * given, so an arbitrary code goes through sanitiseLanguageCode first.
 */
#include "processor/ManualFileNames.h"

const juce::StringArray& ManualFileNames::getLanguageCodes()
{
    static const juce::StringArray codes { "en", "de", "es", "fr", "jp", "pt", "ru" };
    return codes;
}

juce::String ManualFileNames::sanitiseLanguageCode (const juce::String& code)
{
    const auto lower = code.toLowerCase();
    return getLanguageCodes().contains (lower) ? lower : juce::String ("en");
}

juce::String ManualFileNames::getManualFileName (const juce::String& code)
{
    return "Crossfeed_UserManual_" + code + "_Embed.html";
}
