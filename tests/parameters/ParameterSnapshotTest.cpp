/*
 * Checks the record that mirrors parameter values and the manager that writes into it. Field
 * descriptors give each field a name, a type and a way to load it as a float, so whole records can
 * be compared with a table or with each other. Updates go in by identifier and real value, are
 * converted by the type of the field and land in the manager's live record, from which copyTo
 * fills a separate copy. Curve hooks are posted to the message thread, so that test has to pump
 * messages before it counts calls, and the last test has two threads write during copies.
 */
#include "parameters/ParameterTestSupport.h"
#include "processor/MultibandParameterSnapshot.h"
#include "processor/ParameterUpdateManager.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace
{
using FieldType = MultibandParameterSnapshot::FieldType;

// Gives the word that the second column of the field table uses for a type, so the two can be
// compared as text.
const char* typeWord (FieldType type)
{
    switch (type)
    {
        case FieldType::Float: return "float";
        case FieldType::Int: return "int";
        case FieldType::Bool: return "bool";
        case FieldType::WholeFloat: return "wholeFloat";
    }

    return "?";
}

// Flattens a record into floats in field order, so that two records can be compared with one
// equality check that covers each field.
std::vector<float> readAll (const MultibandParameterSnapshot& snapshot)
{
    std::vector<float> values;

    for (const auto& field : MultibandParameterSnapshot::getFields())
        values.push_back (field.load (snapshot));

    return values;
}

float loadField (const MultibandParameterSnapshot& snapshot, const char* name)
{
    const int index = MultibandParameterSnapshot::findField (name);
    EXPECT_GE (index, 0) << name;
    // A name that is not found gives index -1, which must not be used as a subscript. The NaN
    // returned instead equals nothing, so the caller's comparison fails as well.
    return index < 0 ? std::nanf ("")
                     : MultibandParameterSnapshot::getFields()[static_cast<size_t> (index)].load (snapshot);
}
} // namespace

TEST (MultibandParameterSnapshot, FieldsTypesAndConstructionDefaultsMatchTheTable)
{
    const auto rows = TessaryTest::readDataTable ("parameters/snapshot_fields.tsv");
    const auto& fields = MultibandParameterSnapshot::getFields();
    // The loop below uses one index for both lists, so their sizes have to agree first.
    ASSERT_EQ (rows.size(), fields.size());

    MultibandParameterSnapshot snapshot;
    MultibandParameterSnapshot copy;
    snapshot.copyTo (copy);
    std::map<std::string, int> countByType;

    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE ("field " + std::to_string (i + 1) + " '" + rows[i][0] + "'");
        EXPECT_EQ (fields[i].name, rows[i][0]);
        EXPECT_EQ (typeWord (fields[i].type), rows[i][1]);
        EXPECT_EQ (fields[i].load (snapshot), static_cast<float> (TessaryTest::parseNumber (rows[i][2])));
        EXPECT_EQ (fields[i].load (copy), fields[i].load (snapshot));
        // Looking a field up by its own name must lead back to its own index. A duplicate name
        // could not satisfy this for both fields.
        EXPECT_EQ (MultibandParameterSnapshot::findField (fields[i].name), static_cast<int> (i));
        ++countByType[rows[i][1]];
    }

    // The three totals, 153, 21 and 49, add up to 223 fields. The two wholeFloat fields are
    // counted within the 153.
    EXPECT_EQ (countByType["float"] + countByType["wholeFloat"], 153);
    EXPECT_EQ (countByType["wholeFloat"], 2);
    EXPECT_EQ (countByType["int"], 21);
    EXPECT_EQ (countByType["bool"], 49);

    EXPECT_EQ (snapshot.backgroundStyle.load(), 22);
    EXPECT_TRUE (snapshot.nav1_button.load());
    EXPECT_EQ (snapshot.spectrogram_depth.load(), 320.0f);
}

TEST (MultibandParameterSnapshot, FieldsMirror223OfTheMainParametersAndLeave38Out)
{
    TessaryTest::ParameterHostProcessor host;
    std::set<std::string> layoutIds;

    for (auto* p : host.getParameters())
        layoutIds.insert (dynamic_cast<juce::RangedAudioParameter&> (*p).getParameterID().toStdString());

    std::set<std::string> withoutField;

    // A negative index means that no field has this name, so the set collects the parameters that
    // the record does not mirror.
    for (const auto& id : layoutIds)
        if (MultibandParameterSnapshot::findField (id) < 0)
            withoutField.insert (id);

    std::set<std::string> expectedWithoutField;

    for (const auto& row : TessaryTest::readDataTable ("parameters/parameters_without_field.txt"))
        expectedWithoutField.insert (row[0]);

    EXPECT_EQ (expectedWithoutField.size(), 38u);
    EXPECT_EQ (withoutField, expectedWithoutField);
    // 261 parameters less 38 without a field leaves 223, the number of fields.
    EXPECT_EQ (layoutIds.size() - withoutField.size(), static_cast<size_t> (MultibandParameterSnapshot::NUM_FIELDS));

    // The other direction: a field whose name is no parameter identifier would never be filled by
    // a walk over the parameters.
    for (const auto& field : MultibandParameterSnapshot::getFields())
        EXPECT_EQ (layoutIds.count (field.name), 1u) << field.name << " mirrors no parameter";
}

