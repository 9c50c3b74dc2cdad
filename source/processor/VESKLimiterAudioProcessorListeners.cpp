#include "processor/VESKLimiterAudioProcessor.h"

#include "processor/PropertyHistoryLabels.h"

#include <utility>

// The listeners that turn outside changes into history: the end of a parameter gesture, edits of
// the classified application properties, and the asynchronous update that commits their row.

namespace
{
// History rows named after a parameter take at most this much of its name.
constexpr int MAX_HISTORY_LABEL_CHARACTERS = 64;

// The handles of the listened state trees; the convolution and post-DSP EQ handles stay unused.
constexpr size_t MAIN_TREE_HANDLE = 0;
constexpr size_t CROSSFEED_TREE_HANDLE = 2;
} // namespace

void VESKLimiterAudioProcessor::handleAsyncUpdate()
{
    if (latencyUpdatePending.load())
        applyLatencyIfChanged();

    const auto label = std::exchange (pendingHistoryLabel, juce::String());
    if (label.isEmpty() || productStateRestoreDepth.load() >= 1)
        return;

    // Loading a preset writes its own dirty flag; every other classified edit modifies the preset.
    if (label != PropertyHistoryLabels::PRESET_TRACKING)
        parameters.state.setProperty ("currentPresetDirty", true, nullptr);

    commitProductStateHistoryRow (label);
}

void VESKLimiterAudioProcessor::parameterValueChanged (int, float) {}

void VESKLimiterAudioProcessor::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (gestureIsStarting || productStateRestoreDepth.load() > 0 || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    juce::String label ("Parameter edit");
    const auto& all = getParameters();
    if (juce::isPositiveAndBelow (parameterIndex, all.size()) && all[parameterIndex] != nullptr)
        label = all[parameterIndex]->getName (MAX_HISTORY_LABEL_CHARACTERS);

    // JUCE calls this under the parameter's listener lock. Capturing the row takes the parameter
    // tree's lock, which a restore on a host's thread holds while it notifies the parameters'
    // listeners: taken here, the two threads could wait on each other for good. The row is made
    // as soon as the callback has returned.
    juce::MessageManager::callAsync (
        [this, alive = aliveFlag, label]
        {
            if (! alive->load (std::memory_order_acquire) || productStateRestoreDepth.load() > 0)
                return;

            parameters.state.setProperty ("currentPresetDirty", true, nullptr);
            commitProductStateHistoryRow (label);
        });
}

void VESKLimiterAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Any change on the message thread, the parameters' value nodes included, lets a changed
    // latency reach the host.
    applyLatencyIfChanged();

    if (productStateRestoreDepth.load() >= 1 || ! juce::MessageManager::existsAndIsCurrentThread()
        || ! isProductStateHistoryProperty (tree, property))
        return;

    const auto key = property.toString();

    if (key == "currentPresetName")
    {
        const auto receipt = PropertyHistoryLabels::receiptFor (tree.getProperty (property).toString(),
                                                                tree.getProperty ("currentPresetCategory").toString());
        if (receipt.isNotEmpty())
            setEssentialsReceipt (receipt);
    }

    // The first label of a burst of edits names the row.
    if (pendingHistoryLabel.isEmpty())
        pendingHistoryLabel = PropertyHistoryLabels::labelFor (key);

    triggerAsyncUpdate();
}

bool VESKLimiterAudioProcessor::isProductStateHistoryProperty (const juce::ValueTree& tree,
                                                               const juce::Identifier& property) const
{
    return listenedStateTrees[MAIN_TREE_HANDLE].isValid() && tree == listenedStateTrees[MAIN_TREE_HANDLE]
           && PropertyHistoryLabels::isHistoryKey (property.toString());
}

void VESKLimiterAudioProcessor::setEssentialsReceipt (const juce::String& receipt)
{
    {
        const std::lock_guard<std::mutex> lock (essentialsReceiptMutex);
        if (receipt == essentialsReceipt)
            return;
        essentialsReceipt = receipt;
    }

    receiptBroadcaster.sendChangeMessage();
}

juce::String VESKLimiterAudioProcessor::getEssentialsReceipt() const
{
    const std::lock_guard<std::mutex> lock (essentialsReceiptMutex);
    return essentialsReceipt;
}

void VESKLimiterAudioProcessor::registerProductStatePropertyListeners()
{
    if (productStatePropertyListenersRegistered)
        return;

    listenedStateTrees[MAIN_TREE_HANDLE] = parameters.state;
    if (listenedStateTrees[MAIN_TREE_HANDLE].isValid())
        listenedStateTrees[MAIN_TREE_HANDLE].addListener (this);

    if (crossfeedState != nullptr)
    {
        listenedStateTrees[CROSSFEED_TREE_HANDLE] = crossfeedState->state;
        listenedStateTrees[CROSSFEED_TREE_HANDLE].addListener (this);
    }

    productStatePropertyListenersRegistered = true;
}

void VESKLimiterAudioProcessor::unregisterProductStatePropertyListeners()
{
    if (! productStatePropertyListenersRegistered)
        return;

    for (auto handle : { MAIN_TREE_HANDLE, CROSSFEED_TREE_HANDLE })
        if (listenedStateTrees[handle].isValid())
            listenedStateTrees[handle].removeListener (this);

    for (auto& tree : listenedStateTrees)
        tree = juce::ValueTree();

    productStatePropertyListenersRegistered = false;
}

void VESKLimiterAudioProcessor::setGestureListenersAttached (bool attached)
{
    if (gestureListenersAttached == attached)
        return;

    for (auto* parameter : getParameters())
    {
        if (parameter == nullptr)
            continue;

        if (attached)
            parameter->addListener (this);
        else
            parameter->removeListener (this);
    }

    gestureListenersAttached = attached;
}
