/*
 * Covers what the processor does when its state or parameters change: it labels edits of the main
 * tree for the history, composes the receipt of a loaded preset, hands latency changes to the
 * host, and serves the migration context. Most effects come in two steps. A listener callback or
 * an audio block only leaves something waiting, a label or a latency total, and a later step on
 * the message thread turns it into a history row or a host notification. The tests therefore check
 * the state before and after that second step, which they run directly through serveUpdate or by
 * pumping messages.
 */
#include "processor/ProcessorMigrationContext.h"
#include "processor/StateTestSupport.h"

#include <gtest/gtest.h>

namespace ProcessorListenersTests
{
using namespace TessaryTest;

namespace
{
// Counts deliveries, not announcements: a JUCE ChangeBroadcaster delivers on the message loop and
// merges messages sent before the loop has run.
struct ChangeCounter final : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    int calls = 0;
};

/** Runs the processor's pending asynchronous update now, as the message loop would. */
void serveUpdate (VESKLimiterAudioProcessor& processor)
{
    // Does nothing when no update is pending. Otherwise it also cancels the posted one, so the
    // message loop does not run it a second time.
    processor.handleUpdateNowIfNeeded();
}
} // namespace

TEST (ProcessorListeners, ClassifiesPropertyEditsIntoHistoryLabels)
{
    struct Case
    {
        const char* key;
        juce::var value;
        const char* label; // nullptr: no history row
        bool marksDirty;
    };
    // Keys match by exact case. Preset tracking makes a row without marking the preset as changed,
    // since loading a preset is not an edit of it; keys without a label do neither.
    const Case cases[] = {
        { "macro_router_state", "routing", "Macro routing", true },
        { "macro_display_name_3", "Warmth", "Macro routing", true },
        { "currentPresetFilePath", "/presets/a.xml", "Preset tracking", false },
        { "selectedPresetCategory", "Rooms", "Preset tracking", false },
        { "persist_device_selection", true, "Device preference", true },
        { "force_volume_slider", true, "Device preference", true },
        { "selected_device_uuid", "uuid-2", "Device preference", true },
        { "selected_device_name", "USB DAC", "Device preference", true },
        { "cloud_sync_mode", false, "Cloud sync preference", true },
        { "aiAgentMode", 2, "AI mode", true },
        { "ui_editor_main_w", 1400, nullptr, false },
        { "Macro_Router_State", "case differs", nullptr, false },
        { "player_position_seconds", 3.5, nullptr, false },
    };

    auto processor = makeProcessor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        // The processor is shared by all cases, so a mark left by the previous one would hide a
        // missing mark here. The removal comes before the row count is taken and queues no label
        // of its own.
        processor->parameters.state.removeProperty ("currentPresetDirty", nullptr);
        const auto rowsBefore = processor->productStateHistory.size();

        // A ValueTree calls its listeners only when the value really changes, so each case has to
        // write a value the tree does not hold yet.
        processor->parameters.state.setProperty (c.key, c.value, nullptr);
        serveUpdate (*processor);

        if (c.label == nullptr)
        {
            EXPECT_EQ (processor->productStateHistory.size(), rowsBefore);
        }
        else
        {
            // Stops the test here on a wrong count, before back() is read.
            ASSERT_EQ (processor->productStateHistory.size(), rowsBefore + 1);
            EXPECT_EQ (processor->productStateHistory.back().label, c.label);
        }
        EXPECT_EQ (processor->parameters.state.hasProperty ("currentPresetDirty"), c.marksDirty);
        // Holds for both kinds of key: the update has used up the label, or none was ever set.
        EXPECT_TRUE (processor->pendingHistoryLabel.isEmpty());
    }
}