TEST (ParameterUpdateManager, ConvertsValuesByFieldType)
{
    struct Case
    {
        const char* identifier;
        float value;
        float expected;
    };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A bool becomes true only above 0.5, so 0.5 itself gives 0 and 0.51 gives 1; NaN also gives
    // 0. Integers drop the fraction towards zero, so 2.9 becomes 2 and -1.7 becomes -1. NaN
    // becomes 0, and values beyond the int range stop at its limits. The expected limits are cast
    // to float because fields are loaded as floats.
    const Case cases[] = {
        { "bypass", 0.5f, 0.0f },
        { "bypass", 0.51f, 1.0f },
        { "bypass", 1.0f, 1.0f },
        { "bypass", 0.0f, 0.0f },
        { "nav1_button", nan, 0.0f },
        { "backgroundStyle", 2.9f, 2.0f },
        { "backgroundStyle", -1.7f, -1.0f },
        { "backgroundStyle", 21.999f, 21.0f },
        // A plain cast of these would be undefined behaviour.
        { "reset_level", nan, 0.0f },
        { "reset_level", 1.0e12f, static_cast<float> (std::numeric_limits<int>::max()) },
        { "reset_level", -1.0e12f, static_cast<float> (std::numeric_limits<int>::min()) },
        { "veskMaxFilterBufferLength", 30.7f, 30.0f },
        { "veskMaxFilterHoldSamples", -2.5f, -2.0f },
        { "tone_balance", 0.1234567f, 0.1234567f },
        { "threshold", -29.99f, -29.99f },
    };

    ParameterUpdateManager manager;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.identifier) + " <- " + juce::String (c.value));
        manager.updateParameter (c.identifier, c.value);
        EXPECT_EQ (loadField (manager.liveParameterSnapshot, c.identifier), c.expected);
    }

    // One manager serves the whole list, so the 30 written earlier must have survived the updates
    // to other fields that came after it.
    EXPECT_EQ (manager.liveParameterSnapshot.veskMaxFilterBufferLength.load(), 30.0f);
}

TEST (ParameterUpdateManager, MatchesIdentifiersExactlyAndIgnoresTheRest)
{
    ParameterUpdateManager manager;
    const auto before = readAll (manager.liveParameterSnapshot);

    // Covers wrong case, stray spaces, a name cut short, a name with an extra letter and the empty
    // string. Others, such as current_language, are real parameters without a field. Comparing the
    // whole record would also reveal a value stored in the wrong field.
    for (const auto* identifier : { "Bypass", "BYPASS", "bypass ", " bypass", "bypas", "bypassx", "", "cf_enabled",
                                    "macro_enabled", "current_language", "fft_size", "nav10_button", "simplePoint" })
    {
        SCOPED_TRACE (juce::String ("'") + identifier + "'");
        manager.updateParameter (identifier, 1.0f);
        EXPECT_EQ (readAll (manager.liveParameterSnapshot), before);
    }

    // The same value under the exact name is accepted, so the rejections above come from the
    // names.
    manager.updateParameter ("bypass", 1.0f);
    EXPECT_TRUE (manager.liveParameterSnapshot.bypass.load());
}

TEST (ParameterUpdateManager, CopyEqualsTheLiveRecordAfterUpdates)
{
    ParameterUpdateManager manager;
    // A fixed seed makes each run use the same values, so a failure can be repeated.
    juce::Random random (1234);

    // Values lie from -20 up to just below 20, so integers get both signs and bools fall on either
    // side of 0.5. Later rounds overwrite earlier ones, and the copy must show the last.
    for (int round = 0; round < 3; ++round)
        for (const auto& field : MultibandParameterSnapshot::getFields())
            manager.updateParameter (field.name, random.nextFloat() * 40.0f - 20.0f);

    MultibandParameterSnapshot copy;
    manager.liveParameterSnapshot.copyTo (copy);
    EXPECT_EQ (readAll (copy), readAll (manager.liveParameterSnapshot));
    // Shows that the updates changed something. Otherwise two records full of defaults would pass
    // the check above.
    EXPECT_NE (readAll (copy), readAll (MultibandParameterSnapshot {}));
}

