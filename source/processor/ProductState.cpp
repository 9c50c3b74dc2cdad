/*
 * Compares, serialises and steps through captured product states. A history commit first compares
 * the new row with the one at the cursor, and undo and redo then move that cursor over the same
 * rows. Equality and clipboard text both rest on the XML form of the trees, while the record and
 * restore pair carries session properties across a change of the main tree.
 */
#include "processor/ProductState.h"

namespace
{
constexpr int CLIPBOARD_FORMAT_VERSION = 1;

void appendSection (juce::ValueTree& root, const char* name, const juce::ValueTree& tree)
{
    // The section is added even for an invalid tree, so the clipboard tree has all four sections.
    // The copy is needed because a tree node can have only one parent, and the row must keep its
    // own.
    juce::ValueTree section (name);
    if (tree.isValid())
        section.appendChild (tree.createCopy(), nullptr);
    root.appendChild (section, nullptr);
}
} // namespace

namespace ProductState
{
juce::String valueTreeToComparableString (const juce::ValueTree& tree)
{
    // Two invalid trees both give the empty string and so compare as equal in holdSameState.
    if (! tree.isValid())
        return {};

    if (const auto xml = tree.createXml())
        return xml->toString();

    return {};
}

bool holdSameState (const Row& a, const Row& b)
{
    // Field order, stopping at the first difference: the main trees differ most often.
    return valueTreeToComparableString (a.mainTree) == valueTreeToComparableString (b.mainTree)
           && valueTreeToComparableString (a.convolutionTree) == valueTreeToComparableString (b.convolutionTree)
           && valueTreeToComparableString (a.crossfeedTree) == valueTreeToComparableString (b.crossfeedTree)
           && valueTreeToComparableString (a.postDspEqTree) == valueTreeToComparableString (b.postDspEqTree)
           && a.macroRouterBlob == b.macroRouterBlob;
}

juce::ValueTree rowToClipboardValueTree (const Row& row, const juce::String& productName)
{
    juce::ValueTree root ("VESKProductStateClipboard");
    root.setProperty ("formatVersion", CLIPBOARD_FORMAT_VERSION, nullptr);
    root.setProperty ("productName", productName, nullptr);
    root.setProperty ("label", row.label, nullptr);
    // The cast selects var's 64-bit constructor; where std::int64_t is a long, the conversion
    // would otherwise be ambiguous.
    root.setProperty ("timestampMillis", (juce::int64) row.timestampMillis, nullptr);
    root.setProperty ("macroRouterBlob", row.macroRouterBlob, nullptr);

    appendSection (root, "MainState", row.mainTree);
    appendSection (root, "ConvolutionState", row.convolutionTree);
    appendSection (root, "CrossfeedState", row.crossfeedTree);
    appendSection (root, "PostDSPEQState", row.postDspEqTree);
    return root;
}

juce::String rowToClipboardText (const Row& row, const juce::String& productName)
{
    if (const auto xml = rowToClipboardValueTree (row, productName).createXml())
        return xml->toString();

    return {};
}

//==============================================================================
bool History::commit (const Row& row)
{
    if (! row.isFilled())
        return false;

    const auto size = (std::int32_t) rows.size();
    if (cursor >= 0 && cursor < size && holdSameState (rows[(size_t) cursor], row))
        return false;

    // With five rows and the cursor at 2, this drops rows 4 and 3; the new row then becomes index
    // 3. A cursor of -1 drops them all.
    while ((std::int32_t) rows.size() - 1 > cursor && ! rows.empty())
        rows.pop_back();

    rows.push_back (row);

    while ((std::int32_t) rows.size() > limit && ! rows.empty())
        rows.pop_front();

    // Set only after both trims, because dropping rows from the front shifts the indices of those
    // that remain.
    cursor = (std::int32_t) rows.size() - 1;
    return true;
}

void History::restart (const Row& row)
{
    // The row passed in must not be an element of this deque, since clearing destroys the elements
    // before the row is read.
    rows.clear();
    cursor = -1;

    if (row.isFilled())
    {
        rows.push_back (row);
        cursor = 0;
    }
}

bool History::canUndo() const noexcept
{
    return cursor > 0 && cursor < (std::int32_t) rows.size();
}

bool History::canRedo() const noexcept
{
    return cursor >= 0 && cursor + 1 < (std::int32_t) rows.size();
}

const Row* History::undo() noexcept
{
    if (! canUndo())
        return nullptr;

    --cursor;
    // Points into the deque, so it holds only until the rows are next changed; copy the row before
    // doing anything that may commit or restart.
    return &rows[(size_t) cursor];
}

const Row* History::redo() noexcept
{
    if (! canRedo())
        return nullptr;

    ++cursor;
    return &rows[(size_t) cursor];
}

//==============================================================================
void ensureActiveSlot (Slots& slots, std::int32_t& activeSlot, const std::function<Row()>& capture)
{
    // An index of -1 with only slot 2 filled becomes 2, and no capture is made. With no slot
    // filled it becomes 0, and the capture below fills that slot unless it comes back empty.
    if (! isSlotIndex (activeSlot))
    {
        activeSlot = 0;
        for (int i = 0; i < NUM_SLOTS; ++i)
        {
            if (slots[(size_t) i].isFilled())
            {
                activeSlot = i;
                break;
            }
        }
    }

    auto& slot = slots[(size_t) activeSlot];
    if (! slot.isFilled())
        slot = capture();
}
} // namespace ProductState

namespace ProductStatePreserved
{
std::array<PreservedMainProperty, NUM_MAIN_PROPERTIES> record (const juce::ValueTree& tree)
{
    std::array<PreservedMainProperty, NUM_MAIN_PROPERTIES> recorded;

    for (size_t i = 0; i < recorded.size(); ++i)
    {
        auto& entry = recorded[i];
        entry.name = kMainProperties[i];
        // Presence is kept apart from the value so that restore can tell an absent property from
        // one that holds an empty value.
        entry.present = tree.hasProperty (entry.name);
        if (entry.present)
            entry.value = tree.getProperty (entry.name);
    }

    return recorded;
}

void restore (juce::ValueTree& tree, const std::array<PreservedMainProperty, NUM_MAIN_PROPERTIES>& recorded)
{
    for (const auto& entry : recorded)
    {
        // Removing the recorded-absent ones keeps a property that arrived with the applied tree
        // from entering the session.
        if (entry.present)
            tree.setProperty (entry.name, entry.value, nullptr);
        else
            tree.removeProperty (entry.name, nullptr);
    }
}
} // namespace ProductStatePreserved
