/*
 * Turns folder trees of XML presets into a flat list of PresetInfo records. A full load clears the
 * list and then, inside one beginScan/endScan pair, scans the crossfeed, graphs and colour
 * folders. Each folder scan first gathers its files in a recursive walk; given a cache, it then
 * stamps each file, asks for a kept record and parses only on a miss, storing the outcome even for
 * a file left out. A preset's group comes from text matches on its path, or on its file name when
 * no folder matches; the tests run in a fixed order and the first match wins.
 */
#include "presets/PresetScanner.h"

#include "presets/PresetFilenameUtils.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetScanCache.h"
#include "presets/PresetXml.h"
#include "processor/PathConstants.h"

#include <sys/stat.h>

#include <array>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace
{
constexpr const char* PRESET_PATTERN = "*.xml";
constexpr const char* FACTORY_PREFIX = "Factory ";
constexpr const char* USER_PREFIX = "User ";
constexpr const char* DESCRIPTION_SUFFIX = " preset";
constexpr const char* EQ_CHILD_TAG = "EQ_PARAMS";
constexpr const char* DATE_FORMAT = "%d %b";
constexpr const char* FULL_STATE_FALLBACK_GROUP = "FULL_STATE";

// Folder names that are themselves group ids: a path holding /SIMPLE_L1/ gives SIMPLE_L1. Keep the
// count equal to the number of names, since a larger one still compiles and leaves null pointers
// at the end.
constexpr std::array<const char*, 18> LIMITER_GROUP_FOLDERS {
    "FULL_STATE",  "VESK_PASS1_L1", "VESK_PASS1_L2", "SIMPLE_L1",       "SIMPLE_L2",        "STANDARD_L1",
    "STANDARD_L2", "ENHANCED_L1",   "ENHANCED_L2",   "GLOBAL_COLUMN",   "MULTIBAND_COLUMN", "SOFT_COLUMN",
    "SOFT_LEGACY", "SOFT_MVP2",     "SAFETY_COLUMN", "METER_CONTAINER", "DRIVE_REDUCTION",  "ADAPT_IN"
};

// The slashes on both sides make an entry match a whole folder name, so /MBE_MS/ does not catch a
// file below /MBE_MSM/ or /MBE_MSS/.
constexpr std::array<std::pair<const char*, const char*>, 9> EQ_FAMILY_FOLDERS { {
    { "/MBE_REF/", "MBE_REF" },
    { "/MBE_HTB/", "MBE_HTB" },
    { "/MBE_MSM/", "MBE_MSM" },
    { "/MBE_MSS/", "MBE_MSS" },
    { "/MBE_MS/", "MBE_MS" },
    { "/MBE_LRP/", "MBE_LRP" },
    { "/MBE_LRL/", "MBE_LRL" },
    { "/MBE_LRR/", "MBE_LRR" },
    { "/MBE_CR/", "MBE_CR" },
} };

// An inode number is unique only within its device, so both are needed to tell two folders apart.
struct FolderIdentity
{
    dev_t device;
    ino_t inode;

    bool operator<(const FolderIdentity& other) const noexcept
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

// Depth-first in listing order; a folder reached twice (through a link back up the tree, or two
// links to one place) is walked only the first time.
void collectPresetFiles (const juce::File& folder, std::set<FolderIdentity>& visited, std::vector<juce::File>& files)
{
    struct stat status
    {
    };

    // stat follows links, so a linked folder gets the identity of the folder it leads to. A broken
    // link or an unreachable path ends this branch without an error.
    if (::stat (folder.getFullPathName().toRawUTF8(), &status) != 0 || ! S_ISDIR (status.st_mode))
        return;

    // Recorded before the children are walked, so that a link further down leading back here finds
    // the folder already visited and the recursion ends.
    if (! visited.insert ({ status.st_dev, status.st_ino }).second)
        return;

    // The iterator itself does not recurse (the false); sub-folders go through this function so
    // that they pass the visited check.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();

        if (entry.isDirectory())
            collectPresetFiles (file, visited, files);
        else if (file.getFileName().matchesWildcard (PRESET_PATTERN, true))
            files.push_back (file);
    }
}

juce::String profileNameOf (const juce::XmlElement& root)
{
    for (const auto* child : root.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase (EQ_CHILD_TAG))
            continue;

        auto profile = child->getStringAttribute ("htProfile0Name").trim();

        if (profile.isEmpty())
        {
            const auto profilePath = child->getStringAttribute ("htProfile0Path");

            // juce::File's constructor expects an absolute path and asserts on others in debug
            // builds, so a relative one takes the unchecked route. Only the name is read; the file
            // is not opened.
            if (profilePath.isNotEmpty())
                profile = juce::File::isAbsolutePath (profilePath)
                              ? juce::File (profilePath).getFileNameWithoutExtension()
                              : juce::File::createFileWithoutCheckingPath (profilePath).getFileNameWithoutExtension();
        }

        return PresetFilenameUtils::stripIdToken (profile).trim();
    }

    return {};
}

