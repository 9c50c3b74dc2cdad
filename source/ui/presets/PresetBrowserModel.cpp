/*
 * Holds the preset browser's data and decisions without any drawing: which rows its three lists
 * show and what a click or button should lead to. Presets enter through loadPresetList() or
 * setPresets(), are sorted and indexed in upper case, then pass through the chosen subcategory,
 * the filters and the search text into presetRows. Presets must be loaded before rows are
 * populated, and changing a filter does not rebuild the rows by itself. Actions on a preset go
 * through selectedPresetRow, an index into presetRows, and come back as values for the caller to
 * carry out.
 */
#include "ui/presets/PresetBrowserModel.h"

#include "presets/PresetDirectoryManager.h"
#include "presets/PresetParameterGroupManager.h"
#include "presets/PresetScanner.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/LocaleStrings.h"
#include "ui/widgets/TextCase.h"

#include <algorithm>
#include <unordered_map>

namespace
{
// CROSSFEED and COLOR serve both as a category and as its single subcategory; GRAPHS is a category
// alone, and its presets sit under the two longer ids.
constexpr const char* CROSSFEED = "CROSSFEED";
constexpr const char* GRAPHS = "GRAPHS";
constexpr const char* GRAPHS_FULL = "GRAPHS_FULL";
constexpr const char* GRAPHS_SPLIT = "GRAPHS_SPLIT";
constexpr const char* COLOR = "COLOR";
// Presets whose name starts with this are left out of the rows but stay in the loaded data.
constexpr const char* HIDDEN_NAME_PREFIX = "[";
// Both separators are written as UTF-8 bytes and must go through fromUTF8(), because constructing
// a juce::String straight from a char pointer expects ASCII.
constexpr const char* NAME_PROFILE_SEPARATOR = "  \xc2\xb7  ";
constexpr const char* NAME_DATE_SEPARATOR = " \xc2\xb7 ";

struct DisplayNameEntry
{
    const char* groupId;
    const char* const* table;
};

// Ids must be upper case here, since the lookup compares them with an upper-cased id. An id
// missing from this table falls back to the registry.
const DisplayNameEntry DISPLAY_NAMES[] = {
    { "META_PRESET", LocaleStrings::presetcategory_meta_preset },
    { "FULL_STATE", LocaleStrings::presetcategory_full_state },
    { "LABS_FULL_PRESET", LocaleStrings::presetcategory_labs_full_preset },
    { "MACRO_PRESET", LocaleStrings::presetcategory_macro_preset },
    { "MOOD_PRESET", LocaleStrings::presetcategory_mood_preset },
    { "CROSSFEED", LocaleStrings::presetcategory_crossfeed_preset },
    { "POSTDSPEQ", LocaleStrings::presetcategory_postdspeq },
    { "GRAPHS_FULL", LocaleStrings::presetcategory_graphs_full },
    { "GRAPHS_SPLIT", LocaleStrings::presetcategory_graphs_split },
    { "COLOR", LocaleStrings::presetcategory_color },
    { "VESK_PASS1_L1", LocaleStrings::presetcategory_vesk_pass1_l1 },
    { "VESK_PASS1_L2", LocaleStrings::presetcategory_vesk_pass1_l2 },
    { "SIMPLE_L1", LocaleStrings::presetcategory_simple_l1 },
    { "SIMPLE_L2", LocaleStrings::presetcategory_simple_l2 },
    { "STANDARD_L1", LocaleStrings::presetcategory_standard_l1 },
    { "STANDARD_L2", LocaleStrings::presetcategory_standard_l2 },
    { "ENHANCED_L1", LocaleStrings::presetcategory_enhanced_l1 },
    { "ENHANCED_L2", LocaleStrings::presetcategory_enhanced_l2 },
    { "GLOBAL_COLUMN", LocaleStrings::presetcategory_global_column },
    { "MULTIBAND_COLUMN", LocaleStrings::presetcategory_multiband_column },
    { "SOFT_COLUMN", LocaleStrings::presetcategory_soft_column },
    { "OUTPUT_COLUMN", LocaleStrings::presetcategory_soft_column },
    { "SOFT_LEGACY", LocaleStrings::presetcategory_soft_legacy },
    { "SOFT_MVP2", LocaleStrings::presetcategory_soft_mvp2 },
    { "SAFETY_COLUMN", LocaleStrings::presetcategory_safety_column },
    { "METER_CONTAINER", LocaleStrings::presetcategory_meter_container },
    { "DRIVE_REDUCTION", LocaleStrings::presetcategory_drive_reduction },
    { "ADAPT_IN", LocaleStrings::presetcategory_adapt_in },
    { "EQ_FULL", LocaleStrings::presetcategory_eq_full },
    { "HC_BASE", LocaleStrings::presetcategory_hc_base },
    { "PROFILE", LocaleStrings::presetcategory_profile },
    { "MBE_REF", LocaleStrings::presetcategory_mbe_ref },
    { "MBE_HTB", LocaleStrings::presetcategory_mbe_htb },
    { "MBE_MSM", LocaleStrings::presetcategory_mbe_msm },
    { "MBE_MSS", LocaleStrings::presetcategory_mbe_mss },
    { "MBE_MS", LocaleStrings::presetcategory_mbe_ms },
    { "MBE_LRP", LocaleStrings::presetcategory_mbe_lrp },
    { "MBE_LRL", LocaleStrings::presetcategory_mbe_lrl },
    { "MBE_LRR", LocaleStrings::presetcategory_mbe_lrr },
    { "MBE_CR", LocaleStrings::presetcategory_mbe_cr },
};

// Matches a whole folder name with either separator: "/a/USER/b" counts for USER, but "/a/USERS/b"
// and a path that begins with "USER/" do not. The match is case-sensitive.
bool pathHasFolder (const juce::String& path, const char* folder)
{
    const juce::String name (folder);
    return path.contains ("/" + name + "/") || path.contains ("\\" + name + "\\");
}

PresetBrowserModel::TableRow makeRow (PresetBrowserModel::TableRow::Kind kind, const juce::String& label)
{
    PresetBrowserModel::TableRow row;
    row.kind = kind;
    row.label = label;
    return row;
}
} // namespace

