/*
 * Captures the live parameter trees as rows and puts stored rows back. A commit captures one row,
 * offers it to the undo history, stores it in the active slot and then tells the action-state
 * listeners. Applying a row runs the other way: the trees are replaced, then the property
 * listeners, the parameter snapshot and the crossfeed stage are brought in line with them.
 * productStateRestoreDepth stays raised meanwhile, which keeps these changes out of the history.
 */
#include "processor/VESKLimiterAudioProcessor.h"

#include "processor/ProcessorMigrationContext.h"
#include "processor/SystemTextClipboard.h"

#include <utility>

// The product state: the undo history, the four slots and the clipboards.

void VESKLimiterAudioProcessor::startProductState()
{
    // The history gets its starting row before the listeners are attached, so the first edit they
    // report already has a state to go back to.
    getProductStateHistory().restart (captureProductStateRow ("Initial"));
    ensureActiveProductStateSlot ("Initial");
    setGestureListenersAttached (true);
    registerProductStatePropertyListeners();
}

ProductState::History VESKLimiterAudioProcessor::getProductStateHistory() noexcept
{
    return { productStateHistory, productStateHistoryCursor, productStateHistoryLimit };
}

ProductState::Row VESKLimiterAudioProcessor::captureProductStateRow (const juce::String& label)
{
    ProductState::Row row;
    row.mainTree = parameters.copyState();
    row.label = label;
    row.timestampMillis = juce::Time::currentTimeMillis();

    // Without a crossfeed state the row's crossfeedTree stays invalid, and applyProductStateRow
    // then leaves that part alone.
    if (crossfeedState != nullptr)
        row.crossfeedTree = crossfeedState->copyState();

    return row;
}

void VESKLimiterAudioProcessor::commitProductStateHistoryRow (const juce::String& label)
{
    // Must come before the slot write below, because applyProductStateRow leaves the active index
    // at -1.
    ensureActiveProductStateSlot (label);

    const auto row = captureProductStateRow (label);

    if (row.isFilled() && productStateRestoreDepth.load() <= 0)
        getProductStateHistory().commit (row);

    // The active slot follows the live state, also during a restore and for an unchanged state.
    if (ProductState::isSlotIndex (activeProductStateSlot) && row.isFilled())
        productStateSlots[(size_t) activeProductStateSlot] = row;

    notifyProductStateActionStateChanged();
}

void VESKLimiterAudioProcessor::ensureActiveProductStateSlot (const juce::String& label)
{
    ProductState::ensureActiveSlot (productStateSlots, activeProductStateSlot,
                                    [&] { return captureProductStateRow (label); });
}

void VESKLimiterAudioProcessor::applyProductStateRow (const ProductState::Row& row)
{
    if (! row.isFilled())
        return;

    activeProductStateSlot = -1;
    // Raised before the first tree changes, since the property and gesture listeners return early
    // while it is above zero. Being a counter, it also allows for nested restores.
    productStateRestoreDepth.fetch_add (1);

    // Recorded now because the next step replaces the tree these values are read from.
    const auto preserved = ProductStatePreserved::record (parameters.state);

    // Deep copies, so that later edits of the live state never reach the stored row.
    parameters.replaceState (row.mainTree.createCopy());
    // A ValueTree is a shared handle, so writing through this local copy changes the live state
    // itself.
    auto live = parameters.state;
    ProductStatePreserved::restore (live, preserved);

    if (crossfeedState != nullptr && row.crossfeedTree.isValid())
        crossfeedState->replaceState (row.crossfeedTree.createCopy());

    // Registering does nothing while the listeners count as registered, so they must be
    // unregistered first.
    unregisterProductStatePropertyListeners();
    registerProductStatePropertyListeners();
    refreshSnapshotFromParameters();
    resyncCrossfeedProcessor();

    productStateRestoreDepth.fetch_sub (1);
}

bool VESKLimiterAudioProcessor::copyLiveProductStateToInternalClipboard (const juce::String& label)
{
    productStateClipboardRow = captureProductStateRow (label);
    return productStateClipboardRow.isFilled();
}

void VESKLimiterAudioProcessor::copyLiveProductStateToSystemClipboard (const juce::String& label)
{
    const auto row = captureProductStateRow (label);
    if (! row.isFilled())
        return;

    // Created at the first copy unless setTextClipboard supplied one. Setting a null clipboard
    // therefore brings the system one back at the next copy.
    if (textClipboard == nullptr)
        textClipboard = std::make_unique<SystemTextClipboard>();

    textClipboard->copyText (ProductState::rowToClipboardText (row, ProcessorMigrationContext::PRODUCT_DISPLAY_NAME));
}

void VESKLimiterAudioProcessor::setTextClipboard (std::unique_ptr<TextClipboard> clipboard)
{
    textClipboard = std::move (clipboard);
}

void VESKLimiterAudioProcessor::notifyProductStateActionStateChanged()
{
    // GCC takes JUCE's iterator, which the list links to while it calls, for a dangling pointer.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdangling-pointer")
    productStateActionListeners.call ([] (ProductState::ActionStateListener& listener)
                                      { listener.productStateActionStateChanged(); });
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}