// A stamp that is present but cannot be parsed becomes time zero and gives an empty text; the
// file's own time is used only when the attribute is missing or blank.
juce::String dateTextOf (const juce::XmlElement& root, const juce::File& file)
{
    const auto stamp = root.getStringAttribute ("client_updated_at").trim();
    const auto time = stamp.isNotEmpty() ? juce::Time::fromISO8601 (stamp) : file.getLastModificationTime();

    return time.toMilliseconds() > 0 ? time.formatted (DATE_FORMAT) : juce::String();
}

bool hasWord (const juce::String& text, const char* word)
{
    return text.contains (word);
}

// Matches are plain substrings of the lower-cased name. A family counts only together with a slot:
// "simple soft l2" gives SIMPLE_L2, while "simple soft" passes on to the word table and gives
// SOFT_COLUMN. Within a family, a name with both l1 and l2 gives the first slot.
juce::String groupFromFileName (const juce::File& file)
{
    const auto name = file.getFileNameWithoutExtension().toLowerCase();
    const auto l1 = hasWord (name, "l1");
    const auto l2 = hasWord (name, "l2");

    for (const auto& [family, firstSlot, secondSlot] :
         { std::tuple { "vesk", "VESK_PASS1_L1", "VESK_PASS1_L2" }, std::tuple { "simple", "SIMPLE_L1", "SIMPLE_L2" },
           std::tuple { "standard", "STANDARD_L1", "STANDARD_L2" },
           std::tuple { "enhanced", "ENHANCED_L1", "ENHANCED_L2" } })
    {
        if (hasWord (name, family) && l1)
            return firstSlot;

        if (hasWord (name, family) && l2)
            return secondSlot;
    }

    // Tried from top to bottom, so "global drive" gives GLOBAL_COLUMN and not DRIVE_REDUCTION.
    constexpr std::array<std::pair<const char*, const char*>, 10> WORDS { {
        { "global", "GLOBAL_COLUMN" },
        { "multiband", "MULTIBAND_COLUMN" },
        { "soft", "SOFT_COLUMN" },
        { "output", "SOFT_COLUMN" },
        { "safety", "SAFETY_COLUMN" },
        { "meter", "METER_CONTAINER" },
        { "drive", "DRIVE_REDUCTION" },
        { "adapt", "ADAPT_IN" },
        { "crossfeed", "CROSSFEED" },
        { "postdspeq", "POSTDSPEQ" },
    } };

    for (const auto& [word, group] : WORDS)
        if (hasWord (name, word))
            return group;

    return FULL_STATE_FALLBACK_GROUP;
}
} // namespace

// Searches the whole absolute path, case-sensitively. An outer folder without a known inner one
// decides nothing: /VeskOne/SIMPLE_L1/a.xml passes through the VeskOne tests and is caught by the
// limiter folders. /EQ/FULL/MBE_MS/a.xml gives EQ_FULL, since FULL is tested before the families.
juce::String PresetScanner::detectParameterGroupFromPath (const juce::File& file)
{
    const auto path = file.getFullPathName().replaceCharacter ('\\', '/');

    if (path.contains ("/VeskOne/"))
    {
        if (path.contains ("/META/"))
            return "META_PRESET";
        if (path.contains ("/FULL/"))
            return "LABS_FULL_PRESET";
        if (path.contains ("/MACRO/"))
            return "MACRO_PRESET";
        if (path.contains ("/MOBILE/"))
            return "MOOD_PRESET";
    }

    if (path.contains ("/Verevoved/") && path.contains ("/CROSSFEED/"))
        return "CROSSFEED";

    if (path.contains ("/Color/") || path.contains ("/COLOR/"))
        return "COLOR";

    if (path.contains ("/Graphs/") || path.contains ("/GRAPHS/"))
    {
        if (path.contains ("/SPLIT/"))
            return "GRAPHS_SPLIT";
        if (path.contains ("/FULL/"))
            return "GRAPHS_FULL";
    }

    if (path.contains ("/CorrectiveEq/") && path.contains ("/POSTDSPEQ/"))
        return "POSTDSPEQ";

    for (const auto* key : LIMITER_GROUP_FOLDERS)
        if (path.contains ("/" + juce::String (key) + "/"))
            return key;

    if (path.contains ("/EQ/") || path.contains ("/Eq/"))
    {
        if (path.contains ("/FULL/"))
            return "EQ_FULL";
        if (path.contains ("/BASE/"))
            return "HC_BASE";
        if (path.contains ("/PROFILE/"))
            return "PROFILE";

        for (const auto& [folder, group] : EQ_FAMILY_FOLDERS)
            if (path.contains (folder))
                return group;
    }

    return groupFromFileName (file);
}

