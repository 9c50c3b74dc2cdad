#pragma once

#include "ui/locale/LocaleManager.h"

#include "BinaryData.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace LocaleTest
{
/** A processor with nothing but a parameter tree, for the compiled-table lookups. */
class ParameterHost final : public juce::AudioProcessor
{
public:
    explicit ParameterHost (juce::AudioProcessorValueTreeState::ParameterLayout layout)
        : tree (*this, nullptr, "Parameters", std::move (layout))
    {
    }

    const juce::String getName() const override { return "ParameterHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState tree;
};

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
    auto* parameter = host.tree.getParameter ("current_language");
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
