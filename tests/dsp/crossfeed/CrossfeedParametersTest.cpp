/*
 * Follows a crossfeed setting from the parameter tree to the record a stage reads: declaration and
 * defaults in the tree, clamping into the manager's live snapshot, and macro modifiers applied to
 * a snapshot. The tree's ranges, the field table from getFields() and the manager's clamps must
 * describe the same bounds, which one test checks field by field. The manager can be filled one
 * value at a time by identifier or as a whole from a tree. It also owns a thread, whose start and
 * stop are tested here.
 */
#include "CrossfeedTestRig.h"

#include "dsp/crossfeed/CrossfeedMacroModifiers.h"

#include <gtest/gtest.h>

#include <cmath>

using CrossfeedTest::Rig;

TEST (CrossfeedValueTreeState, DeclaresTwentyFourParametersInOrderWithTheirFlags)
{
    Rig rig;
    const auto& ids = CrossfeedValueTreeState::getAllParameterIDs();
    const auto& parameters = rig.host.getParameters();

    // Compares addresses: the list has to be one shared object, not a copy built anew for each
    // call.
    EXPECT_EQ (&ids, &CrossfeedValueTreeState::getAllParameterIDs());
    ASSERT_EQ (ids.size(), 24u);
    ASSERT_EQ (parameters.size(), 24);
    EXPECT_EQ (ids.front(), "cf_enabled");
    EXPECT_EQ (ids.back(), "cf_OutTrim");
    EXPECT_EQ (rig.tree->state.getType().toString(), "CrossfeedVTS");

    const juce::StringArray metaIds { "cf_enabled", "cf_insertion_point", "cf_approach", "cf_targetSampleRate" };
    int floats = 0, choices = 0;

    // One index walks both the parameters and the identifier list, so the two must keep the same
    // order; a parameter inserted in just one of them shifts the rest and fails here.
    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        SCOPED_TRACE (parameter->getParameterID());
        EXPECT_EQ (parameter->getParameterID(), ids[size_t (i)]);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        // The flag is checked both ways: the four listed parameters must be meta parameters and
        // the other twenty must not be.
        EXPECT_EQ (parameter->isMetaParameter(), metaIds.contains (parameter->getParameterID()));
        EXPECT_TRUE (parameter->isAutomatable());
        floats += dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr ? 1 : 0;
        choices += dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr ? 1 : 0;
    }

    // 16 + 8 = 24, so there is no parameter of a third kind.
    EXPECT_EQ (floats, 16);
    EXPECT_EQ (choices, 8);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (rig.tree->getParameter ("cf_bypass"))->choices,
               juce::StringArray ({ "Off", "On" }));
}

TEST (CrossfeedValueTreeState, FreshTreeDefaultsAndSkewedFrequencies)
{
    Rig rig;
    const struct
    {
        const char* id;
        float expected;
    } defaults[] = { { "cf_enabled", 1.0f },          { "cf_approach", 1.0f }, { "cf_enable_fc", 1.0f },
                     { "cf_targetSampleRate", 1.0f }, { "cf_Regulate", 1.0f }, { "cf_bypass", 0.0f },
                     { "cf_legacyWarping", 0.0f },    { "cf_cutoff", 700.0f }, { "cf_highshelf", 950.0f },
                     { "cf_wetdry", 60.0f },          { "cf_OutTrim", 0.22f } };

    // Raw values are in real units and a choice reads as its index, so 1.0 for cf_approach means
    // its second entry.
    for (const auto& d : defaults)
        EXPECT_EQ (rig.tree->getRawParameterValue (d.id)->load(), d.expected) << d.id;

    // Half the slider's travel covers a quarter of the span: for the cutoff 20 + 0.25 * 7980 =
    // 2015 Hz, where a linear range would give 4010 Hz.
    for (const char* id : { "cf_cutoff", "cf_highshelf" })
        EXPECT_FLOAT_EQ (rig.tree->getParameter (id)->convertFrom0to1 (0.5f), 2015.0f) << id;
}

