#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/**
    The top bar's view of the preset folders: the five entries of its category list, the preset
    files of a category (factory then user, sorted by name ignoring case) and stepping through
    them. Folders come from PathConstants; nothing is cached, every call scans again. The loading
    itself is passed in, so stepping is tested without a processor. Message thread.
*/
struct TopBarPresetCatalog
{
    /** The preset browser's source filter. */
    enum SourceFilter
    {
        allSources = 0,
        factoryOnly = 1,
        userOnly = 2
    };

    /** One preset file of a category. */
    struct PresetEntry
    {
        juce::String name;
        juce::File file;
        bool isFactory = false;
    };

    static constexpr const char* CROSSFEED = "CROSSFEED";
    static constexpr const char* GRAPHS_FULL = "GRAPHS_FULL";
    static constexpr const char* GRAPHS_SPLIT = "GRAPHS_SPLIT";

    /** The category list's keys, in order; keys starting with "--" are section headers. */
    static const juce::StringArray& getCategoryKeys();

    /** Whether a key is a section header rather than a category. */
    static bool isHeaderKey (const juce::String& key);

    /** Whether an (upper-cased) key names one of the graph-layout categories. */
    static bool isGraphCategory (const juce::String& key);

    /** The display name of a key in a language (index of current_language); headers keep their
        own text. */
    static juce::String toTitleCaseCategory (const juce::String& key, int languageIndex);

    /** The name a preset file lists under: its name without extension, less a trailing
        " [id=...]" (the last one, when the name ends with "]" after trailing blanks). */
    static juce::String displayNameForFile (const juce::File& file);

    /** The folder of one pass (factory or user) of a category; created when missing. An unknown
        category gives an empty file. */
    static juce::File folderFor (const juce::String& categoryKey, bool factory);

    /** The presets of a category under the filter, sorted by name ignoring case. */
    static std::vector<PresetEntry> collect (const juce::String& categoryKey, int sourceFilter);

    /** Whether the category holds any preset under the filter: stops at the first file. */
    static bool hasAnyPreset (const juce::String& categoryKey, int sourceFilter);

    /** The position of the loaded preset: by exact path, else by exact name; -1 when neither. */
    static int findCurrentIndex (const std::vector<PresetEntry>& entries, const juce::String& currentName,
                                 const juce::String& currentPath);

    /** Loads a preset; true when it applied. */
    using Loader = std::function<bool (const PresetEntry&)>;

    /** Steps by delta (-1 or +1) from the loaded preset, wrapping, trying each entry at most once
        until one loads; the loaded preset itself is passed over unless it is the only one. Returns
        the index that loaded, or -1 when none did. */
    static int step (const std::vector<PresetEntry>& entries, const juce::String& currentName,
                     const juce::String& currentPath, int delta, const Loader& load);
};
