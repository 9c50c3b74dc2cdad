/*
 * Checks loading presets from XML files into a host's parameter trees through PresetService, for a
 * single parameter group and for the full state. A test writes XML, calls the loader, then
 * compares the returned counts and messages with the parameter values and the currentPreset
 * properties of the main state tree. Group presets carry values as attributes of the root element,
 * full-state presets as child elements with an id and a value. Values and locks set on the host
 * stay in force for later loads in the same test, so the order of steps matters.
 */
#include "presets/PresetService.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Counts the main state tree's property changes. */
class PropertyCounter final : public juce::ValueTree::Listener
{
public:
    // JUCE ties a listener to the ValueTree object it was added to, while that object hears
    // changes made through other handles to the same data. The member copy must therefore live as
    // long as the counter, and the listener is removed through that same copy.
    explicit PropertyCounter (juce::ValueTree treeToWatch)
        : tree (std::move (treeToWatch))
    {
        tree.addListener (this);
    }
    ~PropertyCounter() override { tree.removeListener (this); }

    // Setting a property to the value it already has sends no callback, so only real changes end
    // up in the list.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        changed.add (property.toString());
    }

    juce::StringArray changed;

private:
    juce::ValueTree tree;
};

class PresetLoaderTest : public PresetTest::PresetTreeTest
{
protected:
    // The group only chooses the folder here. The loader is told its group separately, so a test
    // can make the two differ.
    juce::File limiterPreset (const juce::String& group, const juce::String& fileName, const juce::String& xml)
    {
        return PresetTest::writeText (PresetTest::limiterUserFolder (group).getChildFile (fileName), xml);
    }

    // A property that was never set reads as an empty string.
    juce::String property (const char* name) const { return host->mainTree.state.getProperty (name).toString(); }

    // Without crossfeed, a null tree is passed, which stands for a host that has no crossfeed
    // state.
    PresetOperationResult loadGroup (const juce::File& file, const juce::String& group, bool withCrossfeed = true)
    {
        return PresetService::loadParameterGroupPreset (file, group, host->mainTree,
                                                        withCrossfeed ? host->crossfeedTree.get() : nullptr);
    }
};

TEST_F (PresetLoaderTest, GroupPresetLoadsAndRecordsTheCurrentPreset)
{
    // The root tag is not checked. SIMPLE_L1 holds two of the three attributes, so the count is 2
    // and input keeps its value. With no name attribute, the preset name comes from the file name
    // without its id token.
    const auto file = limiterPreset (
        "SIMPLE_L1", "Warm [id=abc].xml",
        "<ANYTHING attackSimpleLimiter1Slot1=\"0.5\" kneeWidthSimpleLimiter1Slot1=\"4.0\" input=\"3\"/>");

    const auto result = loadGroup (file, "simple_l1");
    EXPECT_TRUE (result.success);
    EXPECT_EQ (result.parameterCount, 2);
    EXPECT_TRUE (result.errorMessage.isEmpty());
    EXPECT_NEAR (host->get ("attackSimpleLimiter1Slot1"), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ (host->get ("input"), 0.0f); // not in the group
    EXPECT_EQ (property ("currentPresetName"), "Warm");
    // The caller passed "simple_l1", and the category is recorded in upper case.
    EXPECT_EQ (property ("currentPresetCategory"), "SIMPLE_L1");
    EXPECT_EQ (property ("currentPresetFilePath"), file.getFullPathName());
    EXPECT_FALSE (static_cast<bool> (host->mainTree.state.getProperty ("currentPresetDirty")));

    // The same load again changes no property.
    PropertyCounter counter (host->mainTree.state);
    // The counter was attached after the first load, so it sees only what the repeated load
    // changes.
    EXPECT_TRUE (loadGroup (file, "simple_l1").success);
    EXPECT_TRUE (counter.changed.isEmpty()) << counter.changed.joinIntoString (",");
}

TEST_F (PresetLoaderTest, GroupIdsFromFileAndCaller)
{
    struct Row
    {
        const char* fileGroup; // nullptr: no parameterGroupId attribute
        const char* callerGroup;
        int expectedCount;
    };

    // "global" is an alias, "Global" and the caller's upper-cased "GLOBAL" fall back to the full state,
    // where only the three implied thresholds and ch_link apply.
    const Row rows[] = { { "global", "whatever", 1 },
                         { "Global", "whatever", 4 },
                         { nullptr, "global", 4 },
                         { nullptr, "GLOBAL_COLUMN", 1 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.fileGroup == nullptr ? "(none)" : row.fileGroup) + " / " + row.callerGroup);
        juce::String xml ("<PARAMETERS name=\"G\" ch_link=\"0.5\"");
        if (row.fileGroup != nullptr)
            xml << " parameterGroupId=\"" << row.fileGroup << "\"";
        xml << "/>";

        // The group id in the file decides which parameters are loaded, while the recorded
        // category comes from the caller. In the first row one GLOBAL_COLUMN parameter loads and
        // the category reads WHATEVER.
        const auto result = loadGroup (limiterPreset ("GLOBAL_COLUMN", "G.xml", xml), row.callerGroup);
        EXPECT_EQ (result.parameterCount, row.expectedCount);
        EXPECT_EQ (property ("currentPresetCategory"), juce::String (row.callerGroup).toUpperCase());
    }
}

