/*
 * Tests how single parameters become attribute text and are read back, and which of them a preset
 * load must leave alone. Tables of rows cover the kinds of parameter: each row sets the host,
 * passes one XmlElement through PresetService and compares the text or the resulting value. The
 * remaining tests cover missing attributes, the locks and the factory drive mode, partly on the
 * crossfeed tree, which lacks the parameters these rules ask for.
 */
#include "presets/PresetService.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using PresetValueTextTest = PresetTest::PresetTreeTest;

// The parameter belongs to the host, so the pointer must not be deleted or kept beyond the test.
juce::RangedAudioParameter* parameter (PresetTest::PresetHost& host, const char* id)
{
    return host.mainTree.getParameter (id);
}
} // namespace

TEST_F (PresetValueTextTest, WrittenTextPerKind)
{
    struct Row
    {
        const char* id;
        float value;
        const char* text;
    };

    // "input" always shows a decimal point, so -6 becomes "-6.0" and 0 becomes "0.0". Switches,
    // whole numbers and choices are written without one: 512 becomes "512".
    const Row rows[] = {
        { "input", -6.0f, "-6.0" },          { "input", 0.25f, "0.25" },          { "input", 0.0f, "0.0" },
        { "input", 12.5f, "12.5" },          { "input_lock", 1.0f, "1" },         { "input_lock", 0.0f, "0" },
        { "inputBlockSize", 512.0f, "512" }, { "factory_drive_mode", 2.0f, "2" }, { "typeLimiter2Slot1", 0.0f, "0" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " " + juce::String (row.value));
        host->set (row.id, row.value);
        juce::XmlElement element ("PARAMETERS");
        // The attribute name differs from the id on purpose: the text must land under the name
        // passed in.
        PresetService::saveParameterToXml (parameter (*host, row.id), "under_another_name", &element);
        EXPECT_EQ (element.getStringAttribute ("under_another_name"), row.text);
    }

    // A missing element is tolerated.
    PresetService::saveParameterToXml (parameter (*host, "input"), "input", nullptr);
}

TEST_F (PresetValueTextTest, ReadTextPerKind)
{
    struct Row
    {
        const char* id;
        const char* text;
        float expected;
    };

    // Text is read as a leading number and then limited to the range. "100x" gives 100, "99" stops
    // at the input's maximum of 20, and "5" rises to the smallest block size, 16. Text without a
    // number counts as 0, so "true" switches a lock off, while any number but zero, even "-1",
    // switches it on.
    const Row rows[] = {
        { "input_lock", "true", 0.0f },
        { "input_lock", "yes", 0.0f },
        { "input_lock", "", 0.0f },
        { "input_lock", "1", 1.0f },
        { "input_lock", "2", 1.0f },
        { "input_lock", "-1", 1.0f },
        { "input_lock", " 7", 1.0f },
        { "input", "abc", 0.0f },
        { "input", "99", 20.0f },
        { "input", "-3.5", -3.5f },
        { "input", "", 0.0f },
        { "drive", "abc", 0.0f },
        { "inputBlockSize", "5", 16.0f },
        { "inputBlockSize", "100x", 100.0f },
        { "inputBlockSize", "", 16.0f },
        { "factory_drive_mode", "5", 2.0f },
        { "factory_drive_mode", "-3", 0.0f },
        { "factory_drive_mode", "", 0.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " '" + row.text + "'");
        // A lock starts at the opposite of the expected value; from a fixed 1, the rows expecting
        // 1 would pass even if nothing were loaded. The id is wrapped in a juce::String so that
        // text is compared, not pointers.
        host->set (row.id, row.id == juce::String ("input_lock") ? 1.0f - row.expected : 1.0f);
        juce::XmlElement element ("PARAMETERS");
        element.setAttribute (row.id, row.text);
        // True even for text such as "abc": what counts is that the attribute is there.
        EXPECT_TRUE (PresetService::loadParameterFromXml (parameter (*host, row.id), row.id, &element));
        EXPECT_NEAR (host->get (row.id), row.expected, 1.0e-4f);
    }
}

TEST_F (PresetValueTextTest, MissingAttributesAndTheImpliedThresholds)
{
    const juce::XmlElement empty ("PARAMETERS");

    // For these three a missing attribute means 0: the load sets that value and reports success.
    // Starting from -12 makes the reset visible.
    for (const auto* threshold : { "thresholdLimiter2Slot1", "standardThresholdL2S1", "enhancedThresholdL2S1" })
    {
        SCOPED_TRACE (threshold);
        host->set (threshold, -12.0f);
        EXPECT_TRUE (PresetService::loadParameterFromXml (parameter (*host, threshold), threshold, &empty));
        EXPECT_FLOAT_EQ (host->get (threshold), 0.0f);
    }

    // The fourth second-slot threshold follows the general rule: without its attribute it keeps
    // its value and the load reports false.
    host->set ("thresholdSimpleLimiter2Slot1", -12.0f);
    EXPECT_FALSE (PresetService::loadParameterFromXml (parameter (*host, "thresholdSimpleLimiter2Slot1"),
                                                       "thresholdSimpleLimiter2Slot1", &empty));
    EXPECT_FLOAT_EQ (host->get ("thresholdSimpleLimiter2Slot1"), -12.0f);
    EXPECT_FALSE (PresetService::loadParameterFromXml (parameter (*host, "input"), "input", nullptr));
}

TEST_F (PresetValueTextTest, LockRuleAndFactoryDriveMode)
{
    auto& tree = host->mainTree;

    for (const auto* id : { "input", "output", "drive" })
        EXPECT_FALSE (PresetService::isMeterParameterLockedForPresetLoad (id, tree)) << id;

    // One lock holds back its own parameter only, and the id must match in case: "Input" is not
    // locked.
    host->set ("input_lock", 1.0f);
    EXPECT_TRUE (PresetService::isMeterParameterLockedForPresetLoad ("input", tree));
    EXPECT_FALSE (PresetService::isMeterParameterLockedForPresetLoad ("Input", tree));
    EXPECT_FALSE (PresetService::isMeterParameterLockedForPresetLoad ("output", tree));
    host->set ("drive_lock", 1.0f);
    EXPECT_TRUE (PresetService::isMeterParameterLockedForPresetLoad ("drive", tree));
    EXPECT_FALSE (PresetService::isMeterParameterLockedForPresetLoad ("DRIVE", tree));

    // A tree without lock or mode parameters: never locked, mode Neutral.
    EXPECT_FALSE (PresetService::isMeterParameterLockedForPresetLoad ("cf_input", *host->crossfeedTree));
    EXPECT_FALSE (PresetService::isMeterParameterLockedForPresetLoad ("input", *host->crossfeedTree));
    EXPECT_EQ (PresetService::getFactoryDriveMode (*host->crossfeedTree), 1);

    // The host's own default is 1 as well, so only the loop below shows that the parameter is
    // really read.
    EXPECT_EQ (PresetService::getFactoryDriveMode (tree), 1);
    for (int mode = 0; mode <= 2; ++mode)
    {
        host->set ("factory_drive_mode", static_cast<float> (mode));
        EXPECT_EQ (PresetService::getFactoryDriveMode (tree), mode);
    }
}
