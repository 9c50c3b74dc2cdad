#pragma once

#include "ui/locale/LocaleManager.h"

#include "BinaryData.h"

#include "support/ParameterTreeHost.h"

#include <memory>

namespace LocaleTest
{
using ParameterHost = TessaryTest::ParameterTreeHost;

/** A host whose tree has the integer parameter "current_language" with the given range. */
inline std::unique_ptr<ParameterHost> makeLanguageHost (int maximum = 6)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "current_language", 1 },
                                                           "Current Language", 0, maximum, 0));
    return std::make_unique<ParameterHost> (std::move (layout));
}

/** Sets the integer parameter the way the language selector does: normalised, host notified. */
inline void setLanguage (ParameterHost& host, int index)
{
    auto* parameter = host.parameters.getParameter ("current_language");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (static_cast<float> (index)));
}

/** The parsed built-in resource of a language code; empty when it is missing or does not parse. */
inline LocaleManager::StringTable loadResourceTable (const juce::String& code)
{
    LocaleManager::StringTable table;
    int size = 0;

    if (const auto* data = BinaryData::getNamedResource ((code + "_json").toRawUTF8(), size))
        LocaleManager::parseLocaleString (juce::String::createStringFromData (data, size), table);

    return table;
}

/** The lines of a file under the test data folder, without empty lines. */
inline juce::StringArray readDataLines (const juce::String& relativePath)
{
    juce::StringArray lines;
    lines.addLines (juce::File (TESSARY_TEST_DATA_DIR).getChildFile (relativePath).loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}
} // namespace LocaleTest