TEST_F (PresetLoaderTest, NameFallsBackToTheFileNameWithoutIdToken)
{
    const auto file = limiterPreset ("SAFETY_COLUMN", "Gentle [id=0f8fad5b-d9cb-469f-a165-70867728950e].xml",
                                     "<PARAMETERS safety_knee=\"2\"/>");
    EXPECT_TRUE (loadGroup (file, "SAFETY_COLUMN").success);
    EXPECT_EQ (property ("currentPresetName"), "Gentle");

    // A name attribute that is present but empty is taken as it is. Only a missing attribute leads
    // to the file name.
    const auto empty = limiterPreset ("SAFETY_COLUMN", "Named.xml", "<PARAMETERS name=\"\" safety_knee=\"2\"/>");
    EXPECT_TRUE (loadGroup (empty, "SAFETY_COLUMN").success);
    EXPECT_EQ (property ("currentPresetName"), "");
}

TEST_F (PresetLoaderTest, CrossfeedPresetsGoToTheCrossfeedTree)
{
    // Both the file's group id and the caller's category name the crossfeed group, so the two cf_
    // values go to the crossfeed tree, while the currentPreset properties are still written to the
    // main tree.
    const auto file = PresetTest::writeText (
        PresetTest::crossfeedUserFolder().getChildFile ("Room.xml"),
        "<PARAMETERS name=\"Room\" parameterGroupId=\"CROSSFEED\" cf_enabled=\"1\" cf_wetdry=\"40\"/>");

    const auto result = loadGroup (file, "crossfeed");
    EXPECT_TRUE (result.success);
    EXPECT_EQ (result.parameterCount, 2);
    auto* wetDry = host->crossfeedTree->getParameter ("cf_wetdry");
    // getValue() returns the normalised position from 0 to 1, so it is converted back to the
    // parameter's own units before it is compared with 40.
    EXPECT_NEAR (wetDry->convertFrom0to1 (wetDry->getValue()), 40.0f, 1.0e-3f);
    EXPECT_EQ (property ("currentPresetCategory"), "CROSSFEED");

    // The same file that loaded above fails once the crossfeed tree is null, and the message tells
    // the cause.
    const auto without = loadGroup (file, "CROSSFEED", false);
    EXPECT_FALSE (without.success);
    EXPECT_EQ (without.errorMessage, "Verevoved VTS unavailable for category: CROSSFEED");

    // A caller's crossfeed category with a limiter file loads into the main tree.
    const auto limiter =
        PresetTest::writeText (PresetTest::crossfeedUserFolder().getChildFile ("L.xml"),
                               "<PARAMETERS parameterGroupId=\"SIMPLE_L1\" kneeWidthSimpleLimiter1Slot1=\"3\"/>");
    EXPECT_EQ (loadGroup (limiter, "CROSSFEED").parameterCount, 1);
    EXPECT_FLOAT_EQ (host->get ("kneeWidthSimpleLimiter1Slot1"), 3.0f);
}

