/*
 * Loads presets whose values are texts such as "nan" and "inf" and checks that no parameter
 * becomes non-finite. The first test crosses four presets with five texts: it puts the parameters
 * at a known start, writes and loads a preset, compares values and counts, and then passes the
 * state on to a second processor. Both processors are reused for all combinations, so the reset at
 * the start of each one is needed. The second test calls the loader for one parameter at a time,
 * without a file.
 */
#include "presets/PresetParameterGroupManager.h"
#include "presets/PresetService.h"
#include "presets/PresetTestSupport.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "support/NonFiniteParameters.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Every parameter starts here, away from its default and from both ends of its range.
constexpr float BEFORE_NORMALISED = 0.3f;

using PresetNotANumberTest = PresetTest::PresetTreeTest;

// Decides the shape of the XML, the folder it is written to, the loader that is called and the
// tree in which the results are looked up.
enum class Kind
{
    group,
    crossfeedGroup,
    fullState
};

struct PresetCase
{
    const char* group;
    Kind kind;
};

// The two kinds of text have different outcomes: a NaN is refused and the old value stays, while
// an infinite value is clamped to the end of the range. "1e999" is too large for a double and so
// belongs with "inf".
struct ValueCase
{
    const char* text;
    bool isNaN;
};

// Parameters that are not ranged are left out by the cast.
std::vector<juce::RangedAudioParameter*> rangedParameters (VESKLimiterAudioProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> result;

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            result.push_back (ranged);

    return result;
}

juce::File writePreset (const PresetCase& preset, const std::vector<std::string>& ids, const juce::String& text)
{
    // A full-state preset has one PARAM child per id. The group presets further down put the same
    // text into attributes of the root.
    if (preset.kind == Kind::fullState)
    {
        juce::XmlElement root ("Parameters");
        root.setAttribute ("name", "Broken");

        for (const auto& id : ids)
        {
            auto* param = root.createNewChildElement ("PARAM");
            param->setAttribute ("id", juce::String (id));
            param->setAttribute ("value", text);
        }

        return PresetTest::writeText (PresetTest::limiterUserFolder (preset.group).getChildFile ("Broken.xml"),
                                      root.toString());
    }

    juce::XmlElement root ("PARAMETERS");
    root.setAttribute ("name", "Broken");
    root.setAttribute ("parameterGroupId", preset.group);

    for (const auto& id : ids)
        root.setAttribute (juce::String (id), text);

    // Crossfeed presets have a folder of their own, and loading is refused for files outside the
    // preset folders.
    const auto folder = preset.kind == Kind::crossfeedGroup ? PresetTest::crossfeedUserFolder()
                                                            : PresetTest::limiterUserFolder (preset.group);
    return PresetTest::writeText (folder.getChildFile ("Broken.xml"), root.toString());
}

// Entries read as a decimal number: every value of a full-state preset, and in a group preset
// the float parameters and drive (the others are integer text, where "nan" is no number).
bool isReadAsDecimal (const PresetCase& preset, juce::RangedAudioParameter& parameter)
{
    return preset.kind == Kind::fullState || dynamic_cast<juce::AudioParameterFloat*> (&parameter) != nullptr
           || parameter.getParameterID() == "drive";
}
} // namespace