PresetBrowserModel::PresetBrowserModel (juce::AudioProcessorValueTreeState* treeToUse)
    : tree (treeToUse)
{
}

void PresetBrowserModel::loadPresetList()
{
    // Rows are emptied because they describe the old list. Nothing here refills them, so the
    // caller has to rebuild them after loading.
    categoryRows.clear();
    subcategoryRows.clear();
    presetRows.clear();

    std::vector<PresetInfo> scanned;
    PresetScanner::loadPresetList (scanned, &scanCache);
    setPresets (std::move (scanned));
}

// Sorts by category, then name. listedUpperNames and listedUpperGroups run parallel to
// listedPresets by index, so filtering need not convert each preset again; whatever removes or
// moves an entry in one of the three must do the same in the others.
void PresetBrowserModel::setPresets (std::vector<PresetInfo> presets)
{
    allPresets = std::move (presets);
    std::sort (allPresets.begin(), allPresets.end(),
               [] (const PresetInfo& a, const PresetInfo& b)
               {
                   if (a.category != b.category)
                       return a.category < b.category;
                   return a.name < b.name;
               });

    listedPresets = allPresets;
    listedUpperNames.clear();
    listedUpperGroups.clear();
    listedUpperNames.reserve (listedPresets.size());
    listedUpperGroups.reserve (listedPresets.size());

    for (const auto& preset : listedPresets)
    {
        listedUpperNames.push_back (TextCase::toUpper (preset.name));
        listedUpperGroups.push_back (TextCase::toUpper (preset.parameterGroup));
    }
}

void PresetBrowserModel::buildMasterCategoryRows()
{
    categoryRows.clear();

    for (const auto* label : { CROSSFEED, GRAPHS, COLOR })
        categoryRows.push_back (makeRow (TableRow::Category, label));
}