TEST (CrossfeedParameterManager, ClampsEveryValueIntoTheStagesRange)
{
    CrossfeedParameterManager manager;
    auto& s = manager.liveSnapshot;

    // The rows also fix how a float becomes a choice: a switch turns on above 0.5, not at 0.5, and
    // the three-way target rate drops the fraction, so 1.99 gives 1. Where a decimal such as 0.3f
    // has no exact float, the expectation is the widened float, because the double 0.3 would
    // differ from what is stored.
    const struct
    {
        const char* id;
        float value;
        double expected;
        std::function<double()> read;
    } cases[] = {
        { "cf_cutoff", 10.0f, 20.0, [&] { return s.cf_cutoff.load(); } },
        { "cf_cutoff", 9000.0f, 8000.0, [&] { return s.cf_cutoff.load(); } },
        { "cf_cutoff", 700.0f, 700.0, [&] { return s.cf_cutoff.load(); } },
        { "cf_min_gain_db", -30.0f, -24.0, [&] { return s.cf_min_gain_db.load(); } },
        { "cf_min_gain_db", 3.0f, 0.0, [&] { return s.cf_min_gain_db.load(); } },
        { "cf_limiter_threshold", 0.05f, 0.1, [&] { return s.cf_limiter_threshold.load(); } },
        { "cf_peak_smoother", 0.0f, 0.001, [&] { return s.cf_peak_smoother.load(); } },
        { "cf_rms_smoother", 0.5f, double (0.5f), [&] { return s.cf_rms_smoother.load(); } },
        { "cf_enabled", 0.5f, 0.0, [&] { return double (s.cf_enabled.load()); } },
        { "cf_enabled", 0.51f, 1.0, [&] { return double (s.cf_enabled.load()); } },
        { "cf_targetSampleRate", 2.0f, 2.0, [&] { return double (s.cf_targetSampleRate.load()); } },
        { "cf_targetSampleRate", 1.99f, 1.0, [&] { return double (s.cf_targetSampleRate.load()); } },
        { "cf_feedback_param_db", 25.0f, 20.0, [&] { return s.cf_feedback_param_db.load(); } },
        { "cf_boost_db", 0.0f, 1.0, [&] { return s.cf_boost_db.load(); } },
        { "cf_wetdry", 150.0f, 100.0, [&] { return s.cf_wetdry.load(); } },
        { "cf_input", -40.0f, -20.0, [&] { return s.cf_input.load(); } },
        { "cf_OutTrim", 0.3f, double (0.3f), [&] { return s.cf_OutTrim.load(); } },
        { "cf_legacyWarping", 1.0f, 1.0, [&] { return double (s.cf_legacyWarping.load()); } },
    };

    for (const auto& c : cases)
    {
        // True means that the identifier was recognised; it is returned for clamped values too, so
        // it does not tell whether the value was stored unchanged.
        EXPECT_TRUE (manager.updateParameter (c.id, c.value)) << c.id;
        EXPECT_EQ (c.read(), c.expected) << c.id << " set to " << c.value;
    }

    // An identifier outside the 24, such as the main tree's bypass, changes nothing.
    const double cutoffBefore = s.cf_cutoff.load();
    EXPECT_FALSE (manager.updateParameter ("bypass", 1.0f));
    // This entry point refuses cf_cutoff although updateParameter accepts it, and the field must
    // go on holding the 700 from the last cutoff row rather than take 100.
    EXPECT_FALSE (manager.updateParameters3 ("cf_cutoff", 100.0f));
    EXPECT_EQ (s.cf_cutoff.load(), cutoffBefore);
}

