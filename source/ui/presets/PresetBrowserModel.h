#pragma once

#include "presets/PresetInfo.h"
#include "presets/PresetScanCache.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>
#include <vector>

/**
    The preset browser's lists and decisions, without a window: the sorted presets of the last scan,
    the rows of the three tables, the search, source and category filters, the category filter menu,
    the display names of parameter groups, and what a click, a double click or the LOAD, RESAVE and
    DELETE buttons ask the panel to do. PresetPanel owns one and realises what it returns.
    Message thread only.
*/
class PresetBrowserModel
{
public:
    /** Which presets the third table lists. */
    enum class SourceFilter : std::int32_t
    {
        All = 0,
        Factory = 1,
        User = 2
    };

    /** One row of any of the three tables. */
    struct TableRow
    {
        enum Kind : std::int32_t
        {
            Category = 0,
            Subcategory = 1,
            Preset = 2,
            FactoryDefaults = 3
        };

        Kind kind = Category;
        /** The group key of a category or sub-category row, the localised text of the factory
            defaults row, empty for a preset row. */
        juce::String label;
        PresetInfo info;
        /** For a preset row: how many preset rows of the table carry exactly this name. */
        int sameNameCount = 0;
    };

    /** One entry of the category filter menu. */
    struct FilterMenuEntry
    {
        enum Kind
        {
            Item,
            Header,
            Separator
        };

        Kind kind = Item;
        int id = 0;
        juce::String text;
        bool ticked = false;
    };

    /** What a double click on a preset-table row asks for. */
    enum class DoubleClickAction
    {
        None,
        FactoryResetConfirmation,
        Load
    };

    /** What the LOAD button asks for. */
    enum class LoadAction
    {
        None,
        FactoryResetConfirmation,
        MissingFileWarning,
        Load
    };

    /** What the DELETE button asks for: nothing, a refusal notice, or the confirmation. */
    struct DeleteDecision
    {
        enum Kind
        {
            None,
            Refuse,
            Confirm
        };

        Kind kind = None;
        juce::String titleKey;
        juce::String messageKey;
        PresetInfo info;
        int rowIndex = -1;
    };

    /** The first menu ids of the fixed entries. */
    static constexpr int MENU_SELECT_ALL_ID = 10000;
    static constexpr int MENU_CLEAR_ALL_ID = 10001;
    static constexpr int MENU_LIMITER_HEADER_ID = 99999;
    static constexpr int MENU_GRAPHS_HEADER_ID = 99995;
    static constexpr int MENU_COLOR_HEADER_ID = 99994;

    /** The tree decides the language of the compiled display names (English without one). */
    explicit PresetBrowserModel (juce::AudioProcessorValueTreeState* tree = nullptr);

    //==============================================================================
    /** Rescans the preset folders into allPresets and listedPresets, sorted. Files unchanged since
        the model's previous scan are not read again. */
    void loadPresetList();

    /** Replaces both lists with these presets, sorted by category, then name (code points,
        case-sensitive), and precomputes their capitalised names. */
    void setPresets (std::vector<PresetInfo> presets);

    /** The three fixed category rows. */
    void buildMasterCategoryRows();

    /** The sub-category rows of the selected category. */
    void populateSubcategories();

    /** The preset rows of the selected sub-category, filtered. */
    void populatePresets();

    /** The group ids of the category filter menu: the limiter groups, then the graph and colour groups. */
    static juce::StringArray getFilterGroups();

    /** The menu's entries, ticks from categoryFilter. */
    std::vector<FilterMenuEntry> buildCategoryFilterMenu() const;

    /** Applies a menu result; true when the presets must be filtered again (everything but a
        dismissal). */
    bool applyCategoryFilterResult (int result, const juce::StringArray& groups);

    /** The display text of a parameter-group id in the current language. */
    juce::String getDisplayNameForParameterGroup (const juce::String& groupId) const;

    /** The last step of the display name, for an id without a compiled text: the registry's
        name, or when that is empty the id as given with blanks for underscores. */
    static juce::String displayNameFromRegistry (const juce::String& groupId, const juce::String& registeredName);

    /** Forgets the deleted files (paths compared ignoring case) in both lists and rebuilds the
        rows; nothing is selected afterwards. */
    void removePresetPaths (const juce::StringArray& paths);

    //==============================================================================
    /** A click on a category row: selects it and its default sub-category. Returns the index of
        the sub-category row to select, or -1. */
    int categoryClicked (int row);

    /** A click on a sub-category row; true when it changed the preset rows. */
    bool subcategoryClicked (int row);

    /** A click on a preset row: selects it. Returns the capitalised group to record as the
        selected preset category, or empty. */
    juce::String presetClicked (int row);

    /** A double click on a preset row: selects it and says what follows. */
    DoubleClickAction presetDoubleClicked (int row);

    /** The LOAD button: what follows for the selected row. */
    LoadAction loadButtonAction() const;

    /** The RESAVE button: the preset and the confirmation message, when the selected row is a preset. */
    std::optional<std::pair<PresetInfo, juce::String>> resaveRequest() const;

    /** The refusal rules of a deletion, in order: factory, missing user file, user (confirm),
        anything else. */
    static DeleteDecision decideDeletion (const PresetInfo& info, int rowIndex);

    /** The DELETE button: the decision for the selected row. */
    DeleteDecision deleteButtonDecision() const;

    /** The selected preset row, when the index is valid. */
    const TableRow* getSelectedPresetRow() const;

    /** The default sub-category of a category ("CROSSFEED", "GRAPHS_FULL", "COLOR"), or empty. */
    static juce::String defaultSubcategoryFor (const juce::String& category);

    /** The name cell's text: the name, and for a user preset that shares its name with another
        row, its hearing profile and date. */
    static juce::String nameCellText (const TableRow& row);

    //==============================================================================
    std::vector<PresetInfo> allPresets;
    std::vector<PresetInfo> listedPresets;
    std::vector<TableRow> categoryRows;
    std::vector<TableRow> subcategoryRows;
    std::vector<TableRow> presetRows;
    std::int32_t selectedPresetRow = -1;
    juce::String selectedCategory;
    juce::String selectedSubcategory;
    juce::String searchText;
    juce::StringArray categoryFilter;
    SourceFilter sourceFilter = SourceFilter::All;

private:
    bool passesFilters (size_t listedIndex, const juce::String& needle) const;

    juce::AudioProcessorValueTreeState* tree = nullptr;
    /** Capitalised names of listedPresets, index for index. */
    std::vector<juce::String> listedUpperNames;
    /** Capitalised groups of listedPresets, index for index. */
    std::vector<juce::String> listedUpperGroups;
    /** The records of the previous scan, by file. */
    PresetScanCache scanCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserModel)
};