TEST (ProcessorListeners, IgnoresEditsOutsideTheMainTreeItself)
{
    auto processor = makeProcessor();

    // The crossfeed keeps a tree of its own, so even a key that counts in the main tree makes no
    // row there.
    processor->crossfeedState->state.setProperty ("aiAgentMode", 1, nullptr);
    // Changes in a child also reach the listeners of its parent tree, so the key alone is not
    // enough: the callback must compare the tree it is given with the main tree.
    processor->parameters.state.getChildWithProperty ("id", "input").setProperty ("aiAgentMode", 1, nullptr);
    setParameter (*processor, "output", 0.9f);
    processor->parameters.copyState(); // writes the value node
    serveUpdate (*processor);

    // The one row is the one a new processor starts with.
    EXPECT_EQ (processor->productStateHistory.size(), 1u);
    EXPECT_FALSE (processor->isProductStateHistoryProperty (processor->crossfeedState->state, "aiAgentMode"));
    EXPECT_TRUE (processor->isProductStateHistoryProperty (processor->parameters.state, "aiAgentMode"));
}

TEST (ProcessorListeners, TheFirstLabelOfABurstNamesTheRow)
{
    auto processor = makeProcessor();
    processor->parameters.state.setProperty ("cloud_sync_mode", false, nullptr);
    processor->parameters.state.setProperty ("aiAgentMode", 1, nullptr);

    // Two edits make one row, because both are waiting when the single update runs: the starting
    // row plus one is 2.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return processor->productStateHistory.size() == 2; }));
    EXPECT_EQ (processor->productStateHistory.back().label, "Cloud sync preference");
    EXPECT_TRUE ((bool) processor->parameters.state["currentPresetDirty"]);
    // The row's copy of the tree is taken when the update runs, not at the first edit, so it holds
    // the second edit too although the label names the first.
    EXPECT_EQ ((int) processor->productStateHistory.back().mainTree["aiAgentMode"], 1);
}

TEST (ProcessorListeners, EditsOffTheMessageThreadOrDuringARestoreMakeNoRow)
{
    auto processor = makeProcessor();

    runOnOtherThread ([&] { processor->parameters.state.setProperty ("aiAgentMode", 1, nullptr); });
    // A depth above zero means a restore is in progress, and edits made meanwhile belong to the
    // restore rather than to the user.
    processor->productStateRestoreDepth.store (1);
    processor->parameters.state.setProperty ("cloud_sync_mode", false, nullptr);
    processor->productStateRestoreDepth.store (0);
    serveUpdate (*processor);

    EXPECT_EQ (processor->productStateHistory.size(), 1u);
    EXPECT_TRUE (processor->pendingHistoryLabel.isEmpty());

    // A restore drops a label that is still waiting.
    processor->parameters.state.setProperty ("aiAgentMode", 2, nullptr);
    EXPECT_EQ (processor->pendingHistoryLabel, "AI mode");
    restoreState (*processor, saveState (*processor));
    EXPECT_TRUE (processor->pendingHistoryLabel.isEmpty());
    serveUpdate (*processor);
    // The restore starts the history afresh with a single row; the edit that was waiting gets
    // none.
    ASSERT_EQ (processor->productStateHistory.size(), 1u);
    EXPECT_EQ (processor->productStateHistory.front().label, "Loaded state");
}

