/*
 * Maps the limiter group keys to preset folders in a factory and a user half, and creates those
 * folders on request. One table of 18 keys drives the work: paths are filled, looked up and
 * created by index, so the key table and both member lists must keep the same order. The group
 * folders are made on disk only by ensureDirectoriesExist(), not when the structure is built. One
 * shared instance holds the paths and is rebuilt when a home directory changes.
 */
#include "presets/PresetDirectoryManager.h"

#include "processor/PathConstants.h"

#include <unistd.h>

#include <memory>

namespace
{
constexpr const char* FACTORY_HALF = "FACTORY";
constexpr const char* USER_HALF = "USER";
constexpr const char* SOFT_COLUMN_KEY = "SOFT_COLUMN";
constexpr const char* LIMITER_BELOW_SHARED = "preset/Limiter";

// A new key needs a GroupDirs member, an entry at the same position in fillGroupDirs() and all(),
// and larger array sizes.
constexpr std::array<const char*, 18> GROUP_KEYS {
    "FULL_STATE",  "VESK_PASS1_L1", "VESK_PASS1_L2", "SIMPLE_L1",       "SIMPLE_L2",        "STANDARD_L1",
    "STANDARD_L2", "ENHANCED_L1",   "ENHANCED_L2",   "GLOBAL_COLUMN",   "MULTIBAND_COLUMN", "SOFT_COLUMN",
    "SOFT_LEGACY", "SOFT_MVP2",     "SAFETY_COLUMN", "METER_CONTAINER", "DRIVE_REDUCTION",  "ADAPT_IN"
};

struct ShortAlias
{
    const char* alias;
    const char* key;
};

constexpr std::array<ShortAlias, 3> SHORT_ALIASES {
    { { "global", "GLOBAL_COLUMN" }, { "multiband", "MULTIBAND_COLUMN" }, { "safety", "SAFETY_COLUMN" } }
};

// True for an entry of any kind, so a plain file in a folder's place counts as existing and
// createWhenMissing() leaves it alone. An empty path counts as missing.
bool pathExists (const juce::File& file)
{
    const auto path = file.getFullPathName();
    return path.isNotEmpty() && ::access (path.toRawUTF8(), F_OK) == 0;
}

void createWhenMissing (const juce::File& folder)
{
    if (! pathExists (folder))
        (void) folder.createDirectory();
}

template <typename Dirs>
void fillGroupDirs (Dirs& dirs, const juce::File& half)
{
    // Pairs each member with the key at its index: GLOBAL_COLUMN at index 9 fills globalColumn,
    // the tenth entry here.
    juce::File* members[] { &dirs.fullState,      &dirs.veskPass1L1,  &dirs.veskPass1L2,     &dirs.simpleL1,
                            &dirs.simpleL2,       &dirs.standardL1,   &dirs.standardL2,      &dirs.enhancedL1,
                            &dirs.enhancedL2,     &dirs.globalColumn, &dirs.multibandColumn, &dirs.softColumn,
                            &dirs.softLegacy,     &dirs.softMvp2,     &dirs.safetyColumn,    &dirs.meterContainer,
                            &dirs.driveReduction, &dirs.adaptIn };

    for (size_t index = 0; index < GROUP_KEYS.size(); ++index)
        *members[index] = half.getChildFile (GROUP_KEYS[index]);
}
} // namespace

std::array<const juce::File*, 18> PresetDirectoryManager::PresetDirectoryStructure::GroupDirs::all() const noexcept
{
    // The pointers refer to this object's own members, so they are valid only while it lives.
    return { &fullState,  &veskPass1L1, &veskPass1L2,  &simpleL1,       &simpleL2,        &standardL1,
             &standardL2, &enhancedL1,  &enhancedL2,   &globalColumn,   &multibandColumn, &softColumn,
             &softLegacy, &softMvp2,    &safetyColumn, &meterContainer, &driveReduction,  &adaptIn };
}

PresetDirectoryManager::PresetDirectoryStructure::PresetDirectoryStructure()
    : root (PathConstants::getLimiterPresetDirectoryRealPath())
    , factoryRoot (root.getChildFile (FACTORY_HALF))
    , userRoot (root.getChildFile (USER_HALF))
{
    fillGroupDirs (factoryDirs, factoryRoot);
    fillGroupDirs (userDirs, userRoot);
}

// Ignores case and tries the full keys first, then the short aliases, then the default.
juce::File PresetDirectoryManager::PresetDirectoryStructure::getDirectoryForGroup (const juce::String& groupId) const
{
    const auto folders = userDirs.all();
    const auto upper = groupId.toUpperCase();

    for (size_t index = 0; index < GROUP_KEYS.size(); ++index)
        if (upper == GROUP_KEYS[index])
            return *folders[index];

    const auto lower = groupId.toLowerCase();

    for (size_t index = 0; index < GROUP_KEYS.size(); ++index)
        if (lower == juce::String (GROUP_KEYS[index]).toLowerCase())
            return *folders[index];

    // "Global" matches no full key, is turned into GLOBAL_COLUMN here and is found by the first
    // loop of the nested call. Each alias must name a real group key, or the recursion would end
    // in the default folder.
    for (const auto& shortAlias : SHORT_ALIASES)
        if (lower == shortAlias.alias)
            return getDirectoryForGroup (shortAlias.key);

    return userDirs.fullState;
}

void PresetDirectoryManager::PresetDirectoryStructure::ensureDirectoriesExist() const
{
    PathConstants::ensureSharedPresetDirectoryExists();
    createWhenMissing (PathConstants::getSharedDirectory().getChildFile (LIMITER_BELOW_SHARED));
    createWhenMissing (root);
    createWhenMissing (factoryRoot);
    createWhenMissing (userRoot);

    // The halves have different types, so both are cast to their common base to give the list one
    // pointer type.
    for (const auto* half : { &static_cast<const GroupDirs&> (factoryDirs), &static_cast<const GroupDirs&> (userDirs) })
    {
        const auto folders = half->all();

        // SOFT_COLUMN keeps its slot and path, so the indexes stay aligned, but no folder is
        // created for it here.
        for (size_t index = 0; index < GROUP_KEYS.size(); ++index)
            if (juce::String (GROUP_KEYS[index]) != SOFT_COLUMN_KEY)
                createWhenMissing (*folders[index]);
    }
}

PresetDirectoryManager::PresetDirectoryStructure& PresetDirectoryManager::getInstance()
{
    // The paths are fixed for the life of the process; only a change of home (which test runs make
    // between cases, the program never) computes them again.
    static juce::String homesOfInstance;
    static std::unique_ptr<PresetDirectoryStructure> instance;

    const auto homes = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName() + "\n"
                       + PathConstants::getLoginHomeDirectory().getFullPathName();

    // A rebuild destroys the previous structure, so a reference obtained before a change of home
    // must not be used after it.
    if (instance == nullptr || homes != homesOfInstance)
    {
        instance = std::make_unique<PresetDirectoryStructure>();
        homesOfInstance = homes;
    }

    return *instance;
}

std::vector<juce::String> PresetDirectoryManager::getAllCategories()
{
    std::vector<juce::String> categories;

    for (const auto* key : GROUP_KEYS)
        if (juce::String (key) != SOFT_COLUMN_KEY)
            categories.emplace_back (key);

    return categories;
}

const std::array<const char*, 18>& PresetDirectoryManager::getGroupKeys() noexcept
{
    return GROUP_KEYS;
}
