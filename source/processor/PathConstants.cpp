#include "processor/PathConstants.h"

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

void createWhenMissing (const juce::File& folder)
{
    if (! pathExists (folder))
        (void) folder.createDirectory();
}
} // namespace

juce::File PathConstants::getLoginHomeDirectory()
{
    const auto* provider = installedLoginHomeProvider.load (std::memory_order_acquire);
    const auto path = provider != nullptr ? provider->getLoginHomePath()
                                          : SystemLoginHomeProvider::getInstance().getLoginHomePath();

    // An unknown login home falls back to the process's home rather than the file system root.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : getHomeDirectory();
}

void PathConstants::setLoginHomeProvider (const LoginHomeProvider* provider) noexcept
{
    installedLoginHomeProvider.store (provider, std::memory_order_release);
}

juce::File PathConstants::getProductDirectory()
{
    return getHomeDirectory().getChildFile (MAKER_FOLDER).getChildFile (PRODUCT_PARENT_FOLDER).getChildFile (PRODUCT_FOLDER);
}

juce::File PathConstants::getProductDirectoryRealPath()
{
    return getLoginHomeDirectory().getChildFile (LOGIN_PRODUCT_PARENT).getChildFile (PRODUCT_FOLDER);
}

juce::File PathConstants::getSharedDirectory()
{
    return getHomeDirectory().getChildFile (MAKER_FOLDER).getChildFile (SHARED_FOLDER);
}

juce::File PathConstants::getLimiterPresetDirectoryRealPath()
{
    const auto loginHome = getLoginHomeDirectory();
    const auto candidate = loginHome.getChildFile (LOGIN_LIMITER_PRESETS);

    if (pathExists (candidate) || pathExists (loginHome.getChildFile (LOGIN_SHARED_FOLDER)))
        return candidate;

    return getSharedDirectory().getChildFile (LIMITER_PRESETS_BELOW_SHARED);
}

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
