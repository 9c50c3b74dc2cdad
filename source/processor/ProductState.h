#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

/** The product state: everything the user has set, kept as rows for the state slots A to D, the
    undo history and the clipboard. */
namespace ProductState
{
/** One captured product state. Its trees are private copies: capturing copies the live trees and
    applying installs a further copy, so rows never change once stored. */
struct Row
{
    juce::ValueTree mainTree;         ///< the main parameter tree ("Parameters")
    juce::ValueTree convolutionTree;  ///< never filled by this program
    juce::ValueTree crossfeedTree;    ///< the crossfeed tree ("CrossfeedVTS"), invalid without one
    juce::ValueTree postDspEqTree;    ///< never filled by this program
    juce::String macroRouterBlob;     ///< always empty in this program
    juce::String label;               ///< what made the row ("Initial", "Loaded state", a parameter name, ...)
    std::int64_t timestampMillis = 0; ///< capture time, milliseconds since 1970

    /** A row is filled when its main tree is valid. */
    bool isFilled() const noexcept { return mainTree.isValid(); }
};

/** The XML text of a tree in JUCE's default text form, or an empty string for an invalid tree. */
juce::String valueTreeToComparableString (const juce::ValueTree& tree);

/** Two rows hold the same state when their four trees give the same text and their macro routing
    is the same; label and time are not compared. */
bool holdSameState (const Row& a, const Row& b);

/** The clipboard tree "VESKProductStateClipboard" of a row. */
juce::ValueTree rowToClipboardValueTree (const Row& row, const juce::String& productName);

/** The system-clipboard text of a row: the clipboard tree's XML in JUCE's default text form. */
juce::String rowToClipboardText (const Row& row, const juce::String& productName);

/** The undo history, as a view on the rows, cursor and limit that its owner keeps. The cursor is
    the index of the current row, -1 while the history is empty. */
struct History
{
    std::deque<Row>& rows;
    std::int32_t& cursor;
    std::int32_t limit;

    /** Records a filled row as the newest: nothing changes when the row at the cursor already
        holds the same state; otherwise the redo tail is dropped, the row appended, the oldest rows
        dropped beyond the limit and the cursor put on the new row. Returns true when a row was
        added. */
    bool commit (const Row& row);

    /** Empties the history and, when the row is filled, makes it the only row. */
    void restart (const Row& row);

    /** True when there is an older row to go back to. */
    bool canUndo() const noexcept;

    /** True when there is a newer row to go forward to. */
    bool canRedo() const noexcept;

    /** Moves the cursor one row back (when canUndo) and returns the row there, else nullptr. */
    const Row* undo() noexcept;

    /** Moves the cursor one row forward (when canRedo) and returns the row there, else nullptr. */
    const Row* redo() noexcept;
};

/** Number of state slots (A to D). */
inline constexpr int NUM_SLOTS = 4;

/** The state slots A to D. */
using Slots = std::array<Row, NUM_SLOTS>;

/** True when the index names a slot. */
inline bool isSlotIndex (std::int32_t index) noexcept
{
    return (std::uint32_t) index < (std::uint32_t) NUM_SLOTS;
}

/** Makes sure an active slot exists and is filled: an invalid active index becomes the first
    filled slot (or A when none is), and an empty active slot receives a capture. */
void ensureActiveSlot (Slots& slots, std::int32_t& activeSlot, const std::function<Row()>& capture);

/** Told whenever the product-state history, the slots or the clipboard changed, on whatever
    thread the change happened: an implementation re-posts itself to the message thread. */
class ActionStateListener
{
public:
    virtual ~ActionStateListener() = default;

    /** The history, the slots or the clipboard changed. */
    virtual void productStateActionStateChanged() = 0;
};
} // namespace ProductState

/** The main-tree properties that applying a row leaves at their live values: where the player
    stands and how the editor is laid out belong to the session, not to a stored state. */
namespace ProductStatePreserved
{
/** A preserved property while a row is applied. */
struct PreservedMainProperty
{
    juce::Identifier name;
    juce::var value;
    bool present = false;
};

inline constexpr int NUM_MAIN_PROPERTIES = 14;

/** The preserved keys, in the order they are recorded and put back. */
inline const std::array<const char*, NUM_MAIN_PROPERTIES> kMainProperties { "player_playlist_index",
                                                                            "player_position_seconds",
                                                                            "player_selected_index",
                                                                            "player_panel_collapsed",
                                                                            "player_panel_nav_width",
                                                                            "player_panel_main_view",
                                                                            "player_panel_nav_playlist_index",
                                                                            "player_expanded",
                                                                            "cf_simple_pin",
                                                                            "graph_layout_full",
                                                                            "graph_layout_split",
                                                                            "ui_editor_right_column_width",
                                                                            "ui_editor_nav_collapsed_essentials",
                                                                            "ui_editor_nav_collapsed_advanced" };

/** Records each preserved property of the tree. */
std::array<PreservedMainProperty, NUM_MAIN_PROPERTIES> record (const juce::ValueTree& tree);

/** Puts the recorded values back into the tree (no undo) and removes the recorded-absent ones. */
void restore (juce::ValueTree& tree, const std::array<PreservedMainProperty, NUM_MAIN_PROPERTIES>& recorded);
} // namespace ProductStatePreserved