void PresetBrowserModel::populateSubcategories()
{
    subcategoryRows.clear();

    if (selectedCategory == CROSSFEED)
        subcategoryRows.push_back (makeRow (TableRow::Subcategory, CROSSFEED));
    else if (selectedCategory == GRAPHS)
    {
        subcategoryRows.push_back (makeRow (TableRow::Subcategory, GRAPHS_FULL));
        subcategoryRows.push_back (makeRow (TableRow::Subcategory, GRAPHS_SPLIT));
    }
    else if (selectedCategory == COLOR)
        subcategoryRows.push_back (makeRow (TableRow::Subcategory, COLOR));
}

// The subcategory must match exactly, including case, whereas ticks and search compare upper-cased
// text. needle must arrive trimmed and upper-cased, as populatePresets() passes it; an empty
// needle matches every name.
bool PresetBrowserModel::passesFilters (size_t listedIndex, const juce::String& needle) const
{
    const auto& preset = listedPresets[listedIndex];

    if (preset.parameterGroup != selectedSubcategory || preset.name.startsWith (HIDDEN_NAME_PREFIX))
        return false;

    if ((sourceFilter == SourceFilter::Factory && ! preset.isFactory)
        || (sourceFilter == SourceFilter::User && preset.isFactory))
        return false;

    // Ticks restrict the list; with none ticked every group is listed.
    if (! categoryFilter.isEmpty() && ! categoryFilter.contains (listedUpperGroups[listedIndex]))
        return false;

    return needle.isEmpty() || listedUpperNames[listedIndex].contains (needle);
}

void PresetBrowserModel::populatePresets()
{
    presetRows.clear();

    if (selectedSubcategory.isEmpty())
        return;

    const auto needle = TextCase::toUpper (searchText.trim());
    // Added before filtering, so row 0 is the factory defaults row even when no preset matches the
    // search.
    presetRows.push_back (makeRow (TableRow::FactoryDefaults, LocaleManager::text ("presetpanel_factory_reset_title")));

    std::unordered_map<juce::String, int> nameCounts;

    for (size_t index = 0; index < listedPresets.size(); ++index)
    {
        if (! passesFilters (index, needle))
            continue;

        TableRow row;
        row.kind = TableRow::Preset;
        row.info = listedPresets[index];
        // The first of two equal names cannot know of the second until the loop ends, so the
        // counts are written back in a second pass. Three listed presets named "Warm" each end
        // with 3; one that was filtered out is not counted.
        ++nameCounts[row.info.name];
        presetRows.push_back (std::move (row));
    }

    for (auto& row : presetRows)
        if (row.kind == TableRow::Preset)
            row.sameNameCount = nameCounts[row.info.name];
}

// A group's position here decides its menu id: buildCategoryFilterMenu() gives the group at index
// i the id i + 1. Both functions must keep the same order, or a click would toggle another group.
juce::StringArray PresetBrowserModel::getFilterGroups()
{
    juce::StringArray groups;

    for (const auto& id : PresetDirectoryManager::getAllCategories())
        groups.add (id);

    groups.add (GRAPHS_FULL);
    groups.add (GRAPHS_SPLIT);
    groups.add (COLOR);
    return groups;
}

