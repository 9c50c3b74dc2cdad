/*
 * Saves a processor's state to a binary blob, restores it from current, old, damaged or edited
 * blobs, and checks what the processor holds afterwards. Many tests take the XML out of a blob,
 * change it and feed the result to a restore, then compare parameters, tree properties, live
 * snapshots and the undo history. A restore on the message thread is complete when it returns. One
 * made on another thread replaces the trees at once but leaves the history step queued, so the
 * message loop has to run before the history is looked at.
 */
#include "processor/StateTestSupport.h"
#include "processor/ValueTreeStream.h"

#include "processor/RevisionMigrations.h"
#include "support/NonFiniteParameters.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <map>

namespace ProcessorStateTests
{
using namespace TessaryTest;

namespace
{
// Decibels, not a normalised value. 7.5 has an exact binary form, so it loses nothing when it is
// written as text and read back.
constexpr float EDITED_INPUT_DB = 7.5f;

/** A processor whose state differs from the defaults in a parameter of each tree and a property. */
std::unique_ptr<VESKLimiterAudioProcessor> makeEditedProcessor()
{
    auto processor = makeProcessor();
    // setParameter takes a value from 0 to 1, so the decibels go through the parameter's own range
    // first.
    setParameter (*processor, "input", processor->parameters.getParameter ("input")->convertTo0to1 (EDITED_INPUT_DB));
    setSwitch (*processor, "cf_bypass", true);
    // A plain property of the main tree with no parameter behind it, so it shows whether
    // properties survive as well as PARAM children.
    processor->parameters.state.setProperty ("ui_editor_main_w", 1234, nullptr);
    return processor;
}
} // namespace

TEST (ProcessorState, SavesBothTreesInTheCurrentForm)
{
    auto processor = makeEditedProcessor();
    const auto blob = saveState (*processor);

    // The same bytes as JUCE's own writer gives for the XML inside.
    const auto xml = xmlOf (blob);
    // An assertion rather than an expectation, because the pointer is dereferenced from here on.
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (blobOf (*xml), blob);

    EXPECT_EQ (xml->getTagName(), "VESKLimiterState");
    // The position of the two children is part of the form: main tree first, crossfeed second. The
    // lookups by index below rely on the count checked here.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    auto& main = *xml->getChildElement (0);
    auto& crossfeed = *xml->getChildElement (1);
    EXPECT_EQ (main.getTagName(), "Parameters");
    // The live crossfeed tree has the type CrossfeedVTS, so the tag in the blob differs from it.
    // The save has to rename its output and leave the live tree's type as it is, which the last
    // check of this test confirms.
    EXPECT_EQ (crossfeed.getTagName(), "CrossfeedState");
    EXPECT_EQ (main.getIntAttribute ("ui_editor_main_w"), 1234);
    ASSERT_NE (paramElement (main, "input"), nullptr);
    EXPECT_FLOAT_EQ ((float) paramElement (main, "input")->getDoubleAttribute ("value"), EDITED_INPUT_DB);
    ASSERT_NE (paramElement (crossfeed, "cf_bypass"), nullptr);
    EXPECT_EQ (paramElement (crossfeed, "cf_bypass")->getIntAttribute ("value"), 1);

    // Saving changes nothing in the processor.
    EXPECT_EQ (processor->parameters.state.getType().toString(), "Parameters");
    EXPECT_EQ (processor->crossfeedState->state.getType().toString(), "CrossfeedVTS");
}

TEST (ProcessorState, DropsTheDeviceChoiceUnlessItIsToBeKept)
{
    auto processor = makeProcessor();
    // A ValueTree is a handle to shared data, so properties set through this copy land in the
    // processor's live tree.
    auto state = processor->parameters.state;
    state.setProperty ("selected_device_uuid", "uuid-7", nullptr);
    state.setProperty ("selected_device_name", "Desk DAC", nullptr);

    // Dropping comes first on purpose: had that save removed the two properties from the live
    // tree, the second pass would have nothing left to keep.
    for (bool persist : { false, true })
    {
        SCOPED_TRACE (persist ? "kept" : "dropped");
        state.setProperty ("persist_device_selection", persist, nullptr);

        auto xml = xmlOf (saveState (*processor));
        auto& main = mainElementOf (*xml);
        EXPECT_EQ (main.hasAttribute ("selected_device_uuid"), persist);
        EXPECT_EQ (main.hasAttribute ("selected_device_name"), persist);

        // The live tree keeps the choice either way.
        EXPECT_EQ (state["selected_device_uuid"].toString(), "uuid-7");
        EXPECT_EQ (state["selected_device_name"].toString(), "Desk DAC");
    }
}

TEST (ProcessorState, SaveRestoreSaveIsByteIdentical)
{
    auto source = makeEditedProcessor();
    const auto first = saveState (*source);

    auto restored = makeProcessor();
    restoreState (*restored, first);
    EXPECT_FALSE (restored->didLastStateRestoreFail());
    EXPECT_FLOAT_EQ (parameterValue (*restored, "input"), EDITED_INPUT_DB);
    EXPECT_EQ (parameterValue (*restored, "cf_bypass"), 1.0f);
    EXPECT_EQ ((int) restored->parameters.state["ui_editor_main_w"], 1234);
    // The snapshots are separate atomics beside the trees. A restore that replaced the trees
    // without refreshing them would pass the checks above and fail here.
    EXPECT_FLOAT_EQ (restored->liveParameterSnapshot.input.load(), EDITED_INPUT_DB);
    EXPECT_EQ (restored->crossfeedParameterManager->liveSnapshot.cf_bypass.load(), 1);

    // The first restore brings the revision keys up to date; from then on nothing changes.
    const auto second = saveState (*restored);
    // A third processor is used so that the second blob meets default values, not the values it
    // was saved from.
    auto again = makeProcessor();
    restoreState (*again, second);
    EXPECT_EQ (saveState (*again), second);

    // Restoring a processor from its own latest save must also leave the bytes alone, which shows
    // that nothing piles up in the tree over repeated restores.
    restoreState (*restored, second);
    EXPECT_EQ (saveState (*restored), second);
}

TEST (ProcessorState, AFreshInstancesStateComesBackAsTheUserSetIt)
{
    // A new instance carries every current revision mark, so no migration meant for older states
    // touches what the user set, however often the project is reloaded.
    auto source = makeProcessor();
    // Both values are the ones a migration would rewrite: drive mode 2 would become 1 and
    // background 10 would become 22 if the revision keys were missing.
    setChoice (*source, "factory_drive_mode", 2);
    setChoice (*source, "backgroundStyle", 10);
    const auto first = saveState (*source);

    auto restored = makeProcessor();
    restoreState (*restored, first);
    const auto second = saveState (*restored);

    auto again = makeProcessor();
    restoreState (*again, second);

    for (auto* processor : { restored.get(), again.get() })
    {
        EXPECT_EQ (choiceIndex (*processor, "factory_drive_mode"), 2);
        EXPECT_EQ (choiceIndex (*processor, "backgroundStyle"), 10);
    }

    // Stricter than comparing the second save with the third: a fresh instance already has its
    // revision keys, so even the first restore may not change a byte.
    EXPECT_EQ (second, first);
    EXPECT_EQ (saveState (*again), first);
}

TEST (ProcessorState, KeepsTheCurrentStateForBytesItCannotRead)
{
    auto reference = makeEditedProcessor();
    const auto good = saveState (*reference);

    // The two flags say which tree the blob is expected to replace. With both false the restore
    // counts as failed, while replacing just the main tree still counts as a success.
    struct Case
    {
        const char* name;
        juce::MemoryBlock blob;
        bool replacesMain;
        bool replacesCrossfeed;
    };

    // The inputs carry their own widths (77, 88, 5 and 99), all different from the 4321 set in the
    // loop, so a blob that is wrongly accepted shows up in that property.
    juce::XmlElement mainAlone ("Parameters");
    mainAlone.setAttribute ("ui_editor_main_w", 77);
    juce::ValueTree legacy ("Parameters");
    legacy.setProperty ("ui_editor_main_w", 88, nullptr);
    // This is well-formed XML with a known root name, but it lacks the binary header JUCE puts in
    // front of XML in a state blob, so it must be refused.
    const juce::String plainText ("<?xml version=\"1.0\"?><Parameters ui_editor_main_w=\"5\"/>");
    // The stream itself can be decoded. It is the type of the tree that rules it out, unlike the
    // legacy stream, which differs in being called Parameters.
    juce::ValueTree otherType ("Settings");
    otherType.setProperty ("ui_editor_main_w", 99, nullptr);

    const Case cases[] = {
        { "empty", juce::MemoryBlock(), false, false },
        { "cut in half", juce::MemoryBlock (good.getData(), good.getSize() / 2), false, false },
        { "plain XML text", juce::MemoryBlock (plainText.toRawUTF8(), plainText.getNumBytesAsUTF8()), false, false },
        { "value-tree stream of another type", streamOf (otherType), false, false },
        { "garbage", juce::MemoryBlock ("\xde\xad\xbe\xef\x01\x02\x03\x04\x05\x06", 10), false, false },
        { "main tree alone", blobOf (mainAlone), true, false },
        { "legacy value-tree stream", streamOf (legacy), true, false },
        { "current form", good, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new processor for each case, so a tree replaced in one case cannot hide a failure in
        // the next.
        auto processor = makeProcessor();
        // Marks are left in both trees before the restore: the output value and the width in the
        // main tree, the switch in the crossfeed tree.
        setParameter (*processor, "output", 0.25f);
        setSwitch (*processor, "cf_enabled", false);
        processor->parameters.state.setProperty ("ui_editor_main_w", 4321, nullptr);
        const float outputBefore = parameterValue (*processor, "output");

        restoreState (*processor, c.blob);

        EXPECT_EQ (processor->didLastStateRestoreFail(), ! c.replacesMain && ! c.replacesCrossfeed);
        // Both sides are booleans, so one line covers either outcome. For the main tree alone the
        // width is 77, giving false on the left and, as the main tree is replaced, false on the
        // right.
        EXPECT_EQ ((int) processor->parameters.state["ui_editor_main_w"] == 4321, ! c.replacesMain);
        // The source of the good blob leaves this switch on, so it reads 0 afterwards only if the
        // crossfeed tree was kept.
        EXPECT_EQ (parameterValue (*processor, "cf_enabled") == 0.0f, ! c.replacesCrossfeed);
        if (! c.replacesMain)
        {
            EXPECT_EQ (parameterValue (*processor, "output"), outputBefore);
            EXPECT_EQ (processor->parameters.state["profile_sync_last_attempt_ms"].toString(), "0");
        }

        // Whatever was read, the trees keep their types, the migrations ran and the history restarted.
        EXPECT_EQ (processor->parameters.state.getType().toString(), "Parameters");
        EXPECT_EQ (processor->crossfeedState->state.getType().toString(), "CrossfeedVTS");
        EXPECT_EQ (processor->parameters.state[RevisionMigrations::FORCED_DEFAULTS_KEY].toString(),
                   RevisionMigrations::FORCED_DEFAULTS_REVISION);
        // front() is undefined on an empty deque, hence the assertion on the size first.
        ASSERT_EQ (processor->productStateHistory.size(), 1u);
        EXPECT_EQ (processor->productStateHistory.front().label, "Loaded state");
        EXPECT_EQ (processor->productStateHistoryCursor, 0);
        EXPECT_TRUE (ProductState::isSlotIndex (processor->activeProductStateSlot));
        // The restore ran on the message thread, so its depth count has to be back at zero without
        // the message loop running. A count left above zero would keep later edits from making
        // history rows.
        EXPECT_EQ (processor->productStateRestoreDepth.load(), 0);

        // And the next save is a state that reads back.
        const auto resaved = saveState (*processor);
        EXPECT_EQ (StateBlob::read (resaved.getData(), (int) resaved.getSize()).form, StateBlob::Form::stateRoot);
    }
}

// Separates two kinds of unusable value. NaN is refused: the parameter keeps what it had and the
// entry is counted as unreadable. Infinity, and numbers too large to hold, end at the top of the
// range and are not counted.
TEST (ProcessorState, AValueThatIsNotANumberKeepsItsParameter)
{
    // One entry of each kind in each tree, all away from their defaults before the restore.
    struct Entry
    {
        const char* id;
        bool crossfeed;
        float before;
    };

    // The return type is spelled out because a lambda would otherwise deduce a value type and try
    // to copy the parameter.
    const auto parameterOf = [] (VESKLimiterAudioProcessor& p, const Entry& entry) -> juce::RangedAudioParameter&
    { return *(entry.crossfeed ? *p.crossfeedState : p.parameters).getParameter (entry.id); };

    // The last number is normalised. For the two switches 1.0 is both the kept value and the top
    // of the range, so the entries at 0.3 are the ones that tell refusing from clamping.
    const Entry entries[] = { { "input", false, 0.3f },
                              { "input_lock", false, 1.0f },
                              { "cf_wetdry", true, 0.3f },
                              { "cf_bypass", true, 1.0f } };

    struct Case
    {
        const char* text;
        // Chooses the expectations below: the count of unreadable entries and the value each
        // parameter should end with.
        bool isNaN;
    };

    // JUCE's own reader wraps the exponent of the last one round to a negative number.
    const Case cases[] = { { "nan", true },  { "-nan", true },   { "NaN", true },
                           { "inf", false }, { "1e999", false }, { "1e2147483648", false } };

    // Shared by all the cases, so the loop first sets the four parameters again. After an infinite
    // case they would otherwise still stand at 1.0.
    auto processor = makeProcessor();
    auto restored = makeProcessor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);

        std::map<juce::String, float> kept;
        for (const auto& entry : entries)
        {
            setParameter (*processor, entry.id, entry.before);
            // Read back from the parameter instead of taken from the entry, so the exact
            // comparison later also holds where the range has rounded the value.
            kept[entry.id] = parameterOf (*processor, entry).getValue();
        }

        // The blob comes from the same processor, so apart from the four replaced texts it agrees
        // with the state it is restored into.
        const auto blob = editedState (*processor,
                                       [&] (juce::XmlElement& xml)
                                       {
                                           for (const auto& entry : entries)
                                           {
                                               auto& tree = entry.crossfeed ? *xml.getChildByName ("CrossfeedState")
                                                                            : mainElementOf (xml);
                                               paramElement (tree, entry.id)->setAttribute ("value", c.text);
                                           }
                                       });
        restoreState (*processor, blob);

        EXPECT_EQ (nonFiniteParameterIds (*processor), "");
        EXPECT_FALSE (processor->didLastStateRestoreFail());
        // One count per refused entry over both trees together: four for a NaN text, zero for an
        // infinite one.
        EXPECT_EQ (processor->getLastStateRestoreUnreadableCount(), c.isNaN ? (int) std::size (entries) : 0);

        for (const auto& entry : entries)
        {
            SCOPED_TRACE (entry.id);
            // getValue is normalised, so 1.0 means the maximum whatever unit the parameter has.
            EXPECT_EQ (parameterOf (*processor, entry).getValue(), c.isNaN ? kept[entry.id] : 1.0f);
        }

        // Goes through a further save and restore, because a NaN left behind in the tree while the
        // parameter looks right would come out in the next blob.
        restoreState (*restored, saveState (*processor));
        EXPECT_EQ (nonFiniteParameterIds (*restored), "");
    }

