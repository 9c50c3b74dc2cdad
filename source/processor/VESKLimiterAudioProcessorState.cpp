#include "processor/VESKLimiterAudioProcessor.h"

#include "processor/RevisionMigrations.h"
#include "processor/StateBlob.h"
#include "migrations/MigrationSetup.h"

namespace
{
constexpr const char* PARAM_ID_PROPERTY = "id";
constexpr const char* PARAM_VALUE_PROPERTY = "value";

// A blob's entry that was no number is no value: its parameter keeps the one it has. The parameter
// tree would give an entry without a value the default, so the entry gets the current value.
void keepCurrentValues (juce::ValueTree& tree, const juce::StringArray& ids, juce::AudioProcessorValueTreeState& live)
{
    for (auto child : tree)
    {
        const auto id = child.getProperty (PARAM_ID_PROPERTY).toString();

        if (ids.contains (id) && ! child.hasProperty (PARAM_VALUE_PROPERTY))
            if (const auto* current = live.getRawParameterValue (id))
                child.setProperty (PARAM_VALUE_PROPERTY, current->load(), nullptr);
    }
}
} // namespace

// The saved state: writing the blob, and restoring one on whatever thread the host uses, then
// bringing the snapshot, the crossfeed stage, the listeners and the history in line with it.

void VESKLimiterAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto xml = StateBlob::createStateXml (
        parameters.copyState(), crossfeedState != nullptr ? crossfeedState->copyState() : juce::ValueTree());
    StateBlob::write (*xml, destData);
}

void VESKLimiterAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    productStateRestoreDepth.fetch_add (1);

    // History and slots belong to the message thread. A host restoring elsewhere replaces the
    // trees here and leaves the history and slot steps to a posted call.
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread()
                                 || juce::MessageManager::getInstanceWithoutCreating() == nullptr;

    if (onMessageThread)
        pendingHistoryLabel.clear();

    // A cancelled run may have been the one that was to apply a waiting latency; the flag must not
    // stay set, or later changes would never trigger another run. The restore reports the latency
    // again below.
    cancelPendingUpdate();
    latencyUpdatePending.store (false);

    restoreTreesFromBlob (data, sizeInBytes);
    RevisionMigrations::apply (parameters);

    juce::MessageManager::callAsync (
        [this, alive = aliveFlag]
        {
            if (alive->load (std::memory_order_acquire))
                Migration::refreshAndRunAutomatic (migrationRegistry);
        });

    refreshSnapshotFromParameters();
    resyncCrossfeedProcessor();

    if (onMessageThread)
    {
        finishStateRestore();
        applyLatencyIfChanged();
        productStateRestoreDepth.fetch_sub (1);
        return;
    }

    juce::MessageManager::callAsync (
        [this, alive = aliveFlag]
        {
            if (! alive->load (std::memory_order_acquire))
                return;

            pendingHistoryLabel.clear();
            finishStateRestore();
            productStateRestoreDepth.fetch_sub (1);
        });

    latencyUpdatePending.store (true);
    triggerAsyncUpdate();
}

void VESKLimiterAudioProcessor::restoreTreesFromBlob (const void* data, int sizeInBytes)
{
    auto contents = StateBlob::read (data, sizeInBytes);

    if (contents.mainTree.isValid())
    {
        keepCurrentValues (contents.mainTree, contents.unreadableMainIds, parameters);
        parameters.replaceState (contents.mainTree);
    }

    if (contents.crossfeedTree.isValid() && crossfeedState != nullptr)
    {
        keepCurrentValues (contents.crossfeedTree, contents.unreadableCrossfeedIds, *crossfeedState);
        crossfeedState->replaceState (contents.crossfeedTree);
    }

    lastStateRestoreFailed.store (contents.error.isNotEmpty());
    lastStateRestoreUnreadableCount.store (contents.getNumUnreadable());
}

void VESKLimiterAudioProcessor::finishStateRestore()
{
    // The replaced trees are new objects: the property listeners must follow them.
    unregisterProductStatePropertyListeners();
    registerProductStatePropertyListeners();

    getProductStateHistory().restart (captureProductStateRow ("Loaded state"));
    ensureActiveProductStateSlot ("Loaded state");
    notifyProductStateActionStateChanged();
}

void VESKLimiterAudioProcessor::refreshSnapshotFromParameters()
{
    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameterUpdateManager.updateParameter (ranged->getParameterID(),
                                                    ranged->convertFrom0to1 (ranged->getValue()));
}

void VESKLimiterAudioProcessor::resyncCrossfeedProcessor()
{
    if (crossfeedProcessor == nullptr)
        return;

    // The main layout may lack macro_enabled; the lookup is null-checked and a missing switch is off.
    crossfeedProcessor->syncMacroModifiersEnabled (&parameters);

    if (crossfeedState != nullptr && crossfeedParameterManager != nullptr)
    {
        crossfeedParameterManager->initializeFromVTS (*crossfeedState);
        crossfeedProcessor->resyncFromManager();
    }
}