std::vector<PresetBrowserModel::FilterMenuEntry> PresetBrowserModel::buildCategoryFilterMenu() const
{
    const auto limiterIds = PresetDirectoryManager::getAllCategories();
    const auto limiterCount = static_cast<int> (limiterIds.size());
    const auto isTicked = [this] (const juce::String& id) { return categoryFilter.contains (TextCase::toUpper (id)); };

    std::vector<FilterMenuEntry> entries;
    entries.push_back (
        { FilterMenuEntry::Item, MENU_SELECT_ALL_ID, LocaleManager::text ("presetpanel_filter_select_all"), false });
    entries.push_back (
        { FilterMenuEntry::Item, MENU_CLEAR_ALL_ID, LocaleManager::text ("presetpanel_filter_clear_all"), false });
    entries.push_back ({ FilterMenuEntry::Separator, 0, {}, false });
    entries.push_back ({ FilterMenuEntry::Header, MENU_LIMITER_HEADER_ID,
                         LocaleManager::text ("presetpanel_filter_group_limiter"), false });

    for (int index = 0; index < limiterCount; ++index)
    {
        const auto& id = limiterIds[(size_t) index];
        entries.push_back ({ FilterMenuEntry::Item, index + 1, getDisplayNameForParameterGroup (id), isTicked (id) });
    }

    entries.push_back ({ FilterMenuEntry::Separator, 0, {}, false });
    entries.push_back ({ FilterMenuEntry::Header, MENU_GRAPHS_HEADER_ID,
                         LocaleManager::text ("presetpanel_filter_group_graphs"), false });
    // Continues the numbering after the limiter groups: with 10 of them the graph entries get 11
    // and 12 and the colour entry 13, matching indices 10 to 12 of getFilterGroups().
    entries.push_back ({ FilterMenuEntry::Item, limiterCount + 1, LocaleManager::text ("presetcategory_graphs_full"),
                         isTicked (GRAPHS_FULL) });
    entries.push_back ({ FilterMenuEntry::Item, limiterCount + 2, LocaleManager::text ("presetcategory_graphs_split"),
                         isTicked (GRAPHS_SPLIT) });
    entries.push_back ({ FilterMenuEntry::Header, MENU_COLOR_HEADER_ID,
                         LocaleManager::text ("presetpanel_filter_group_color"), false });
    entries.push_back (
        { FilterMenuEntry::Item, limiterCount + 3, LocaleManager::text ("presetcategory_color"), isTicked (COLOR) });
    return entries;
}

// Updates the ticks for a chosen menu id; groups must be in the order of getFilterGroups(). Result
// 0 changes nothing and returns false, while other results return true, even one that matches no
// group. With 10 limiter groups, result 11 picks groups[10], GRAPHS_FULL, and flips its tick.
bool PresetBrowserModel::applyCategoryFilterResult (int result, const juce::StringArray& groups)
{
    if (result == 0)
        return false;

    if (result == MENU_CLEAR_ALL_ID)
        categoryFilter.clear();
    else if (result == MENU_SELECT_ALL_ID)
    {
        // Ticking every group differs from ticking none: a preset whose group is not in the list
        // is filtered out by the first and passed by the second.
        categoryFilter.clear();

        for (const auto& id : groups)
            categoryFilter.add (TextCase::toUpper (id));
    }
    else if (result >= 1 && result <= groups.size())
    {
        const auto id = TextCase::toUpper (groups[result - 1]);

        if (categoryFilter.contains (id))
            categoryFilter.removeString (id);
        else
            categoryFilter.add (id);
    }

    return true;
}

// Looks in the table above, then in the registry, and falls back on the id itself. With a tree the
// text is chosen through that tree; without one the table is read with index 0.
juce::String PresetBrowserModel::getDisplayNameForParameterGroup (const juce::String& groupId) const
{
    const auto upper = groupId.toUpperCase();

    for (const auto& entry : DISPLAY_NAMES)
        if (upper == entry.groupId)
            return tree != nullptr ? LocaleStrings::getLocalizedText (entry.table, *tree)
                                   : LocaleStrings::getLocalizedText (entry.table, 0);

    return displayNameFromRegistry (
        groupId,
        juce::String (PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (upper).displayName));
}

// An id without a registered name is shown with spaces for underscores, so "MY_GROUP" becomes "MY
// GROUP".
juce::String PresetBrowserModel::displayNameFromRegistry (const juce::String& groupId,
                                                          const juce::String& registeredName)
{
    return registeredName.isNotEmpty() ? registeredName : groupId.replace ("_", " ");
}

