#pragma once

#include <juce_core/juce_core.h>

/**
    The names of the user manual's files: its seven languages and the file of each. The folder
    layer names the manual's file with them and the manual viewer chooses its pages with them.
*/
namespace ManualFileNames
{
/** en, de, es, fr, jp, pt, ru: the manual viewer's order. */
const juce::StringArray& getLanguageCodes();

/** The code in lower case when it is one of the seven, else "en": codes become file names. */
juce::String sanitiseLanguageCode (const juce::String& code);

/** "Crossfeed_UserManual_" + code + "_Embed.html". */
juce::String getManualFileName (const juce::String& code);
} // namespace ManualFileNames