    // The oldest form holds numbers, not text: a NaN there is refused the same way.
    setParameter (*processor, "input", 0.3f);
    const auto inputBefore = processor->parameters.getParameter ("input")->getValue();
    juce::ValueTree legacy ("Parameters");
    juce::ValueTree param ("PARAM");
    param.setProperty ("id", "input", nullptr);
    // The property holds a double, so no text is parsed on this path and a check made only on
    // attribute text would miss it.
    param.setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
    legacy.appendChild (param, nullptr);

    restoreState (*processor, streamOf (legacy));
    EXPECT_EQ (nonFiniteParameterIds (*processor), "");
    EXPECT_EQ (processor->parameters.getParameter ("input")->getValue(), inputBefore);
    // The stream contains a single PARAM. The parameters it leaves out do not add to the count.
    EXPECT_EQ (processor->getLastStateRestoreUnreadableCount(), 1);
}

// Three parameters separate two situations: an absent PARAM element keeps the current value,
// whereas an element that is there without its value attribute gives the default. Neither counts
// as unreadable.
TEST (ProcessorState, AParameterTheBlobLeavesOutKeepsItsValue)
{
    auto processor = makeProcessor();
    for (const auto* id : { "input", "output", "cf_wetdry" })
        setParameter (*processor, id, 0.3f);

    // Looks in the main tree first and then in the crossfeed tree, since getParameter gives null
    // for an identifier its tree does not have.
    const auto valueOf = [&] (const char* id)
    {
        auto* parameter = processor->parameters.getParameter (id);
        return (parameter != nullptr ? parameter : processor->crossfeedState->getParameter (id))->getValue();
    };
    const auto inputBefore = valueOf ("input");
    const auto wetDryBefore = valueOf ("cf_wetdry");

    const auto blob = editedState (*processor,
                                   [] (juce::XmlElement& xml)
                                   {
                                       auto& main = mainElementOf (xml);
                                       auto& crossfeed = *xml.getChildByName ("CrossfeedState");
                                       // The second argument makes JUCE delete the removed
                                       // element. With false its ownership would pass to the
                                       // caller.
                                       main.removeChildElement (paramElement (main, "input"), true);
                                       crossfeed.removeChildElement (paramElement (crossfeed, "cf_wetdry"), true);
                                       // The element itself stays, which is what sets this case
                                       // apart from the two removals above.
                                       paramElement (main, "output")->removeAttribute ("value");
                                   });
    restoreState (*processor, blob);

    EXPECT_EQ (valueOf ("input"), inputBefore);
    EXPECT_EQ (valueOf ("cf_wetdry"), wetDryBefore);
    EXPECT_EQ (valueOf ("output"), processor->parameters.getParameter ("output")->getDefaultValue());
    EXPECT_EQ (processor->getLastStateRestoreUnreadableCount(), 0);

    // The kept values are saved like any other.
    auto xml = xmlOf (saveState (*processor));
    // The blob had no element for this parameter, so finding one here means the restore added it
    // to the new tree.
    EXPECT_NE (paramElement (mainElementOf (*xml), "input"), nullptr);
}