TEST_F (PresetNotANumberTest, ANumberThatIsNotFiniteNeverBecomesAValue)
{
    const PresetCase presets[] = {
        { "SIMPLE_L1", Kind::group },
        { "METER_CONTAINER", Kind::group }, // holds drive, read on its own road
        { "CROSSFEED", Kind::crossfeedGroup },
        { "FULL_STATE", Kind::fullState },
    };

    const ValueCase values[] = {
        { "nan", true }, { "-nan", true }, { "NaN", true }, { "inf", false }, { "1e999", false },
    };

    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    auto restored = std::make_unique<VESKLimiterAudioProcessor>();

    for (const auto& preset : presets)
    {
        const auto ids =
            PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (preset.group).parameterIds;
        // The ids of the crossfeed group live in a separate tree, so looking them up in the main
        // one would not find them.
        auto& tree = preset.kind == Kind::crossfeedGroup ? *processor->crossfeedState : processor->parameters;

        for (const auto& value : values)
        {
            SCOPED_TRACE (juce::String (preset.group) + " '" + value.text + "'");

            std::map<juce::String, float> before;
            for (auto* parameter : rangedParameters (*processor))
            {
                // This also undoes the last combination, where an infinite value may have left
                // parameters at 1.0.
                parameter->setValueNotifyingHost (BEFORE_NORMALISED);
                // The value is read back and not assumed to be 0.3, as a parameter may round what
                // it is given.
                before[parameter->getParameterID()] = parameter->getValue();
            }

            const auto file = writePreset (preset, ids, value.text);
            const auto result = preset.kind == Kind::fullState
                                    ? PresetService::loadFullStatePreset (file, processor->parameters)
                                    : PresetService::loadParameterGroupPreset (
                                        file, preset.group, processor->parameters, processor->crossfeedState.get());

            // Covers the whole processor, not only the ids written to the preset.
            EXPECT_EQ (TessaryTest::nonFiniteParameterIds (*processor), "");

            int entries = 0;
            int decimalEntries = 0;
            for (const auto& idText : ids)
            {
                auto* parameter = tree.getParameter (juce::String (idText));
                if (parameter == nullptr)
                    continue; // the full state names a few ids this tree does not hold

                // Entries are the ids that the tree really holds. The decimal ones among them are
                // counted apart, because only those can meet a NaN.
                ++entries;
                if (! isReadAsDecimal (preset, *parameter))
                    continue;

                ++decimalEntries;
                SCOPED_TRACE (idText);

                if (value.isNaN)
                    EXPECT_EQ (parameter->getValue(), before[parameter->getParameterID()]);
                else
                    EXPECT_EQ (parameter->getValue(), 1.0f); // clamped to the range's end
            }

            // If a preset had 7 entries and 5 of them were read as decimals, "nan" would give a
            // parameterCount of 2 and an unreadableCount of 5, while "inf" would give 7 and 0.
            EXPECT_EQ (result.parameterCount, value.isNaN ? entries - decimalEntries : entries);
            EXPECT_EQ (result.unreadableCount, value.isNaN ? decimalEntries : 0);

            // What a NaN left behind must not come back through a saved state either.
            juce::MemoryBlock state;
            // The state is restored into the second processor, so the check covers what was saved
            // and not what the first one still holds in memory.
            processor->getStateInformation (state);
            restored->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            EXPECT_EQ (TessaryTest::nonFiniteParameterIds (*restored), "");
        }
    }
}

TEST_F (PresetNotANumberTest, OnlyADecimalReadingMeetsANaN)
{
    // Integer text ("leading digits") finds no number in "nan" and reads 0, as for any other word.
    struct Row
    {
        const char* id;
        float before;
        bool applied;
        float after;
    };

    // Only input is read as a decimal, so it refuses the text and stays at -3. The others take the
    // 0, and inputBlockSize then ends at 16. The start values of those three differ from their
    // results, which shows that a value was written.
    const Row rows[] = {
        { "input", -3.0f, false, -3.0f },
        { "input_lock", 1.0f, true, 0.0f },
        { "inputBlockSize", 512.0f, true, 16.0f },
        { "factory_drive_mode", 2.0f, true, 0.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        host->set (row.id, row.before);
        juce::XmlElement element ("PARAMETERS");
        element.setAttribute (row.id, "nan");
        EXPECT_EQ (PresetService::loadParameterFromXml (host->mainTree.getParameter (row.id), row.id, &element),
                   row.applied);
        EXPECT_EQ (host->get (row.id), row.after);
    }
}