TEST_F (PresetLoaderTest, FailuresWriteNoProperty)
{
    // Marker values that a failed load must leave alone. The file outside the preset folders holds
    // 3 for the knee width, so a load that slipped through would replace the 10.
    host->mainTree.state.setProperty ("currentPresetName", "Before", nullptr);
    host->set ("kneeWidthSimpleLimiter1Slot1", 10.0f);

    const auto graphs = limiterPreset ("FULL_STATE", "Graph.xml", "<GRAPHS_PRESET parameterGroupId=\"GRAPHS_SPLIT\"/>");
    const auto broken = limiterPreset ("FULL_STATE", "Broken.xml", "<PARAMETERS name=\"x\"");
    const auto unrelated = limiterPreset ("SIMPLE_L1", "Unrelated.xml", "<PARAMETERS name=\"Unrelated\" foo=\"1\"/>");
    const auto outside = PresetTest::writeText (home().getChildFile ("elsewhere/Out.xml"),
                                                "<PARAMETERS kneeWidthSimpleLimiter1Slot1=\"3\"/>");

    struct Row
    {
        juce::File file;
        const char* group;
        juce::String message;
    };

    // The unrelated preset parses but has no attribute of its group, which counts as a failure
    // with an empty message. The last row starts inside the USER folder and climbs six levels back
    // to the home, so it names the same file as the row before it. Its expected message is built
    // from the same path expression, so both show the path in the same form.
    const Row rows[] = {
        { graphs, "GRAPHS_SPLIT", "No parameters found for group: GRAPHS_SPLIT" },
        { broken, "FULL_STATE", "Failed to parse XML file: " + broken.getFullPathName() },
        { unrelated, "SIMPLE_L1", "" },
        { outside, "SIMPLE_L1", "Preset file is outside the preset folders: " + outside.getFullPathName() },
        { home().getChildFile ("Music/brelmont/shared/preset/Limiter/USER/../../../../../../elsewhere/Out.xml"),
          "SIMPLE_L1",
          "Preset file is outside the preset folders: "
              + home()
                    .getChildFile ("Music/brelmont/shared/preset/Limiter/USER/../../../../../../elsewhere/Out.xml")
                    .getFullPathName() },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.file.getFullPathName());
        const auto result = loadGroup (row.file, row.group);
        EXPECT_FALSE (result.success);
        EXPECT_EQ (result.parameterCount, 0);
        EXPECT_EQ (result.errorMessage, row.message);
        // Checked after each row, since any one of the failures could have overwritten the name.
        EXPECT_EQ (property ("currentPresetName"), "Before");
    }

    EXPECT_FLOAT_EQ (host->get ("kneeWidthSimpleLimiter1Slot1"), 10.0f);

    // A link inside the tree that points out of it does not count as inside.
    const auto link = PresetTest::limiterUserFolder ("SIMPLE_L1").getChildFile ("Linked.xml");
    // The link is created inside the SIMPLE_L1 folder and points to the outside file. The message
    // gives the path of the link, not of its target.
    ASSERT_TRUE (outside.createSymbolicLink (link, true));
    EXPECT_EQ (loadGroup (link, "SIMPLE_L1").errorMessage,
               "Preset file is outside the preset folders: " + link.getFullPathName());
}

