#pragma once

#include "ui/graphs/GraphLayoutState.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>

namespace GraphLayout
{
/**
    Keeps graph layouts in two places: per instance, as properties of the parameter tree's state
    (saved with the processor), and per user, in "graph_layout.settings" in the product's "state"
    folder, shared by every instance and by the standalone application.

    The user file is reopened on every call, so each call sees what other instances wrote last.
    It is read through SettingsFile, within XmlGuard's depth and size limits, and a file that
    cannot be read is moved aside (as "<name>.unreadable") by the next write instead of being
    replaced. Writes hold an inter-process lock across the whole read-modify-write and replace the
    file whole, so two processes editing different keys at the same moment both keep their edit,
    and a write the disk cannot take leaves the old file as it was. Message thread only.
*/
class Store
{
public:
    /** What a new instance's panels start with. */
    enum class NewInstanceLayout : int
    {
        lastUsed = 0,
        empty = 1
    };

    /** State-tree and user-file key of the full-width panel's layout. */
    static constexpr const char* FULL_KEY = "graph_layout_full";
    /** State-tree and user-file key of the split panel's layout. */
    static constexpr const char* SPLIT_KEY = "graph_layout_split";
    /** User-file key of the new-instance choice. */
    static constexpr const char* NEW_INSTANCE_KEY = "new_instance_layout";

    /** The user file: <product folder>/state/graph_layout.settings. Creates the state folder when
        it is missing. */
    static juce::File getSettingsFile();

    /** The property-file options that describe the user file (XML, case-sensitive keys, 3 s save
        delay), for code that opens it as a juce::PropertiesFile; the store itself reads and writes
        it through SettingsFile. */
    static juce::PropertiesFile::Options createPropertiesOptions();

    /** The key that holds a mode's layout. */
    static juce::String keyFor (PanelMode mode);

    /** The instance text of a mode; empty when absent. */
    static juce::String loadInstance (const juce::AudioProcessorValueTreeState& parameters, PanelMode mode);
    static juce::String loadInstance (const juce::ValueTree& stateTree, PanelMode mode);

    /** The user file's text of a mode; empty when absent or unreadable. */
    static juce::String loadUserDefault (PanelMode mode);

    /** Writes the state's text under its own mode's key into the state tree and the user file. */
    static void commit (juce::AudioProcessorValueTreeState& parameters, const GraphLayoutState& state);
    static void commit (juce::ValueTree& stateTree, const GraphLayoutState& state);

    /** The layout a panel of the given mode starts with: the instance text, then (only when the
        new-instance choice is lastUsed) the user default; the first text that parses wins, with
        its mode replaced by the panel's. No graphs when neither parses. */
    static GraphLayoutState loadForNewPanel (const juce::ValueTree& stateTree, PanelMode mode);

    /** Removes a mode's key from the user file. */
    static void clearUserDefault (PanelMode mode);

    /** The user's new-instance choice: empty when the file says 1, lastUsed otherwise. */
    static NewInstanceLayout getNewInstanceLayout();

    /** Stores 1 for empty, 0 for anything else. */
    static void setNewInstanceLayout (NewInstanceLayout choice);

    /** The name of the inter-process lock that guards edits of the user file. */
    static juce::String getLockName();

    /** Puts the user file below another product folder (tests); an empty File restores the real one. */
    static void setProductDirectoryOverride (const juce::File& productDirectory);

private:
    Store() = delete;
};
} // namespace GraphLayout
