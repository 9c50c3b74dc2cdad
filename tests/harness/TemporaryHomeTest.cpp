/*
 * Checks that the fixture points both home variables and JUCE's user home at one folder below the
 * temporary directory, and that this is not the home in the password database.
 */
#include "support/TemporaryHomeTest.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

using TessaryTest::TemporaryHomeTest;

namespace
{
/** The home of the user running the tests, from the password database: where files would land
    without the fixture. */
juce::File realLoginHome()
{
    // Holds the strings that the entry's pointers refer to, so it must outlive the copy of pw_dir;
    // an entry too large for it ends in the empty file below.
    std::vector<char> buffer (16384);
    passwd entry {};
    passwd* found = nullptr;

    // A user without an entry gives a return of 0 with found left null, so the return value alone
    // is not enough.
    if (::getpwuid_r (::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || found->pw_dir == nullptr)
        return {};

    return juce::File (juce::String::fromUTF8 (found->pw_dir));
}
} // namespace

TEST_F (TemporaryHomeTest, HomeAndLoginHomeNameAFreshTemporaryFolder)
{
    const auto realHome = realLoginHome();
    const juce::String homeVar (std::getenv ("HOME"));
    const juce::String loginVar (std::getenv (TessaryTest::LOGIN_HOME_ENV));

    EXPECT_EQ (homeVar, home().getFullPathName());
    EXPECT_EQ (loginVar, home().getFullPathName());
    EXPECT_TRUE (home().isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)));
    EXPECT_EQ (juce::File::getSpecialLocation (juce::File::userHomeDirectory), home());
    // An empty file would differ from the temporary home too, and the next check would then pass
    // without proving anything.
    ASSERT_NE (realHome, juce::File()) << "the running user has no entry in the password database";
    EXPECT_NE (home(), realHome);
}