TEST (ProcessorListeners, ALoadedPresetNamesItselfInTheReceipt)
{
    struct Case
    {
        const char* name;
        const char* category;
        const char* receipt; // nullptr: unchanged
    };
    // Both parts are trimmed first. A category that is empty or blank gives the word "preset" in
    // its place, and a blank name leaves the old receipt standing.
    const Case cases[] = {
        { "  Warm Room  ", " Studio ", "Loaded Studio - Warm Room" },
        { "Bright Hall", "", "Loaded preset - Bright Hall" },
        { "Night", "   ", "Loaded preset - Night" },
        { "   ", "Studio", nullptr },
    };

    auto processor = makeProcessor();
    ChangeCounter announcements;
    processor->receiptBroadcaster.addChangeListener (&announcements);
    EXPECT_TRUE (processor->getEssentialsReceipt().isEmpty());

    int expectedAnnouncements = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto before = processor->getEssentialsReceipt();
        const auto rowsBefore = processor->productStateHistory.size();
        processor->parameters.state.removeProperty ("currentPresetDirty", nullptr);

        // The category has to be stored first, because the name's edit composes the receipt from
        // the category present at that moment. The last case shows that a category alone composes
        // nothing: "Studio" is written while the name is still "Night", and the receipt stays
        // "Loaded preset - Night".
        processor->parameters.state.setProperty ("currentPresetCategory", c.category, nullptr);
        processor->parameters.state.setProperty ("currentPresetName", c.name, nullptr);

        // Checked before the update is served: the receipt is set within the property callback,
        // unlike the history row.
        EXPECT_EQ (processor->getEssentialsReceipt(), c.receipt != nullptr ? juce::String (c.receipt) : before);
        if (c.receipt != nullptr)
            ++expectedAnnouncements;

        serveUpdate (*processor);
        // Two edits share one row, and the blank name still gets its row although the receipt did
        // not change.
        ASSERT_EQ (processor->productStateHistory.size(), rowsBefore + 1);
        EXPECT_EQ (processor->productStateHistory.back().label, "Preset tracking");
        EXPECT_FALSE (processor->parameters.state.hasProperty ("currentPresetDirty"));
    }

    EXPECT_TRUE (pumpMessagesUntil ([&] { return announcements.calls >= 1; }));
    // Three receipts were set, but messages sent before the loop runs are merged, so any count
    // from 1 to 3 is right.
    EXPECT_LE (announcements.calls, expectedAnnouncements);

    // The same receipt again announces nothing.
    pumpMessages (10);
    // Taken after the pumping, so that a delivery still under way is not mistaken for a new one
    // below.
    const int calls = announcements.calls;
    processor->setEssentialsReceipt (processor->getEssentialsReceipt());
    pumpMessages (10);
    EXPECT_EQ (announcements.calls, calls);

    // The counter is declared after the processor and so is destroyed first; the broadcaster must
    // not keep a pointer to it.
    processor->receiptBroadcaster.removeChangeListener (&announcements);
}

//==============================================================================
TEST (ProcessorListeners, AppliesALatencyChangeOnceAndLater)
{
    auto processor = makeProcessor();
    prepare (*processor, 48000.0, 256);
    ASSERT_EQ (processor->getLatencySamples(), 36);

    HostRecorder host;
    processor->addListener (&host);

    // The crossfeed's bypass changes the latency that the next block computes.
    setSwitch (*processor, "cf_bypass", true);
    BlockRunner runner (*processor);
    runner.run (256);
    // The block has computed the new total, but the host hears nothing from the audio path itself.
    EXPECT_EQ (processor->totalLatencySamples.load(), 1);
    EXPECT_EQ (host.latencyChanges, 0);

    // Two more changes from another thread while the first is still waiting.
    runOnOtherThread (
        [&]
        {
            // Off and on again leaves the total at 1; no block runs in between, so the 0 of a
            // disabled crossfeed is never computed.
            setSwitch (*processor, "cf_enabled", false);
            setSwitch (*processor, "cf_enabled", true);
        });
    EXPECT_EQ (host.latencyChanges, 0);

    ASSERT_TRUE (pumpMessagesUntil ([&] { return processor->getLatencySamples() == 1; }));
    // Gives a second, superfluous notification time to arrive before the count is checked.
    pumpMessages (30);
    // Three setting changes and one block reach the host as a single change from 36 to 1.
    EXPECT_EQ (host.latencyChanges, 1);
    EXPECT_EQ (host.lastLatency, 1);
    EXPECT_EQ (processor->reportedLatencySamples.load(), 1);
    EXPECT_EQ (processor->appliedLatencySamples.load(), 1);

    processor->removeListener (&host);
}

