#include "processor/VESKLimiterAudioProcessor.h"

#include "processor/RevisionMigrations.h"
#include "processor/StateBlob.h"
#include "migrations/MigrationSetup.h"

#include <set>

namespace
{
constexpr const char* ENTRY_TYPE = "PARAM";
constexpr const char* ENTRY_ID_PROPERTY = "id";
constexpr const char* ENTRY_VALUE_PROPERTY = "value";

// The parameter tree gives every parameter without an entry, or with an entry without a value, its
// default. A parameter the blob has no entry for keeps its value, and so does one whose entry held
// no number: both get an entry with the current value. (An entry without a value means the default.)
void keepCurrentValues (juce::ValueTree& tree, const juce::StringArray& unreadableIds,
                        juce::AudioProcessorValueTreeState& live)
{
    const juce::Identifier paramType (ENTRY_TYPE);
    std::set<juce::String> present;

    for (auto child : tree)
    {
        if (! child.hasType (paramType))
            continue;

        const auto id = child.getProperty (ENTRY_ID_PROPERTY).toString();
        present.insert (id);

        if (unreadableIds.contains (id) && ! child.hasProperty (ENTRY_VALUE_PROPERTY))
            if (const auto* current = live.getRawParameterValue (id))
                child.setProperty (ENTRY_VALUE_PROPERTY, current->load(), nullptr);
    }

    for (auto* parameter : live.processor.getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr || live.getParameter (ranged->getParameterID()) != ranged
            || present.count (ranged->getParameterID()) > 0)
            continue;

        juce::ValueTree entry (paramType);
        entry.setProperty (ENTRY_ID_PROPERTY, ranged->getParameterID(), nullptr);
        entry.setProperty (ENTRY_VALUE_PROPERTY, live.getRawParameterValue (ranged->getParameterID())->load(), nullptr);
        tree.appendChild (entry, nullptr);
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
