/*
 * Builds the product, preset and manual paths below two roots: the process's home, as JUCE reports
 * it, and the login home, named by an installed provider or else by the system's. The get methods
 * only compute paths, so a returned folder or file may not exist; the ensure methods create
 * folders. Preset trees prefer the login home once its shared folder exists and otherwise use the
 * process's home. Nothing is cached, so a new provider or a newly created shared folder can change
 * the next result.
 */
#include "processor/PathConstants.h"

#include "processor/ManualFileNames.h"
#include "processor/SystemLoginHomeProvider.h"

#include <unistd.h>

#include <atomic>

namespace
{
constexpr const char* MAKER_FOLDER = "Music/brelmont";
constexpr const char* PRODUCT_PARENT_FOLDER = "product";
constexpr const char* PRODUCT_FOLDER = "TESSARY_V2";
constexpr const char* SHARED_FOLDER = "shared";
constexpr const char* LOGIN_PRODUCT_PARENT = "Music/brelmont/product";
constexpr const char* LOGIN_LIMITER_PRESETS = "Music/brelmont/shared/preset/Limiter";
constexpr const char* LOGIN_SHARED_FOLDER = "Music/brelmont/shared";
constexpr const char* LIMITER_PRESETS_BELOW_SHARED = "preset/Limiter";
constexpr const char* STATE_FOLDER = "state";
constexpr const char* PRESET_FOLDER = "preset";
constexpr const char* CROSSFEED_TREE = "Verevoved";
constexpr const char* GRAPHS_TREE = "Graphs";
constexpr const char* COLOR_TREE = "Color";
constexpr const char* FACTORY_HALF = "FACTORY";
constexpr const char* USER_HALF = "USER";
constexpr const char* CROSSFEED_GROUP_FOLDER = "CROSSFEED";
constexpr const char* COLOR_GROUP_FOLDER = "COLOR";
constexpr const char* GRAPHS_FULL_FOLDER = "FULL";
constexpr const char* GRAPHS_SPLIT_FOLDER = "SPLIT";

// Not owned: an installed provider must outlive its use here. Null selects the system's provider.
std::atomic<const LoginHomeProvider*> installedLoginHomeProvider { nullptr };

juce::File getHomeDirectory()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

// The plain POSIX existence check: true for files and folders alike.
bool pathExists (const juce::File& file)
{
    const auto path = file.getFullPathName();
    return path.isNotEmpty() && ::access (path.toRawUTF8(), F_OK) == 0;
}

// Anything already at the path, even a plain file, counts as present and is left alone. A failed
// creation is not reported, so callers cannot take the folder's existence for granted.
void createWhenMissing (const juce::File& folder)
{
    if (! pathExists (folder))
        (void) folder.createDirectory();
}

// A kind tree lives below the login home's shared folder once that folder exists (other products
// of the maker may have created it); before that it falls back to the process's shared folder.
juce::File resolveKindTree (const char* treeName)
{
    const auto loginHome = PathConstants::getLoginHomeDirectory();
    const auto candidate =
        loginHome.getChildFile (LOGIN_SHARED_FOLDER).getChildFile (PRESET_FOLDER).getChildFile (treeName);

    // The candidate is returned even when just the shared folder exists, so that an ensure method
    // can create the tree there. With login home /l and process home /p, the Color tree is in /l
    // as soon as /l has the shared folder, and in /p before that.
    if (pathExists (candidate) || pathExists (loginHome.getChildFile (LOGIN_SHARED_FOLDER)))
        return candidate;

    return PathConstants::getSharedDirectory().getChildFile (PRESET_FOLDER).getChildFile (treeName);
}
} // namespace

juce::File PathConstants::getLoginHomeDirectory()
{
    const auto* provider = installedLoginHomeProvider.load (std::memory_order_acquire);
    const auto path =
        provider != nullptr ? provider->getLoginHomePath() : SystemLoginHomeProvider::getInstance().getLoginHomePath();

    // An unknown login home falls back to the process's home rather than the file system root.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : getHomeDirectory();
}

void PathConstants::setLoginHomeProvider (const LoginHomeProvider* provider) noexcept
{
    installedLoginHomeProvider.store (provider, std::memory_order_release);
}

juce::File PathConstants::getProductDirectory()
{
    return getHomeDirectory()
        .getChildFile (MAKER_FOLDER)
        .getChildFile (PRODUCT_PARENT_FOLDER)
        .getChildFile (PRODUCT_FOLDER);
}

// The same folder as getProductDirectory but below the login home; the two are equal when both
// homes are. The path is only assembled, with no symbolic link resolved.
juce::File PathConstants::getProductDirectoryRealPath()
{
    return getLoginHomeDirectory().getChildFile (LOGIN_PRODUCT_PARENT).getChildFile (PRODUCT_FOLDER);
}

juce::File PathConstants::getSharedDirectory()
{
    return getHomeDirectory().getChildFile (MAKER_FOLDER).getChildFile (SHARED_FOLDER);
}

// Follows the same rule as resolveKindTree for the Limiter tree. None of the ensure methods
// creates this folder, so a caller must cope with its absence.
juce::File PathConstants::getLimiterPresetDirectoryRealPath()
{
    const auto loginHome = getLoginHomeDirectory();
    const auto candidate = loginHome.getChildFile (LOGIN_LIMITER_PRESETS);

    if (pathExists (candidate) || pathExists (loginHome.getChildFile (LOGIN_SHARED_FOLDER)))
        return candidate;

    return getSharedDirectory().getChildFile (LIMITER_PRESETS_BELOW_SHARED);
}

