#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace TessaryTest
{
/** A language of the interface: its locale code and its index in the "current_language" parameter. */
struct Language
{
    juce::String code;
    int index;
};

/** Every language of the interface, in the order of the parameter (English first). */
std::vector<Language> everyLanguage();

/** The language of a locale code ("jp"); an unknown code gets the index -1. */
Language languageOf (const juce::String& code);

/** Chooses the language as the editor's selector does: the parameter, the host told, then the
    locale's texts. Whatever that posts waits for the caller's next pump. */
void selectLanguage (juce::AudioProcessorValueTreeState& parameters, const Language& language);
} // namespace TessaryTest
