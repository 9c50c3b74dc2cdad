/*
 * Turns a category key into a label, a folder per source and a sorted list of preset files, and
 * steps through such a list. Both collect and hasAnyPreset go through forEachPresetFile, which
 * gets each folder from folderFor. The list from collect is what findCurrentIndex and step work
 * on, and an index is valid only for the list it came from. Names can repeat, so a preset is
 * identified by its full path first.
 */
#include "ui/editor/TopBarPresetCatalog.h"

#include "processor/PathConstants.h"
#include "ui/locale/LocaleStrings.h"

#include <algorithm>

namespace
{
constexpr const char* PRESET_PATTERN = "*.xml";
// The leading blank is part of the marker: "Warm[id=3]" keeps its full name.
constexpr const char* ID_MARKER = " [id=";
constexpr const char* CROSSFEED_LABEL = "Verevoved Preset";

// Anything but GRAPHS_FULL gives "SPLIT", so callers check isGraphCategory first, as folderFor
// does.
const char* graphsSubfolder (const juce::String& key)
{
    return key == TopBarPresetCatalog::GRAPHS_FULL ? "FULL" : "SPLIT";
}
} // namespace

const juce::StringArray& TopBarPresetCatalog::getCategoryKeys()
{
    static const juce::StringArray keys { "--CROSSFEED--", CROSSFEED, "--GRAPHS--", GRAPHS_FULL, GRAPHS_SPLIT };
    return keys;
}

bool TopBarPresetCatalog::isHeaderKey (const juce::String& key)
{
    return key.startsWith ("--");
}

// Compares case exactly, which is why folderFor upper-cases the key before asking.
bool TopBarPresetCatalog::isGraphCategory (const juce::String& key)
{
    return key == GRAPHS_FULL || key == GRAPHS_SPLIT;
}

// Ignores the case of the key. An unlisted key such as "MY_PRESETS" comes out as "My presets".
juce::String TopBarPresetCatalog::toTitleCaseCategory (const juce::String& key, int languageIndex)
{
    const auto upper = key.toUpperCase();

    if (upper == "--CROSSFEED--")
        return "-- CROSSFEED --";
    if (upper == "--GRAPHS--")
        return "-- GRAPHS --";
    if (upper == CROSSFEED)
        return CROSSFEED_LABEL;
    if (upper == GRAPHS_FULL)
        return LocaleStrings::getLocalizedText (LocaleStrings::presetcategory_graphs_full, languageIndex);
    if (upper == GRAPHS_SPLIT)
        return LocaleStrings::getLocalizedText (LocaleStrings::presetcategory_graphs_split, languageIndex);

    // No other key reaches the list; show it readably rather than shouting.
    return upper.substring (0, 1) + upper.substring (1).toLowerCase().replaceCharacter ('_', ' ');
}

// "Warm [id=12].xml" lists as "Warm", while "Warm [id=12] B.xml" keeps its whole name because it
// does not end in "]". With two markers only the last is cut.
juce::String TopBarPresetCatalog::displayNameForFile (const juce::File& file)
{
    const auto name = file.getFileNameWithoutExtension();

    if (name.contains (ID_MARKER) && name.trimEnd().endsWith ("]"))
        return name.substring (0, name.lastIndexOf (ID_MARKER));

    return name;
}

// Header keys match no branch and give the empty file, which forEachPresetFile skips. The
// crossfeed branch only builds a path; forEachPresetFile makes its ensure call before coming here.
juce::File TopBarPresetCatalog::folderFor (const juce::String& categoryKey, bool factory)
{
    const auto key = categoryKey.toUpperCase();

    if (isGraphCategory (key))
    {
        PathConstants::ensureSharedGraphsDirectoryExists();
        return factory ? PathConstants::getSharedGraphsFactoryDirectory (graphsSubfolder (key))
                       : PathConstants::getSharedGraphsUserDirectory (graphsSubfolder (key));
    }

    if (key == CROSSFEED)
        return PathConstants::getSharedCrossfeedPresetDirectory().getChildFile (factory ? "FACTORY/CROSSFEED"
                                                                                        : "USER/CROSSFEED");
    return {};
}

