#include "processor/VESKLimiterAudioProcessor.h"

#include "processor/RevisionMigrations.h"
#include "processor/StateBlob.h"
#include "migrations/MigrationSetup.h"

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
    const auto contents = StateBlob::read (data, sizeInBytes);

    if (contents.mainTree.isValid())
        parameters.replaceState (contents.mainTree);

    if (contents.crossfeedTree.isValid() && crossfeedState != nullptr)
        crossfeedState->replaceState (contents.crossfeedTree);

    lastStateRestoreFailed.store (contents.error.isNotEmpty());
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