TEST_F (PresetLoaderTest, LocksAndFactoryDriveInGroupLoads)
{
    const auto file =
        limiterPreset ("METER_CONTAINER", "Meters.xml", "<PARAMETERS input=\"3\" output=\"4\" drive=\"5\"/>");

    // A locked control is skipped and not counted: the file has three values, and with input
    // locked two are applied.
    host->set ("input_lock", 1.0f);
    auto result = loadGroup (file, "METER_CONTAINER");
    EXPECT_EQ (result.parameterCount, 2);
    EXPECT_FLOAT_EQ (host->get ("input"), 0.0f);
    EXPECT_FLOAT_EQ (host->get ("output"), 4.0f);

    // All three controls are now locked, so the load applies nothing and still succeeds. This
    // differs from a file with no matching attribute, which fails.
    host->set ("output_lock", 1.0f);
    host->set ("drive_lock", 1.0f);
    host->mainTree.state.setProperty ("currentPresetName", "Before", nullptr);
    result = loadGroup (file, "METER_CONTAINER");
    EXPECT_TRUE (result.success);
    EXPECT_EQ (result.parameterCount, 0);
    EXPECT_EQ (property ("currentPresetName"), "Meters"); // skipped controls count as a load

    // The locks must be off again, or drive would be skipped in the rows below.
    host->set ("input_lock", 0.0f);
    host->set ("output_lock", 0.0f);
    host->set ("drive_lock", 0.0f);

    struct Row
    {
        const char* isFactory;
        int mode;
        float expectedDrive;
    };

    // Drive is forced to 0 only when the preset is a factory one, written as "1" or "true", and
    // the mode is 1. In modes 0 and 2, and for presets marked "0" or "no", the 4.5 from the file
    // is used.
    const Row rows[] = { { "1", 1, 0.0f }, { "1", 0, 4.5f },    { "1", 2, 4.5f },
                         { "0", 1, 4.5f }, { "true", 1, 0.0f }, { "no", 1, 4.5f } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.isFactory) + " mode " + juce::String (row.mode));
        host->set ("factory_drive_mode", static_cast<float> (row.mode));
        // 9 is neither of the expected results, so a drive value that was not written would show.
        host->set ("drive", 9.0f);
        const auto factory =
            limiterPreset ("METER_CONTAINER", "F.xml",
                           juce::String ("<PARAMETERS isFactory=\"") + row.isFactory + "\" drive=\"4.5\"/>");
        // A drive value replaced by 0 still counts as one applied parameter.
        EXPECT_EQ (loadGroup (factory, "METER_CONTAINER").parameterCount, 1);
        EXPECT_FLOAT_EQ (host->get ("drive"), row.expectedDrive);
    }
}

TEST_F (PresetLoaderTest, SecondSlotThresholdDefaultsToZero)
{
    host->set ("thresholdLimiter2Slot1", -10.0f);
    const auto file = limiterPreset ("VESK_PASS1_L2", "V.xml",
                                     "<PARAMETERS parameterGroupId=\"VESK_PASS1_L2\" attackLimiter2Slot1=\"1\"/>");
    // The file holds one value, the attack. The second is the threshold, which the file leaves out
    // and the loader sets to 0, replacing the -10 set above.
    EXPECT_EQ (loadGroup (file, "VESK_PASS1_L2").parameterCount, 2);
    EXPECT_FLOAT_EQ (host->get ("thresholdLimiter2Slot1"), 0.0f);
}