TEST (ProcessorState, RestoredTreesKeepTheirTypesWhateverTheBlobCalledThem)
{
    auto source = makeEditedProcessor();
    const auto blob = editedState (*source,
                                   [] (juce::XmlElement& xml)
                                   {
                                       // The first tag differs from the usual one in case alone.
                                       // The crossfeed tag matches neither the usual blob tag nor
                                       // the live type.
                                       xml.getChildByName ("Parameters")->setTagName ("PARAMETERS");
                                       xml.getChildByName ("CrossfeedState")->setTagName ("crossfeedState");
                                   });

    auto processor = makeProcessor();
    restoreState (*processor, blob);
    EXPECT_EQ (processor->parameters.state.getType().toString(), "Parameters");
    EXPECT_EQ (processor->crossfeedState->state.getType().toString(), "CrossfeedVTS");
    EXPECT_EQ (parameterValue (*processor, "cf_bypass"), 1.0f);

    // A main tree saved alone under an older root name is taken as the main tree.
    auto legacyXml = std::make_unique<juce::XmlElement> (mainElementOf (*xmlOf (saveState (*source))));
    // The element was deep-copied before the temporary document around it was destroyed, so it can
    // be renamed and used on its own.
    legacyXml->setTagName ("VESKLimiterParameters");
    auto fromLegacy = makeProcessor();
    restoreState (*fromLegacy, blobOf (*legacyXml));
    EXPECT_EQ (fromLegacy->parameters.state.getType().toString(), "Parameters");
    EXPECT_FLOAT_EQ (parameterValue (*fromLegacy, "input"), EDITED_INPUT_DB);

    // Both save in the current form again.
    for (auto* restored : { processor.get(), fromLegacy.get() })
    {
        auto xml = xmlOf (saveState (*restored));
        EXPECT_NE (xml->getChildByName ("Parameters"), nullptr);
        EXPECT_EQ (xml->getChildElement (1)->getTagName(), "CrossfeedState");
        // The parameters sit directly under the crossfeed element. A restore that had nested the
        // renamed tree inside another one would show a different tag here.
        EXPECT_EQ (xml->getChildElement (1)->getChildElement (0)->getTagName(), "PARAM");
    }
}