TEST (ParameterUpdateManager, PushingEveryParameterMirrorsItsTreeValue)
{
    // The same walk the processor makes after a state restore: every parameter with its real value.
    TessaryTest::ParameterHostProcessor host;
    ParameterUpdateManager manager;

    for (auto* p : host.getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*p);
        // updateParameter expects real units, while getValue is normalised. For a choice of 27
        // entries, index 13 is normalised to 13 / 26 = 0.5; passed on unconverted, it would be
        // truncated to entry 0.
        manager.updateParameter (ranged.getParameterID(), ranged.convertFrom0to1 (ranged.getValue()));
    }

    for (const auto& field : MultibandParameterSnapshot::getFields())
    {
        SCOPED_TRACE (field.name);
        auto* p = host.parameters.getParameter (field.name);
        ASSERT_NE (p, nullptr);
        const float value = p->convertFrom0to1 (p->getValue());

        // The expected value is worked out from the type of the field: floats arrive unchanged,
        // whole-number types lose their fraction and bools compare with 0.5.
        switch (field.type)
        {
            case FieldType::Float: EXPECT_EQ (field.load (manager.liveParameterSnapshot), value); break;
            case FieldType::Int: EXPECT_EQ (field.load (manager.liveParameterSnapshot), std::trunc (value)); break;
            case FieldType::Bool:
                EXPECT_EQ (field.load (manager.liveParameterSnapshot), value > 0.5f ? 1.0f : 0.0f);
                break;
            case FieldType::WholeFloat:
                EXPECT_EQ (field.load (manager.liveParameterSnapshot), std::trunc (value));
                break;
        }
    }

    // Defaults that the record and the tree do not share.
    EXPECT_EQ (manager.liveParameterSnapshot.spectrogram_history.load(), 10);
    EXPECT_EQ (manager.liveParameterSnapshot.controlPanelWidthIncrement.load(), 1);
}

TEST (ParameterUpdateManager, CurveHooksArePostedOnlyForTheirOwnFamily)
{
    ParameterUpdateManager manager;

    // With every hook empty nothing is posted, but the value is still stored.
    manager.updateParameter ("simplePoint3Drive", 7.5f);
    EXPECT_EQ (manager.liveParameterSnapshot.simplePoint3Drive.load(), 7.5f);

    int simpleCalls = 0;
    // The hook counts into a local variable, so posted calls have to be drained before the test
    // returns.
    manager.simpleCurveChanged = [&simpleCalls] { ++simpleCalls; };

    manager.updateParameter ("simplePoint3Drive", 8.0f);
    manager.updateParameter ("simplePoint0Reduction", -0.5f);
    manager.updateParameter ("standardPoint1Drive", 1.0f);
    manager.updateParameter ("veskPass1Point0Drive", 1.0f);
    manager.updateParameter ("enhancedPoint5Reduction", 0.1f);
    manager.updateParameter ("simple_point0Drive", 1.0f);

    EXPECT_EQ (simpleCalls, 0) << "hooks run on the message thread, never inside updateParameter";

    // Posted messages run in order, so once this one has run every hook posted before it has too.
    auto drained = std::make_shared<bool> (false);
    // The posted lambda shares ownership of the flag, so the flag stays valid even if the wait
    // gives up first and the test ends.
    juce::MessageManager::callAsync ([drained] { *drained = true; });
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([drained] { return *drained; }));
    // Two of the six updates above belong to the simple family, and each posts its own call. The
    // name with an underscore does not count as a member.
    EXPECT_EQ (simpleCalls, 2);
}

TEST (ParameterUpdateManager, ConcurrentWritersAndACopyingReaderNeverSeeATornField)
{
    constexpr int WRITES_PER_THREAD = 20000;
    constexpr int COPIES = 2000;

    ParameterUpdateManager manager;
    const float initialBalance = manager.liveParameterSnapshot.tone_balance.load();
    const int initialStyle = manager.liveParameterSnapshot.backgroundStyle.load();

    // Each thread keeps writing its own fixed pair, so any other number in a copy could only be a
    // starting value or a torn read.
    const auto writer = [&manager] (float balance, float style)
    {
        for (int i = 0; i < WRITES_PER_THREAD; ++i)
        {
            manager.updateParameter ("tone_balance", balance);
            manager.updateParameter ("backgroundStyle", style);
        }
    };

    std::thread first (writer, 0.25f, 3.0f);
    std::thread second (writer, -0.75f, 7.0f);

    MultibandParameterSnapshot blockCopy;
    // The loop collects its result in a flag because a fatal assertion would return before the
    // joins, and destroying a std::thread that is still joinable terminates the program.
    bool allValuesWhole = true;

    for (int i = 0; i < COPIES; ++i)
    {
        manager.liveParameterSnapshot.copyTo (blockCopy);
        const float balance = blockCopy.tone_balance.load();
        const int style = blockCopy.backgroundStyle.load();
        // Each field is judged alone. A copy may hold the balance of one thread and the style of
        // the other, because the record as a whole is not promised to be consistent. The starting
        // values are allowed since a copy can come before the first write.
        allValuesWhole = allValuesWhole && (balance == initialBalance || balance == 0.25f || balance == -0.75f)
                         && (style == initialStyle || style == 3 || style == 7);
    }

    first.join();
    second.join();

    EXPECT_TRUE (allValuesWhole);
}