// Drops presets from memory without a new scan and rebuilds the rows under the current category,
// subcategory and filters. It does not touch files on disk. Paths are compared without regard to
// case.
void PresetBrowserModel::removePresetPaths (const juce::StringArray& paths)
{
    const auto isRemoved = [&paths] (const PresetInfo& preset)
    {
        for (const auto& path : paths)
            if (preset.filePath.equalsIgnoreCase (path))
                return true;
        return false;
    };

    allPresets.erase (std::remove_if (allPresets.begin(), allPresets.end(), isRemoved), allPresets.end());

    // Runs backwards so that an erase does not shift entries still to be visited, and erases the
    // same index from all three parallel vectors.
    for (size_t index = listedPresets.size(); index-- > 0;)
    {
        if (isRemoved (listedPresets[index]))
        {
            listedPresets.erase (listedPresets.begin() + (std::ptrdiff_t) index);
            listedUpperNames.erase (listedUpperNames.begin() + (std::ptrdiff_t) index);
            listedUpperGroups.erase (listedUpperGroups.begin() + (std::ptrdiff_t) index);
        }
    }

    buildMasterCategoryRows();

    if (selectedCategory.isNotEmpty())
    {
        populateSubcategories();
        populatePresets();
    }

    // Rows may have moved up, so the old index could point at a different preset.
    selectedPresetRow = -1;
}

//==============================================================================
juce::String PresetBrowserModel::defaultSubcategoryFor (const juce::String& category)
{
    if (category == CROSSFEED)
        return CROSSFEED;
    if (category == GRAPHS)
        return GRAPHS_FULL;
    if (category == COLOR)
        return COLOR;
    return {};
}

// Selects a category and opens its default subcategory at once, returning the subcategory row to
// highlight or -1 if there is none. Clicking GRAPHS builds the rows GRAPHS_FULL and GRAPHS_SPLIT,
// lists the presets of the first and returns 0. An invalid row changes nothing.
int PresetBrowserModel::categoryClicked (int row)
{
    if (row < 0 || row >= (int) categoryRows.size() || categoryRows[(size_t) row].kind != TableRow::Category)
        return -1;

    selectedCategory = categoryRows[(size_t) row].label;
    selectedSubcategory = {};
    populateSubcategories();

    const auto wanted = defaultSubcategoryFor (selectedCategory);

    for (size_t index = 0; index < subcategoryRows.size(); ++index)
    {
        if (wanted.isNotEmpty() && subcategoryRows[index].label == wanted)
        {
            selectedSubcategory = wanted;
            populatePresets();
            return (int) index;
        }
    }

    presetRows.clear();
    return -1;
}

bool PresetBrowserModel::subcategoryClicked (int row)
{
    if (row < 0 || row >= (int) subcategoryRows.size() || subcategoryRows[(size_t) row].kind != TableRow::Subcategory)
        return false;

    selectedSubcategory = subcategoryRows[(size_t) row].label;
    populatePresets();
    return true;
}

// Selects the row and returns its upper-cased parameter group. The factory defaults row is
// selected too but returns an empty string; an out-of-range row returns the same and leaves the
// selection as it was.
juce::String PresetBrowserModel::presetClicked (int row)
{
    if (row < 0 || row >= (int) presetRows.size())
        return {};

    selectedPresetRow = row;
    const auto& clicked = presetRows[(size_t) row];

    if (clicked.kind == TableRow::Preset && clicked.info.parameterGroup.isNotEmpty())
        return TextCase::toUpper (clicked.info.parameterGroup);

    return {};
}

PresetBrowserModel::DoubleClickAction PresetBrowserModel::presetDoubleClicked (int row)
{
    if (row < 0 || row >= (int) presetRows.size())
        return DoubleClickAction::None;

    selectedPresetRow = row;
    const auto kind = presetRows[(size_t) row].kind;

    if (kind == TableRow::FactoryDefaults)
        return DoubleClickAction::FactoryResetConfirmation;

    return kind == TableRow::Preset ? DoubleClickAction::Load : DoubleClickAction::None;
}

// The pointer refers into presetRows, so it must not be kept across a rebuild of the rows. The
// range check covers a selection left over from a longer list.
const PresetBrowserModel::TableRow* PresetBrowserModel::getSelectedPresetRow() const
{
    if (selectedPresetRow < 0 || selectedPresetRow >= (int) presetRows.size())
        return nullptr;

    return &presetRows[(size_t) selectedPresetRow];
}