TEST (CrossfeedParameterManager, ClampsAndDefaultsAgreeWithTheTree)
{
    // The tree's ranges are the clamps' bounds and its defaults the record's construction values: a
    // value at or beyond either end of a range is stored as that end, and a fresh record holds the
    // fresh tree's values.
    Rig rig;
    CrossfeedParameterManager manager;
    const CrossfeedParameterSnapshot fresh;
    const auto& fields = CrossfeedParameterSnapshot::getFields();
    const auto& ids = CrossfeedValueTreeState::getAllParameterIDs();
    ASSERT_EQ (fields.size(), ids.size());

    for (size_t i = 0; i < fields.size(); ++i)
    {
        const auto& field = fields[i];
        SCOPED_TRACE (field.id);
        // Index i serves both lists, so the field table has to run in the same order as the
        // identifiers.
        ASSERT_EQ (ids[i], field.id);
        auto* parameter = rig.tree->getParameter (field.id);
        ASSERT_NE (parameter, nullptr);
        const float defaultValue = rig.tree->getRawParameterValue (field.id)->load(); // the fresh tree's value

        // A field description carries a member pointer for its kind, choice for integer fields and
        // value for the others. The same pointer reads the fresh record and the live snapshot, so
        // a pointer to the wrong member shows up as a wrong default or a lost update.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        {
            ASSERT_NE (field.choice, nullptr);
            EXPECT_EQ ((fresh.*field.choice).load(), choice->getIndex());

            for (int index = 0; index < choice->choices.size(); ++index)
            {
                manager.updateParameter (field.id, float (index));
                EXPECT_EQ ((manager.liveSnapshot.*field.choice).load(), index);
            }

            continue;
        }

        ASSERT_NE (field.value, nullptr);
        const auto range = parameter->getNormalisableRange();
        // The bounds are narrowed to float before comparing, since the tree keeps its ranges in
        // float.
        EXPECT_EQ (float (field.low), range.start);
        EXPECT_EQ (float (field.high), range.end);
        // The gain defaults lie a fraction of a step below 0 dB, which the tree snaps to 0.
        EXPECT_EQ (range.snapToLegalValue (float ((fresh.*field.value).load())), defaultValue);

        // Probes one unit beyond each end, the ends themselves and the default. For the cutoff,
        // 19, 20, 700, 8000 and 8001 must be stored as 20, 20, 700, 8000 and 8000.
        const struct
        {
            float value;
            float stored;
        } cases[] = { { range.start - 1.0f, range.start },
                      { range.start, range.start },
                      { defaultValue, defaultValue },
                      { range.end, range.end },
                      { range.end + 1.0f, range.end } };

        for (const auto& c : cases)
        {
            manager.updateParameter (field.id, c.value);
            EXPECT_EQ (float ((manager.liveSnapshot.*field.value).load()), c.stored) << "set to " << c.value;
        }
    }
}

TEST (CrossfeedParameterManager, ReReadsARestoredTreeAndSkipsMissingParameters)
{
    Rig rig;
    auto state = rig.tree->copyState();

    // A juce::ValueTree is a handle to shared data, so setting a property on the loop's copy of a
    // child changes state itself.
    for (auto child : state)
        if (child.getProperty ("id") == "cf_cutoff")
            child.setProperty ("value", 1234.0f, nullptr);
        else if (child.getProperty ("id") == "cf_targetSampleRate")
            child.setProperty ("value", 2.0f, nullptr);

    rig.tree->replaceState (state);
    // The manager reads the tree again in one pass, so both edited values must arrive, the choice
    // as an integer and the cutoff as a double.
    rig.manager.initializeFromVTS (*rig.tree);
    EXPECT_EQ (rig.manager.liveSnapshot.cf_cutoff.load(), 1234.0);
    EXPECT_EQ (rig.manager.liveSnapshot.cf_targetSampleRate.load(), 2);

    // A tree without crossfeed parameters leaves every field as it was.
    CrossfeedTest::HostProcessor otherHost;
    // The one parameter of this tree is not a crossfeed parameter, so the lookups find nothing. A
    // missing parameter has to be skipped, not read as zero, and the cutoff therefore stays at
    // 1234.
    juce::AudioProcessorValueTreeState other (
        otherHost, nullptr, "Parameters",
        { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "macro_enabled", 0 }, "Macro", 0.0f, 1.0f,
                                                       1.0f) });
    rig.manager.initializeFromVTS (other);
    EXPECT_EQ (rig.manager.liveSnapshot.cf_cutoff.load(), 1234.0);
}

