/*
 * Carries out the top bar's state actions on the processor's slots, clipboard row and active slot
 * index, leaving capture and application to the processor. Listeners are notified last, once slots
 * and index are settled; a call refused by its opening check changes nothing and notifies nobody.
 * Undo and redo share one path that also updates the active slot.
 */
#include "processor/ProductStateActions.h"

#include "processor/VESKLimiterAudioProcessor.h"

bool ProductStateActions::selectSlot (VESKLimiterAudioProcessor& processor, int slotIndex)
{
    if (! ProductState::isSlotIndex (slotIndex))
        return false;

    auto& slot = processor.productStateSlots[(size_t) slotIndex];
    if (slot.isFilled())
        processor.applyProductStateRow (slot);
    else
        slot = processor.captureProductStateRow (SLOT_LABEL);

    // A capture that came back empty leaves the slot empty and the active slot as it was.
    if (slot.isFilled())
        processor.activeProductStateSlot = slotIndex;

    processor.notifyProductStateActionStateChanged();
    return true;
}

bool ProductStateActions::copy (VESKLimiterAudioProcessor& processor)
{
    // Only the internal copy decides the result; the outcome of the system clipboard write is not
    // reflected in it.
    const bool filled = processor.copyLiveProductStateToInternalClipboard (COPY_LABEL);
    processor.copyLiveProductStateToSystemClipboard (COPY_LABEL);
    processor.notifyProductStateActionStateChanged();
    return filled;
}

bool ProductStateActions::pasteIntoSlot (VESKLimiterAudioProcessor& processor, int slotIndex)
{
    if (! ProductState::isSlotIndex (slotIndex) || ! processor.productStateClipboardRow.isFilled())
        return false;

    auto& slot = processor.productStateSlots[(size_t) slotIndex];
    // Copying a row shares its reference-counted trees with the clipboard row, so this relies on
    // stored trees not being edited in place.
    slot = processor.productStateClipboardRow;
    processor.applyProductStateRow (slot);
    processor.activeProductStateSlot = slotIndex;
    processor.notifyProductStateActionStateChanged();
    return true;
}

bool ProductStateActions::undo (VESKLimiterAudioProcessor& processor)
{
    return stepHistory (processor, false);
}

bool ProductStateActions::redo (VESKLimiterAudioProcessor& processor)
{
    return stepHistory (processor, true);
}

bool ProductStateActions::stepHistory (VESKLimiterAudioProcessor& processor, bool forward)
{
    // The history is a view, so stepping it moves the processor's own cursor.
    auto history = processor.getProductStateHistory();
    const auto* row = forward ? history.redo() : history.undo();
    if (row == nullptr)
        return false;

    // The row is copied: applying it must not depend on the history staying as it is.
    const auto applied = *row;
    // Remembered before applying, so that an undo or redo leaves the user on the same slot.
    const auto previousSlot = processor.activeProductStateSlot;

    processor.applyProductStateRow (applied);

    if (ProductState::isSlotIndex (previousSlot))
    {
        processor.activeProductStateSlot = previousSlot;

        // A fresh capture, not the history row, goes into the slot, so it matches what is live
        // after applying, including properties that keep their live values. An empty capture
        // leaves the slot's old row.
        if (auto restored = processor.captureProductStateRow (applied.label); restored.isFilled())
            processor.productStateSlots[(size_t) previousSlot] = std::move (restored);
    }

    processor.notifyProductStateActionStateChanged();
    return true;
}