TEST (ProcessorListeners, APropertyEditOnTheMessageThreadCarriesAWaitingLatency)
{
    auto processor = makeProcessor();
    HostRecorder host;
    processor->addListener (&host);

    // Before preparation no latency is applied.
    processor->totalLatencySamples.store (14);
    processor->parameters.state.setProperty ("ui_editor_main_w", 1, nullptr);
    EXPECT_EQ (host.latencyChanges, 0);

    prepare (*processor, 44100.0, 128);
    // Preparing reports a latency of its own, so later changes are counted from here.
    const int afterPrepare = host.latencyChanges;
    processor->totalLatencySamples.store (14);
    // The key makes no history row, yet its callback still hands over the waiting 14; the next
    // edit finds it already applied and notifies no one.
    processor->parameters.state.setProperty ("ui_editor_main_w", 2, nullptr);
    EXPECT_EQ (processor->getLatencySamples(), 14);
    processor->parameters.state.setProperty ("ui_editor_main_w", 3, nullptr);
    EXPECT_EQ (host.latencyChanges, afterPrepare + 1);

    processor->removeListener (&host);
}

TEST (ProcessorListeners, WhicheverPathServesALatencyChangeHandsItOverOnceAndLeavesNothingPending)
{
    struct Case
    {
        const char* path;
        std::function<void (VESKLimiterAudioProcessor&)> serve;
    };
    // Four ways to the same hand-over, each tried on a fresh processor. The crossfeed case may
    // write the value the parameter already has, since its callback runs all the same.
    const Case cases[] = {
        { "a property edit", [] (auto& p) { p.parameters.state.setProperty ("ui_editor_main_w", 1200, nullptr); } },
        { "a crossfeed setting", [] (auto& p) { setSwitch (p, "cf_enabled", true); } },
        { "the asynchronous update", [] (auto& p) { p.handleAsyncUpdate(); } },
        { "the message loop", [] (auto& p) { pumpMessagesUntil ([&] { return p.getLatencySamples() == 1; }); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        auto processor = makeProcessor();
        prepare (*processor, 48000.0, 256);
        HostRecorder host;
        processor->addListener (&host);

        // On the message thread this applies the last computed total, which is still 36, so the
        // host hears nothing yet. The block after it computes 1 and raises the pending flag.
        setSwitch (*processor, "cf_bypass", true);
        BlockRunner runner (*processor);
        runner.run (256);
        ASSERT_TRUE (processor->latencyUpdatePending.load());

        c.serve (*processor);
        EXPECT_EQ (processor->getLatencySamples(), 1);
        EXPECT_FALSE (processor->latencyUpdatePending.load());

        // Every other path now finds nothing to hand over.
        runner.run (256);
        pumpMessages (50);
        EXPECT_FALSE (processor->latencyUpdatePending.load());
        // One change in total: the extra block computes 1 again, equal to what was reported, and
        // so raises no new request.
        EXPECT_EQ (host.latencyChanges, 1);
        EXPECT_EQ (processor->reportedLatencySamples.load(), 1);

        processor->removeListener (&host);
    }
}

TEST (ProcessorListeners, ARestoreDoesNotLeaveALatencyUpdateStuck)
{
    auto processor = makeProcessor();
    prepare (*processor, 48000.0, 256);
    // Saved before the bypass is switched on, so restoring it brings the latency of 36 back.
    const auto blob = saveState (*processor);

    // A latency change waits for the updater when the host restores a state.
    setSwitch (*processor, "cf_bypass", true);
    BlockRunner runner (*processor);
    runner.run (256);
    // Sets the flag and posts the update by hand, so the restore is certain to meet both still
    // waiting.
    processor->latencyUpdatePending.store (true);
    processor->triggerAsyncUpdate();

    restoreState (*processor, blob);
    EXPECT_FALSE (processor->latencyUpdatePending.load());
    EXPECT_EQ (processor->getLatencySamples(), 1); // the restore reported what blocks last computed

    // The restored state has no crossfeed bypass: the next block's latency reaches the host.
    runner.run (256);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return processor->getLatencySamples() == 36; }));

    // The same from a host's thread: the update runs on the message thread.
    setSwitch (*processor, "cf_bypass", true);
    runner.run (256);
    // The state is saved and restored with the bypass on, so 1 is the right latency in the end.
    runOnOtherThread ([&] { restoreState (*processor, saveState (*processor)); });
    // Waits for the restore depth as well, since the latency alone does not show that the restore
    // has finished.
    ASSERT_TRUE (pumpMessagesUntil (
        [&] { return processor->getLatencySamples() == 1 && processor->productStateRestoreDepth.load() == 0; }));
}