namespace
{
/** Calls visit for every preset file of the category's passes; stops when visit returns false. */
void forEachPresetFile (const juce::String& categoryKey, int sourceFilter,
                        const std::function<bool (const juce::File&, bool)>& visit)
{
    PathConstants::ensureSharedCrossfeedDirectoryExists();

    // Factory comes first, and the stable sort in collect relies on that. A filter value other
    // than factoryOnly or userOnly runs both passes.
    for (const bool factory : { true, false })
    {
        if (factory && sourceFilter == TopBarPresetCatalog::userOnly)
            continue;
        if (! factory && sourceFilter == TopBarPresetCatalog::factoryOnly)
            continue;

        const auto folder = TopBarPresetCatalog::folderFor (categoryKey, factory);
        if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
            continue;

        // Subfolders are not searched. The return leaves both loops, so a visitor that says stop
        // in the factory pass also prevents the user pass.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, PRESET_PATTERN, juce::File::findFiles))
            if (! visit (entry.getFile(), factory))
                return;
    }
}
} // namespace

std::vector<TopBarPresetCatalog::PresetEntry> TopBarPresetCatalog::collect (const juce::String& categoryKey,
                                                                            int sourceFilter)
{
    std::vector<PresetEntry> entries;

    forEachPresetFile (categoryKey, sourceFilter,
                       [&entries] (const juce::File& file, bool factory)
                       {
                           entries.push_back ({ displayNameForFile (file), file, factory });
                           return true;
                       });

    // Stable, so names equal but for case keep the scan order: a factory "warm" stays ahead of a
    // user "Warm".
    std::stable_sort (entries.begin(), entries.end(),
                      [] (const PresetEntry& a, const PresetEntry& b)
                      { return a.name.compareIgnoreCase (b.name) < 0; });
    return entries;
}

bool TopBarPresetCatalog::hasAnyPreset (const juce::String& categoryKey, int sourceFilter)
{
    bool found = false;
    forEachPresetFile (categoryKey, sourceFilter,
                       [&found] (const juce::File&, bool)
                       {
                           found = true;
                           return false;
                       });
    return found;
}

// A path that is not in the list falls back to the name, compared with case. When several entries
// share it the first wins, so in a list from collect a factory preset beats a user one of the same
// name.
int TopBarPresetCatalog::findCurrentIndex (const std::vector<PresetEntry>& entries, const juce::String& currentName,
                                           const juce::String& currentPath)
{
    if (currentPath.isNotEmpty())
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].file.getFullPathName() == currentPath)
                return (int) i;

    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == currentName)
            return (int) i;

    return -1;
}

int TopBarPresetCatalog::step (const std::vector<PresetEntry>& entries, const juce::String& currentName,
                               const juce::String& currentPath, int delta, const Loader& load)
{
    const int n = (int) entries.size();
    // Calling an empty std::function would throw, and n = 0 would divide by zero below.
    if (n == 0 || ! load)
        return -1;

    // A preset that is not in the list counts as position 0, so +1 tries entry 1 first.
    int pos = std::max (findCurrentIndex (entries, currentName, currentPath), 0);

    for (int attempt = 0; attempt < n; ++attempt)
    {
        // The remainder of a negative number is negative in C++, hence the second round: with n =
        // 5, going back from 0 gives -1, then 4.
        pos = ((pos + delta) % n + n) % n;
        const auto& entry = entries[(size_t) pos];

        // Compared by path, not index, so with an empty currentPath nothing is passed over. A
        // single entry may be loaded again.
        if (n > 1 && entry.file.getFullPathName() == currentPath)
            continue;

        // A preset that fails to load does not end the search; the next one in the same direction
        // is tried.
        if (load (entry))
            return pos;
    }

    return -1;
}