TEST (ProcessorState, RunsEachRevisionMigrationOnceWithItsKey)
{
    auto source = makeProcessor();
    // Each of the three values is one that a migration changes: background 10 becomes 22, drive
    // mode 2 becomes 1 and the column width 420 becomes 600.
    setChoice (*source, "backgroundStyle", 10);
    setChoice (*source, "factory_drive_mode", 2);
    source->parameters.state.setProperty ("ui_editor_right_column_width", 420, nullptr);

    // Saved by an older version: no revision keys at all.
    const auto outdated = editedState (*source,
                                       [] (juce::XmlElement& xml)
                                       {
                                           auto& main = mainElementOf (xml);
                                           main.removeAttribute (RevisionMigrations::GRAPH_LAYOUT_KEY);
                                           main.removeAttribute (RevisionMigrations::BACKGROUND_STYLE_KEY);
                                           main.removeAttribute (RevisionMigrations::FORCED_DEFAULTS_KEY);
                                       });

    auto processor = makeProcessor();
    HostRecorder host;
    // Listening starts after construction and ends right after the restore, so the recorder holds
    // just the changes the restore itself announced.
    processor->addListener (&host);
    restoreState (*processor, outdated);
    // The recorder is declared after the processor and so is destroyed before it. It has to be
    // taken off the listener list while both exist.
    processor->removeListener (&host);

    const auto& state = processor->parameters.state;
    // Key names and revisions are written out here instead of using the constants. They are stored
    // in saved projects, so a change to a constant has to fail this test.
    EXPECT_EQ (state["graph_layout_defaults_revision"].toString(), "2026-09-30-split-column-width-600-v1");
    EXPECT_EQ (state["background_style_slot_revision"].toString(), "2026-10-24-crossfeed-image-slot-22-v1");
    EXPECT_EQ (state["forced_state_defaults_revision"].toString(), "2026-07-03-factory-drive-mode-default-v1");
    // toString turns a value of any type into text, so the type is checked separately.
    EXPECT_TRUE (state["graph_layout_defaults_revision"].isString());
    EXPECT_EQ ((int) state["ui_editor_right_column_width"], 600);
    EXPECT_EQ (choiceIndex (*processor, "backgroundStyle"), 22);

    // The drive mode goes back to "Neutral" everywhere: parameter, snapshot, host and next save.
    EXPECT_EQ (choiceIndex (*processor, "factory_drive_mode"), 1);
    EXPECT_EQ (processor->liveParameterSnapshot.factory_drive_mode.load(), 1);
    const int driveModeIndex = processor->parameters.getParameter ("factory_drive_mode")->getParameterIndex();
    // The host heard of it last (a plain setter would have told nobody).
    EXPECT_TRUE (host.changedParameterIndices.contains (driveModeIndex));
    // Hosts see normalised values: index 1 in a range from 0 to 2 is 1/2.
    EXPECT_FLOAT_EQ (host.lastValues[driveModeIndex], 0.5f);
    auto resaved = xmlOf (saveState (*processor));
    EXPECT_EQ (paramElement (mainElementOf (*resaved), "factory_drive_mode")->getIntAttribute ("value"), 1);
    EXPECT_EQ (paramElement (mainElementOf (*resaved), "backgroundStyle")->getIntAttribute ("value"), 22);

    // With current keys nothing is migrated again.
    const auto current = editedState (
        *source,
        [] (juce::XmlElement& xml)
        {
            // The graph layout key is not among the ones set here because the source, as a new
            // instance, already saves it. The width staying at 420 below depends on that.
            auto& main = mainElementOf (xml);
            main.setAttribute (RevisionMigrations::BACKGROUND_STYLE_KEY, RevisionMigrations::BACKGROUND_STYLE_REVISION);
            main.setAttribute (RevisionMigrations::FORCED_DEFAULTS_KEY, RevisionMigrations::FORCED_DEFAULTS_REVISION);
        });
    // The same processor still holds the migrated values 600, 22 and 1, so the checks below also
    // show that they were replaced.
    restoreState (*processor, current);
    EXPECT_EQ ((int) processor->parameters.state["ui_editor_right_column_width"], 420);
    EXPECT_EQ (choiceIndex (*processor, "backgroundStyle"), 10);
    EXPECT_EQ (choiceIndex (*processor, "factory_drive_mode"), 2);
}

