#pragma once

#include <juce_core/juce_core.h>

class VESKLimiterAudioProcessor;

/** What the top bar's slot, copy, paste, undo and redo buttons do to the processor's product
    state. Message thread; each notifies the processor's action-state listeners. */
class ProductStateActions
{
public:
    /** A slot button outside paste mode: an empty slot receives the live state, a filled one is
        applied; the slot becomes active once it holds a state. Returns false for an index that names no slot. */
    static bool selectSlot (VESKLimiterAudioProcessor& processor, int slotIndex);

    /** The copy button outside paste mode: the live state goes to the internal and to the system
        clipboard. Returns true when the internal clipboard is filled, which turns paste mode on. */
    static bool copy (VESKLimiterAudioProcessor& processor);

    /** A slot button in paste mode: the internal clipboard goes into the slot, is applied and the
        slot becomes active. Returns false (and changes nothing) when the clipboard is empty or the
        index names no slot. */
    static bool pasteIntoSlot (VESKLimiterAudioProcessor& processor, int slotIndex);

    /** Steps one history row back and applies it; returns false when there is none. */
    static bool undo (VESKLimiterAudioProcessor& processor);

    /** Steps one history row forward and applies it; returns false when there is none. */
    static bool redo (VESKLimiterAudioProcessor& processor);

    /** Label of the rows that the slot buttons capture. */
    static constexpr const char* SLOT_LABEL = "Top bar slot";

    /** Label of the rows that the copy button captures. */
    static constexpr const char* COPY_LABEL = "Top bar copy";

private:
    static bool stepHistory (VESKLimiterAudioProcessor& processor, bool forward);

    ProductStateActions() = delete;
};