TEST (CrossfeedParameterManager, IdleThreadStartsOnceAndStopsWithinOneWait)
{
    auto manager = std::make_unique<CrossfeedParameterManager>();
    manager->startIfNeeded();
    // A second call while the thread runs must leave it running.
    manager->startIfNeeded();
    EXPECT_TRUE (manager->isThreadRunning());
    EXPECT_EQ (manager->getThreadName(), "CrossfeedParameterManager");

    const auto started = juce::Time::getMillisecondCounterHiRes();
    // No stop() comes first, so destroying the manager must itself end the running thread, and do
    // so within a second.
    manager.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 1000.0);

    // Stopping and starting again works, and stopping a manager that never ran is harmless.
    CrossfeedParameterManager again;
    again.stop();
    again.startIfNeeded();
    EXPECT_TRUE (again.isThreadRunning());
    again.stop();
    EXPECT_FALSE (again.isThreadRunning());
}

TEST (CrossfeedMacroModifiers, MoveFieldsByHalfTheirRangeAndFlipSwitches)
{
    // The read function returns a double for switches and continuous values alike, which lets one
    // table hold both kinds.
    struct Case
    {
        const char* name;
        MacroModifierSnapshot modifiers;
        std::function<double (const CrossfeedParameterSnapshot&)> read;
        double expected;
    };

    // A modifier m moves a continuous field by (m - 1) times half its range, then clamps. Cutoff
    // ×2 gives 700 + 0.5 * 7980 = 4690, ×0 would give -3290 and stops at 20, and wet/dry ×1.5
    // gives 60 + 0.5 * 50 = 85. A switch keeps its state when m is 0.4 away from 1 and flips when
    // it is 0.6 away. Without the neutral zone around 1, ×1.0005 would already move the cutoff by
    // about 2 Hz.
    const Case cases[] = {
        { "cutoff x1.0005 is neutral",
          { { "cf_cutoff", 1.0005f } },
          [] (auto& s) { return s.cf_cutoff.load(); },
          700.0 },
        { "cutoff x2", { { "cf_cutoff", 2.0f } }, [] (auto& s) { return s.cf_cutoff.load(); }, 4690.0 },
        { "cutoff x0", { { "cf_cutoff", 0.0f } }, [] (auto& s) { return s.cf_cutoff.load(); }, 20.0 },
        { "wet/dry x1.5", { { "cf_wetdry", 1.5f } }, [] (auto& s) { return s.cf_wetdry.load(); }, 85.0 },
        { "min gain x3 stays in range",
          { { "cf_min_gain_db", 3.0f } },
          [] (auto& s) { return s.cf_min_gain_db.load(); },
          0.0 },
        { "bypass off x1.4 stays off",
          { { "cf_bypass", 1.4f } },
          [] (auto& s) { return double (s.cf_bypass.load()); },
          0.0 },
        { "bypass off x1.6 turns on",
          { { "cf_bypass", 1.6f } },
          [] (auto& s) { return double (s.cf_bypass.load()); },
          1.0 },
        { "Regulate on x0.6 stays on",
          { { "cf_Regulate", 0.6f } },
          [] (auto& s) { return double (s.cf_Regulate.load()); },
          1.0 },
        { "Regulate on x0.4 turns off",
          { { "cf_Regulate", 0.4f } },
          [] (auto& s) { return double (s.cf_Regulate.load()); },
          0.0 },
        { "unknown key is ignored", { { "cutoff", 2.0f } }, [] (auto& s) { return s.cf_cutoff.load(); }, 700.0 },
    };

    for (const auto& c : cases)
    {
        // Each row needs a fresh snapshot, because modifiers are applied to it in place: a second
        // ×2 would start from 4690 instead of 700.
        CrossfeedParameterSnapshot snapshot;
        applyCrossfeedMacroModifiers (snapshot, c.modifiers);
        EXPECT_EQ (c.read (snapshot), c.expected) << c.name;
    }

    // Offsets of 0.0005 to either side of 1 count as neutral, while a single modifier outside that
    // zone is enough to make the whole set active.
    EXPECT_FALSE (hasActiveCrossfeedMacroModifier ({ { "cf_cutoff", 1.0005f }, { "cf_width", 0.9995f } }));
    EXPECT_TRUE (hasActiveCrossfeedMacroModifier ({ { "cf_cutoff", 1.0005f }, { "cf_width", 1.01f } }));
}