//==============================================================================
TEST (ProcessorMigrationContext, ReachesThePropertiesAndChoicesOfTheMainTree)
{
    auto processor = makeProcessor();
    const auto context = ProcessorMigrationContext::create (*processor);

    EXPECT_EQ (context.productDisplayName, "Brelmont Tessary 2");
    EXPECT_TRUE (context.isDesktop);

    // The starting index. An unknown name and a parameter that is not a choice both give -1.
    EXPECT_EQ (context.getChoiceParameterIndex ("backgroundStyle"), 22);
    EXPECT_EQ (context.getChoiceParameterIndex ("no_such_parameter"), -1);
    EXPECT_EQ (context.getChoiceParameterIndex ("input"), -1);

    HostRecorder host;
    processor->addListener (&host);
    // Writing the index already selected must not notify the host; only the step to 3 does, and
    // the two unusable names after it change nothing.
    context.setChoiceParameterIndex ("backgroundStyle", 22);
    EXPECT_TRUE (host.changedParameterIndices.isEmpty());
    context.setChoiceParameterIndex ("backgroundStyle", 3);
    EXPECT_EQ (choiceIndex (*processor, "backgroundStyle"), 3);
    EXPECT_EQ (host.changedParameterIndices.size(), 1);
    context.setChoiceParameterIndex ("input", 3);
    context.setChoiceParameterIndex ("no_such_parameter", 3);
    EXPECT_EQ (host.changedParameterIndices.size(), 1);
    processor->removeListener (&host);

    EXPECT_TRUE (context.getStateProperty ("no_such_property").isVoid());
    context.setStateProperty ("migration_marker", "set");
    EXPECT_EQ (context.getStateProperty ("migration_marker").toString(), "set");

    // Synced this session only once a success at or after the processor's creation is stored.
    EXPECT_FALSE (context.hasSyncedThisSession());
    // A success at exactly the creation time counts as this session, one millisecond earlier does
    // not.
    context.setStateProperty ("profile_sync_last_success_ms", (juce::int64) processor->creationTimeMs);
    EXPECT_TRUE (context.hasSyncedThisSession());
    context.setStateProperty ("profile_sync_last_success_ms", (juce::int64) processor->creationTimeMs - 1);
    EXPECT_FALSE (context.hasSyncedThisSession());
}

TEST (ProcessorMigrationContext, AnAccountSyncFailsLaterOnTheMessageThread)
{
    auto processor = makeProcessor();
    const auto context = ProcessorMigrationContext::create (*processor);

    int calls = 0;
    // Starts as true so that the false expected below can only come from the callback.
    bool outcome = true;
    context.syncWithAccount (
        [&] (bool succeeded)
        {
            ++calls;
            outcome = succeeded;
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        });
    // Still 0 after the call returns: the answer is posted, never given from inside the call.
    EXPECT_EQ (calls, 0);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return calls == 1; }));
    EXPECT_FALSE (outcome);

    // An empty callback must be accepted, and neither it nor the three calls after it may run the
    // first callback again.
    context.syncWithAccount ({});
    context.syncWithAccountInBackground();
    context.applyExternalChange();
    context.notifyStateChanged();
    pumpMessages (10);
    EXPECT_EQ (calls, 1);
}
} // namespace ProcessorListenersTests