TEST_F (PresetLoaderTest, FullStatePreset)
{
    // The three second-slot thresholds start away from 0, so the implied reset can be seen.
    host->set ("thresholdLimiter2Slot1", -10.0f);
    host->set ("standardThresholdL2S1", -10.0f);
    host->set ("enhancedThresholdL2S1", -10.0f);

    const auto empty = limiterPreset ("FULL_STATE", "Empty [id=x].xml", "<Parameters/>");
    auto result = PresetService::loadFullStatePreset (empty, host->mainTree);
    EXPECT_TRUE (result.success);
    // There are no entries in the file, so the count of 3 comes from the implied thresholds alone.
    EXPECT_EQ (result.parameterCount, 3);
    EXPECT_FLOAT_EQ (host->get ("standardThresholdL2S1"), 0.0f);
    EXPECT_EQ (property ("currentPresetName"), "Empty");
    EXPECT_EQ (property ("currentPresetCategory"), "FULL_STATE");
    EXPECT_EQ (property ("currentPresetFilePath"), empty.getFullPathName());

    // Six entries count: input, output, tone, useMathFunctions, threshold and drive. The repeated
    // input counts once and its last value wins, and the tag name OTHER makes no difference. The
    // ch_link entry has no value and is skipped. The cf_enabled, current_language and nested
    // safety_knee entries add nothing to the count.
    const auto file =
        limiterPreset ("FULL_STATE", "Full.xml",
                       "<Parameters name=\"Full\" isFactory=\"true\">"
                       "<PARAM id=\"input\" value=\"-3\"/><PARAM id=\"input\" value=\"-6\"/>"
                       "<OTHER id=\"output\" value=\"2\"/><PARAM id=\"ch_link\"/>"
                       "<PARAM id=\"tone\" value=\"0.7\"/><PARAM id=\"useMathFunctions\" value=\"0.4\"/>"
                       "<PARAM id=\"threshold\" value=\"50\"/><PARAM id=\"drive\" value=\"6\"/>"
                       "<PARAM id=\"cf_enabled\" value=\"0\"/><PARAM id=\"current_language\" value=\"3\"/>"
                       "<GROUP><PARAM id=\"safety_knee\" value=\"3\"/></GROUP></Parameters>");

    // These start values differ from what the load should leave or write, so a kept ch_link and a
    // changed useMathFunctions or drive can be told apart.
    host->set ("ch_link", 0.25f);
    host->set ("useMathFunctions", 1.0f);
    host->set ("drive", 9.0f);
    result = PresetService::loadFullStatePreset (file, host->mainTree);
    EXPECT_TRUE (result.success);
    EXPECT_EQ (result.parameterCount, 3 + 6);
    EXPECT_FLOAT_EQ (host->get ("input"), -6.0f);
    EXPECT_FLOAT_EQ (host->get ("output"), 2.0f);
    EXPECT_FLOAT_EQ (host->get ("ch_link"), 0.25f);
    // Values are fitted to the parameter: 0.7 becomes 1, 0.4 becomes 0, and a threshold of 50 ends
    // at 0.
    EXPECT_FLOAT_EQ (host->get ("tone"), 1.0f);
    EXPECT_FLOAT_EQ (host->get ("useMathFunctions"), 0.0f);
    EXPECT_FLOAT_EQ (host->get ("threshold"), 0.0f);
    EXPECT_FLOAT_EQ (host->get ("drive"), 0.0f); // factory preset, mode Neutral
    EXPECT_FLOAT_EQ (host->get ("current_language"), 0.0f);

    // With output locked, one entry fewer is applied, 5 instead of 6, and output stays at 5. Mode
    // 2 lets the drive of 6 through although the preset is a factory one.
    host->set ("output_lock", 1.0f);
    host->set ("output", 5.0f);
    host->set ("factory_drive_mode", 2.0f);
    result = PresetService::loadFullStatePreset (file, host->mainTree);
    EXPECT_EQ (result.parameterCount, 3 + 5);
    EXPECT_FLOAT_EQ (host->get ("output"), 5.0f);
    EXPECT_FLOAT_EQ (host->get ("drive"), 6.0f);

    const auto broken = limiterPreset ("FULL_STATE", "Broken.xml", "<Parameters");
    // The load before this one set the name to "Full", so the marker is written again before the
    // broken file is tried.
    host->mainTree.state.setProperty ("currentPresetName", "Before", nullptr);
    result = PresetService::loadFullStatePreset (broken, host->mainTree);
    EXPECT_FALSE (result.success);
    EXPECT_EQ (result.errorMessage, "Failed to parse XML file: " + broken.getFullPathName());
    EXPECT_EQ (property ("currentPresetName"), "Before");
}
} // namespace