// Works below the process's home, whatever the login home is, and goes from the outermost folder
// inward, ending with the state folder inside the product folder.
void PathConstants::ensureStateDirectoryExists()
{
    const auto maker = getHomeDirectory().getChildFile (MAKER_FOLDER);
    const auto productParent = maker.getChildFile (PRODUCT_PARENT_FOLDER);
    const auto product = productParent.getChildFile (PRODUCT_FOLDER);

    createWhenMissing (maker);
    createWhenMissing (productParent);
    createWhenMissing (product);
    createWhenMissing (getProductDirectory().getChildFile (STATE_FOLDER));
}

juce::File PathConstants::getSharedCrossfeedPresetDirectory()
{
    return resolveKindTree (CROSSFEED_TREE);
}

juce::File PathConstants::getSharedGraphsPresetDirectory()
{
    return resolveKindTree (GRAPHS_TREE);
}

juce::File PathConstants::getSharedColorPresetDirectory()
{
    return resolveKindTree (COLOR_TREE);
}

// The panel name is used directly as a folder name. ensureSharedGraphsDirectoryExists creates just
// FULL and SPLIT, so another name gives a folder that it does not prepare.
juce::File PathConstants::getSharedGraphsFactoryDirectory (const char* panelName)
{
    return getSharedGraphsPresetDirectory().getChildFile (FACTORY_HALF).getChildFile (panelName);
}

juce::File PathConstants::getSharedGraphsUserDirectory (const char* panelName)
{
    return getSharedGraphsPresetDirectory().getChildFile (USER_HALF).getChildFile (panelName);
}

juce::File PathConstants::getSharedColorFactoryDirectory()
{
    return getSharedColorPresetDirectory().getChildFile (FACTORY_HALF).getChildFile (COLOR_GROUP_FOLDER);
}

juce::File PathConstants::getSharedColorUserDirectory()
{
    return getSharedColorPresetDirectory().getChildFile (USER_HALF).getChildFile (COLOR_GROUP_FOLDER);
}

// Creates the shared and preset folders below the process's home, even if the preset trees resolve
// to the login home.
void PathConstants::ensureSharedPresetDirectoryExists()
{
    createWhenMissing (getHomeDirectory().getChildFile (MAKER_FOLDER));
    createWhenMissing (getSharedDirectory());
    createWhenMissing (getSharedDirectory().getChildFile (PRESET_FOLDER));
}

void PathConstants::ensureSharedCrossfeedDirectoryExists()
{
    // Must run before the tree is resolved: when both homes are the same, it creates the very
    // shared folder that resolveKindTree looks for.
    ensureSharedPresetDirectoryExists();

    const auto tree = getSharedCrossfeedPresetDirectory();
    // The tree may lie in the login home, where the preset folder above it can still be missing;
    // JUCE's createDirectory also creates missing parents.
    createWhenMissing (tree);
    createWhenMissing (tree.getChildFile (FACTORY_HALF));
    createWhenMissing (tree.getChildFile (USER_HALF));
    createWhenMissing (
        getSharedCrossfeedPresetDirectory().getChildFile (FACTORY_HALF).getChildFile (CROSSFEED_GROUP_FOLDER));
    createWhenMissing (
        getSharedCrossfeedPresetDirectory().getChildFile (USER_HALF).getChildFile (CROSSFEED_GROUP_FOLDER));
}

void PathConstants::ensureSharedGraphsDirectoryExists()
{
    ensureSharedPresetDirectoryExists();

    const auto tree = getSharedGraphsPresetDirectory();
    createWhenMissing (tree);
    // Gives both halves the same layout: two halves with two panel folders each, so six folders
    // below the tree.
    for (const auto* half : { FACTORY_HALF, USER_HALF })
    {
        createWhenMissing (tree.getChildFile (half));
        createWhenMissing (tree.getChildFile (half).getChildFile (GRAPHS_FULL_FOLDER));
        createWhenMissing (tree.getChildFile (half).getChildFile (GRAPHS_SPLIT_FOLDER));
    }
}

void PathConstants::ensureSharedColorDirectoryExists()
{
    ensureSharedPresetDirectoryExists();

    const auto tree = getSharedColorPresetDirectory();
    createWhenMissing (tree);
    for (const auto* half : { FACTORY_HALF, USER_HALF })
    {
        createWhenMissing (tree.getChildFile (half));
        createWhenMissing (tree.getChildFile (half).getChildFile (COLOR_GROUP_FOLDER));
    }
}

// The code is sanitised before it becomes part of a path: "FR" looks for the French manual, and an
// unknown code for the English one.
juce::File PathConstants::getManualFileForLanguage (const juce::String& languageCode)
{
    const auto name = ManualFileNames::getManualFileName (ManualFileNames::sanitiseLanguageCode (languageCode));
    const auto inLoginHome = getProductDirectoryRealPath().getChildFile ("data/manual").getChildFile (name);

    // Unlike pathExists, this accepts a file but not a folder of that name.
    if (inLoginHome.existsAsFile())
        return inLoginHome;

    // Returned without a check, so the caller must test that the file exists. A missing
    // translation does not lead to the English manual.
    return getProductDirectory().getChildFile ("data/manual").getChildFile (name);
}
