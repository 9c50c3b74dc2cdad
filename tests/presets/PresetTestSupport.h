#pragma once

#include "support/TemporaryHomeTest.h"

#include "support/BareAudioProcessor.h"

#include <map>
#include <memory>
#include <string>

namespace PresetTest
{
/** A processor owning the main tree "Parameters" and the crossfeed tree, as the product builds them. */
class PresetHost : public TessaryTest::BareAudioProcessor
{
public:
    PresetHost();
    ~PresetHost() override;

    /** Sets a main-tree parameter in its own units (a choice by index). */
    void set (const juce::String& id, float realValue);

    /** A main-tree parameter's value in its own units. */
    float get (const juce::String& id) const;

    juce::AudioProcessorValueTreeState mainTree;
    std::unique_ptr<juce::AudioProcessorValueTreeState> crossfeedTree;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetHost)
};

/** Fixture: a fresh temporary home and a host with both trees. */
class PresetTreeTest : public TessaryTest::TemporaryHomeTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<PresetHost> host;

private:
    std::string previousTimeZone;
    bool hadTimeZone = false;
};

/** Writes text to the file, creating its folders. */
juce::File writeText (const juce::File& file, const juce::String& text);

/** A file below tests/data/presets. */
juce::File goldenFile (const juce::String& name);

/** Compares the text with a golden file byte for byte after putting each value of the map in
    place of its "{KEY}" placeholder in the golden text. Returns a failure naming the first
    differing byte. */
::testing::AssertionResult matchesGolden (const juce::String& actual, const juce::String& goldenName,
                                          const std::map<juce::String, juce::String>& placeholders = {});

/** The limiter user folder of a group, created. */
juce::File limiterUserFolder (const juce::String& group);

/** The user crossfeed folder, created. */
juce::File crossfeedUserFolder();
} // namespace PresetTest