TEST (ProcessorState, MovesOnlyTheGrainBackgroundToTheDefault)
{
    auto source = makeProcessor();
    auto processor = makeProcessor();

    // 9 and 11 are the neighbours of the one index that moves, so an off-by-one in the comparison
    // would be caught.
    for (int index : { 0, 9, 10, 11, 21, 26 })
    {
        SCOPED_TRACE ("backgroundStyle " + juce::String (index));
        setChoice (*source, "backgroundStyle", index);
        const auto blob =
            editedState (*source, [] (juce::XmlElement& xml)
                         { mainElementOf (xml).removeAttribute (RevisionMigrations::BACKGROUND_STYLE_KEY); });

        // The processor already has the key from the pass before. The migration runs again because
        // the restored tree, which lacks the key, takes the place of the old one.
        restoreState (*processor, blob);
        EXPECT_EQ (choiceIndex (*processor, "backgroundStyle"), index == 10 ? 22 : index);
        EXPECT_EQ (processor->parameters.state[RevisionMigrations::BACKGROUND_STYLE_KEY].toString(),
                   RevisionMigrations::BACKGROUND_STYLE_REVISION);
    }
}

TEST (ProcessorState, RestoresOnTheHostsThreadAndRebuildsTheHistoryOnTheMessageThread)
{
    auto source = makeEditedProcessor();
    const auto blob = saveState (*source);

    auto processor = makeProcessor();
    // Nothing has changed since the initial row, so this commit adds none. The changed output
    // makes the next one add a row, which gives the two asserted below.
    processor->commitProductStateHistoryRow ("Marker");
    setParameter (*processor, "output", 0.75f);
    processor->commitProductStateHistoryRow ("Second");
    ASSERT_EQ (processor->productStateHistory.size(), 2u);

    runOnOtherThread ([&] { restoreState (*processor, blob); });

    // The trees are replaced at once; the history waits for the message thread.
    EXPECT_FLOAT_EQ (parameterValue (*processor, "input"), EDITED_INPUT_DB);
    EXPECT_FLOAT_EQ (processor->liveParameterSnapshot.input.load(), EDITED_INPUT_DB);
    EXPECT_EQ (processor->productStateHistory.size(), 2u);
    // The count stays raised until the queued history step has run, which is also what the wait
    // below looks at.
    EXPECT_EQ (processor->productStateRestoreDepth.load(), 1);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return processor->productStateRestoreDepth.load() == 0; }));
    ASSERT_EQ (processor->productStateHistory.size(), 1u);
    EXPECT_EQ (processor->productStateHistory.front().label, "Loaded state");
    EXPECT_FLOAT_EQ (
        (float) processor->productStateHistory.front().mainTree.getChildWithProperty ("id", "input")["value"],
        EDITED_INPUT_DB);

    // The property listeners follow the new main tree.
    processor->parameters.state.setProperty ("aiAgentMode", 1, nullptr);
    // Runs the pending asynchronous update at once, so the new row can be checked without pumping
    // messages. Had the listener stayed on the replaced tree, there would be no update to run.
    processor->handleUpdateNowIfNeeded();
    EXPECT_EQ (processor->productStateHistory.back().label, "AI mode");
}