PresetBrowserModel::LoadAction PresetBrowserModel::loadButtonAction() const
{
    const auto* row = getSelectedPresetRow();

    if (row == nullptr)
        return LoadAction::None;

    if (row->kind == TableRow::FactoryDefaults)
        return LoadAction::FactoryResetConfirmation;

    if (row->kind != TableRow::Preset)
        return LoadAction::None;

    // The path is first tested for being absolute, because juce::File asserts on a relative one.
    // The disk is checked at this moment, as the file may have gone since the scan.
    return juce::File::isAbsolutePath (row->info.filePath) && juce::File (row->info.filePath).existsAsFile()
               ? LoadAction::Load
               : LoadAction::MissingFileWarning;
}

// Returns a copy of the preset with the question to ask; nothing is saved here. For category COLOR
// and name Warm, the prefix is followed by " [COLOR] + [Warm]?" and the overwrite text on a new
// line.
std::optional<std::pair<PresetInfo, juce::String>> PresetBrowserModel::resaveRequest() const
{
    const auto* row = getSelectedPresetRow();

    if (row == nullptr || row->kind != TableRow::Preset)
        return std::nullopt;

    const auto message = LocaleManager::text ("presetpanel_resave_confirm_prefix") + " [" + row->info.category + "] + ["
                         + row->info.name + "]?\n" + LocaleManager::text ("presetpanel_resave_confirm_overwrite");
    return std::make_pair (row->info, message);
}

// The first matching rule wins: a factory preset is refused even inside a USER folder, then a USER
// preset whose file is missing is refused, then an existing USER file asks for confirmation, and a
// preset anywhere else is refused. Deleting is left to the caller.
PresetBrowserModel::DeleteDecision PresetBrowserModel::decideDeletion (const PresetInfo& info, int rowIndex)
{
    DeleteDecision decision;
    decision.info = info;
    decision.rowIndex = rowIndex;
    const auto& path = info.filePath;
    const auto inUserFolder = pathHasFolder (path, "USER");

    // Refusals carry locale keys instead of finished text, so whoever shows the dialog has to look
    // them up.
    const auto refuse = [&decision] (const char* titleKey, const char* messageKey)
    {
        decision.kind = DeleteDecision::Refuse;
        decision.titleKey = titleKey;
        decision.messageKey = messageKey;
        return decision;
    };

    if (info.isFactory || pathHasFolder (path, "FACTORY"))
        return refuse ("presetdialog_error_factory_title", "presetdialog_error_factory_message");

    if (inUserFolder && ! (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile()))
        return refuse ("presetdialog_error_delete_title", "presetdialog_error_not_found_message");

    if (inUserFolder)
    {
        decision.kind = DeleteDecision::Confirm;
        return decision;
    }

    return refuse ("presetdialog_error_user_only_title", "presetdialog_error_user_only_message");
}

PresetBrowserModel::DeleteDecision PresetBrowserModel::deleteButtonDecision() const
{
    const auto* row = getSelectedPresetRow();

    if (row == nullptr)
        return {};

    return decideDeletion (row->info, selectedPresetRow);
}

// Lengthens the name just where listed presets would look alike. A user preset "Warm" listed
// twice, with profile "A" and date text "D", reads "Warm  ·  A · D". A factory preset or one
// without a profile keeps its plain name, even if it has a date text.
juce::String PresetBrowserModel::nameCellText (const TableRow& row)
{
    const auto& info = row.info;
    auto result = info.name;

    if (! info.isFactory && info.htProfileName.isNotEmpty() && row.sameNameCount > 1)
    {
        result << juce::String::fromUTF8 (NAME_PROFILE_SEPARATOR) << info.htProfileName;

        if (info.dateText.isNotEmpty())
            result << juce::String::fromUTF8 (NAME_DATE_SEPARATOR) << info.dateText;
    }

    return result;
}
