#include "support/TemporaryHome.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace TessaryTest
{
namespace
{
void setOrClear (const char* name, bool hadValue, const juce::String& value)
{
    if (hadValue)
        ::setenv (name, value.toRawUTF8(), 1);
    else
        ::unsetenv (name);
}
} // namespace

TemporaryHome::TemporaryHome()
{
    const auto parent = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessary-test-home");
    parent.createDirectory();

    // Test processes run in parallel: the folder is taken with an exclusive mkdir, so two
    // processes that pick the same free name at once never share a home.
    do
        home = parent.getNonexistentChildFile ("home", {}, false);
    while (::mkdir (home.getFullPathName().toRawUTF8(), 0700) != 0 && errno == EEXIST);

    if (const char* value = std::getenv ("HOME"))
    {
        hadHome = true;
        previousHome = value;
    }
    if (const char* value = std::getenv (LOGIN_HOME_ENV))
    {
        hadLoginHome = true;
        previousLoginHome = value;
    }

    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv (LOGIN_HOME_ENV, home.getFullPathName().toRawUTF8(), 1);
}

TemporaryHome::~TemporaryHome()
{
    setOrClear ("HOME", hadHome, previousHome);
    setOrClear (LOGIN_HOME_ENV, hadLoginHome, previousLoginHome);
    home.deleteRecursively();
}

juce::File TemporaryHome::getMusicFolder() const
{
    auto music = home.getChildFile ("Music");
    music.createDirectory();
    return music;
}
} // namespace TessaryTest
