/*
 * Pins down where the product, shared, state and limiter preset folders lie and which home each is
 * built under. Two homes matter: the process's home, which the fixture points at a temporary
 * folder, and the login home, which a provider supplies. Tests that need the two to differ install
 * a SeparateLoginHome for their duration, while the last test goes through the system provider and
 * changes the environment variables it reads.
 */
#include "processor/LoginHomeProvider.h"
#include "processor/PathConstants.h"
#include "processor/SystemLoginHomeProvider.h"

#include "support/TemporaryHomeTest.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace
{
// A provider with one unchanging answer, so a test can decide the login home without touching the
// environment.
class FixedLoginHome final : public LoginHomeProvider
{
public:
    explicit FixedLoginHome (juce::String pathToUse)
        : path (std::move (pathToUse))
    {
    }
    juce::String getLoginHomePath() const override { return path; }

private:
    juce::String path;
};

/** Installs a login home separate from the process's home for one test. */
class SeparateLoginHome
{
public:
    explicit SeparateLoginHome (const juce::File& folder)
        : provider (folder.getFullPathName())
    {
        // PathConstants is handed the address of a member, so this object has to stay alive while
        // paths are looked up. The destructor withdraws the pointer before the member is
        // destroyed.
        PathConstants::setLoginHomeProvider (&provider);
    }
    ~SeparateLoginHome() { PathConstants::setLoginHomeProvider (nullptr); }

private:
    FixedLoginHome provider;
};

using PathConstantsTest = TessaryTest::TemporaryHomeTest;
} // namespace

TEST_F (PathConstantsTest, FoldersAreBuiltLiterallyUnderBothHomes)
{
    // Lies inside the temporary home but is a different folder, so a path built under the wrong
    // home fails the comparison.
    const auto login = home().getChildFile ("login");
    SeparateLoginHome separate (login);

    EXPECT_EQ (PathConstants::getProductDirectory(), home().getChildFile ("Music/brelmont/product/TESSARY_V2"));
    EXPECT_EQ (PathConstants::getSharedDirectory(), home().getChildFile ("Music/brelmont/shared"));
    EXPECT_EQ (PathConstants::getProductDirectoryRealPath(), login.getChildFile ("Music/brelmont/product/TESSARY_V2"));
}

TEST_F (PathConstantsTest, ProductFoldersAgreeWhenTheProcessHomeIsTheLoginHome)
{
    // The fixture points both HOME and the login-home override at the same folder.
    EXPECT_EQ (PathConstants::getProductDirectory(), PathConstants::getProductDirectoryRealPath());
}

TEST_F (PathConstantsTest, EnsureStateDirectoryCreatesOnlyTheStateFolderChain)
{
    PathConstants::ensureStateDirectoryExists();

    const auto state = home().getChildFile ("Music/brelmont/product/TESSARY_V2/state");
    EXPECT_TRUE (state.isDirectory());
    EXPECT_FALSE (home().getChildFile ("Music/brelmont/shared").exists());

    // A second call finds everything in place and changes nothing.
    state.getChildFile ("keep.txt").replaceWithText ("x");
    PathConstants::ensureStateDirectoryExists();
    EXPECT_TRUE (state.getChildFile ("keep.txt").existsAsFile());
    // The recursive count takes in product, TESSARY_V2, state and keep.txt, which makes 4. A stray
    // file or folder from either call would raise it.
    EXPECT_EQ (home().getChildFile ("Music/brelmont").findChildFiles (juce::File::findFilesAndDirectories, true).size(),
               4);
}

TEST_F (PathConstantsTest, LimiterPresetFolderPrefersTheLoginHomeWhenItsSharedFolderExists)
{
    const auto login = home().getChildFile ("login");
    SeparateLoginHome separate (login);

    struct Case
    {
        const char* name;
        const char* createUnderLogin;
        bool expectLoginForm;
    };
    const Case cases[] = {
        { "nothing present", nullptr, false },
        { "only the login shared folder", "Music/brelmont/shared", true },
        { "the login limiter folder itself", "Music/brelmont/shared/preset/Limiter", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Clears what the previous case created, or its shared folder would decide this case too.
        login.deleteRecursively();
        if (c.createUnderLogin != nullptr)
        {
            ASSERT_TRUE (login.getChildFile (c.createUnderLogin).createDirectory());
        }

        const auto expected = c.expectLoginForm ? login.getChildFile ("Music/brelmont/shared/preset/Limiter")
                                                : home().getChildFile ("Music/brelmont/shared/preset/Limiter");
        EXPECT_EQ (PathConstants::getLimiterPresetDirectoryRealPath(), expected);
        EXPECT_FALSE (home().getChildFile ("Music/brelmont/shared").exists()) << "nothing is created";
    }
}

TEST_F (PathConstantsTest, SystemLoginHomeIsTheOverrideElseAnAbsoluteHomeElseThePasswordDatabase)
{
    const auto* entry = ::getpwuid (::geteuid());
    ASSERT_NE (entry, nullptr);
    // Copied into a String at once, because getpwuid returns storage that a later call may
    // overwrite.
    const auto passwordHome = juce::String::fromUTF8 (entry->pw_dir);
    const auto otherHome = home().getChildFile ("elsewhere").getFullPathName();
    const auto overrideHome = home().getChildFile ("override").getFullPathName();

    struct Row
    {
        const char* overrideValue; // nullptr: unset
        const char* homeValue;     // nullptr: unset
        juce::String expected;
    };

    // The raw pointers point into overrideHome and otherHome, which therefore have to outlive the
    // table. The row with relative/home shows that a HOME which is not an absolute path is passed
    // over in favour of the password database.
    const Row rows[] = {
        { overrideHome.toRawUTF8(), otherHome.toRawUTF8(), overrideHome },
        { "", otherHome.toRawUTF8(), otherHome },
        { nullptr, otherHome.toRawUTF8(), otherHome },
        { nullptr, "relative/home", passwordHome },
        { nullptr, "", passwordHome },
        { nullptr, nullptr, passwordHome },
    };

    const auto set = [] (const char* name, const char* value)
    {
        if (value != nullptr)
            ::setenv (name, value, 1);
        else
            ::unsetenv (name);
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String ("override ") + (row.overrideValue != nullptr ? row.overrideValue : "unset")
                      + ", HOME " + (row.homeValue != nullptr ? row.homeValue : "unset"));
        set (SystemLoginHomeProvider::OVERRIDE_ENVIRONMENT_VARIABLE, row.overrideValue);
        set ("HOME", row.homeValue);

        // The same provider is asked for each row after the environment has changed, so a path
        // remembered from an earlier row would fail here.
        EXPECT_EQ (SystemLoginHomeProvider::getInstance().getLoginHomePath(), row.expected);
        EXPECT_EQ (PathConstants::getLoginHomeDirectory().getFullPathName(), row.expected);
    }
    // The fixture's teardown puts HOME and the override back.
}