namespace
{
// What a scan makes of one file; nothing for a file it leaves out.
std::optional<PresetInfo> readPreset (const juce::File& file, bool isFactory)
{
    const auto root = PresetXml::parseFile (file);

    if (root == nullptr)
        return std::nullopt;

    PresetInfo info;
    info.filePath = file.getFullPathName();
    info.isFactory = isFactory;

    const auto baseName = file.getFileNameWithoutExtension();
    info.name =
        PresetFilenameUtils::stripIdToken (root->hasAttribute ("name") ? root->getStringAttribute ("name") : baseName);
    info.description = root->getStringAttribute ("description");
    info.uuid = root->getStringAttribute ("preset_uuid");
    info.htProfileName = profileNameOf (*root);
    info.dateText = dateTextOf (*root, file);

    if (! isFactory && ! isValidPresetUuid (info.uuid))
        return std::nullopt;

    info.parameterGroup = PresetScanner::detectParameterGroupFromPath (file);
    // Falls back to the detected group, which must therefore be set first. The description built
    // below uses the category in turn, as in "User COLOR preset".
    info.category = root->hasAttribute ("category") ? root->getStringAttribute ("category") : info.parameterGroup;

    // Catches a name attribute that is present but empty, which the choice above does not replace.
    if (info.name.isEmpty())
        info.name = PresetFilenameUtils::stripIdToken (baseName);

    if (info.description.isEmpty())
        info.description = (isFactory ? FACTORY_PREFIX : USER_PREFIX) + info.category + DESCRIPTION_SUFFIX;

    return info;
}
} // namespace

void PresetScanner::scanPresetFolder (const juce::File& folder, bool isFactory, std::vector<PresetInfo>& presets,
                                      PresetScanCache* cache)
{
    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        return;

    // Lives for one call, so the once-only rule holds within this folder tree and not across
    // separate scans.
    std::set<FolderIdentity> visited;
    std::vector<juce::File> files;
    collectPresetFiles (folder, visited, files);

    for (const auto& file : files)
    {
        const auto path = file.getFullPathName();

        // Taken before the file is read: a change made while it is read shows at the next scan.
        const auto stamp = cache != nullptr ? PresetScanCache::stampOf (file) : std::nullopt;

        // Without a stamp (no cache, or the file could not be examined) the file is parsed and
        // nothing is stored for it.
        if (stamp.has_value())
        {
            if (const auto* kept = cache->find (path, isFactory, *stamp))
            {
                // An empty kept record says the file was left out before; being unchanged, it is
                // skipped without another parse.
                if (kept->has_value())
                    presets.push_back (**kept);
                continue;
            }
        }

        auto record = readPreset (file, isFactory);

        // Copied, because the record itself is moved into the cache below.
        if (record.has_value())
            presets.push_back (*record);

        if (stamp.has_value())
            cache->store (path, isFactory, *stamp, std::move (record));
    }
}

void PresetScanner::loadPresetList (std::vector<PresetInfo>& presets, PresetScanCache* cache)
{
    presets.clear();

    // One pair of calls spans all the folders: endScan drops the files not met since beginScan, so
    // a pair around each folder would drop the records of the others.
    if (cache != nullptr)
        cache->beginScan();

    PathConstants::ensureSharedCrossfeedDirectoryExists();
    const auto crossfeed = PathConstants::getSharedCrossfeedPresetDirectory();
    scanPresetFolder (crossfeed.getChildFile ("FACTORY/CROSSFEED"), true, presets, cache);
    scanPresetFolder (crossfeed.getChildFile ("USER/CROSSFEED"), false, presets, cache);

    PathConstants::ensureSharedGraphsDirectoryExists();
    for (const auto* panel : { "FULL", "SPLIT" })
    {
        scanPresetFolder (PathConstants::getSharedGraphsFactoryDirectory (panel), true, presets, cache);
        scanPresetFolder (PathConstants::getSharedGraphsUserDirectory (panel), false, presets, cache);
    }

    PathConstants::ensureSharedColorDirectoryExists();
    scanPresetFolder (PathConstants::getSharedColorFactoryDirectory(), true, presets, cache);
    scanPresetFolder (PathConstants::getSharedColorUserDirectory(), false, presets, cache);

    if (cache != nullptr)
        cache->endScan();
}