TEST (ProcessorState, AStepPostedBeforeDestructionDoesNothing)
{
    auto source = makeEditedProcessor();
    const auto blob = saveState (*source);

    auto processor = makeProcessor();
    runOnOtherThread ([&] { restoreState (*processor, blob); });
    // No messages are pumped between the two restores and the reset, so what they posted is still
    // waiting when the processor is gone.
    restoreState (*processor, blob);
    processor.reset();

    // The history step and two migration passes are still queued. Running them must touch nothing of
    // the deleted processor: a step that did shows as a crash here, or as a heap-use-after-free under
    // AddressSanitizer.
    pumpMessages (20);
    // There is no value to compare: getting this far is the result.
    SUCCEED();
}

TEST (ProcessorState, TheMacroSwitchIsOffWhenTheLayoutLacksIt)
{
    auto processor = makeProcessor();
    // States the precondition of the test. With the parameter in the layout, a restore could take
    // the value from it instead.
    ASSERT_EQ (processor->parameters.getParameter ("macro_enabled"), nullptr);

    // Calls the listener directly, as there is no parameter to move. The switch is on above 0.5,
    // so 0.6 turns it on while 0.5 itself leaves it off.
    processor->parameterChanged ("macro_enabled", 0.6f);
    EXPECT_TRUE (processor->crossfeedProcessor->macroModifiersEnabled.load());
    processor->parameterChanged ("macro_enabled", 0.5f);
    EXPECT_FALSE (processor->crossfeedProcessor->macroModifiersEnabled.load());

    // Turned on first, so that the restore has something to turn off.
    processor->parameterChanged ("macro_enabled", 1.0f);
    restoreState (*processor, saveState (*processor));
    EXPECT_FALSE (processor->crossfeedProcessor->macroModifiersEnabled.load());
}
} // namespace ProcessorStateTests
