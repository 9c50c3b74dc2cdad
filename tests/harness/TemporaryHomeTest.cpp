#include "support/TemporaryHomeTest.h"

#include <cstdlib>

using TessaryTest::TemporaryHomeTest;

TEST_F (TemporaryHomeTest, HomeAndLoginHomeNameAFreshTemporaryFolder)
{
    const juce::File realHome ("/root");
    const juce::String homeVar (std::getenv ("HOME"));
    const juce::String loginVar (std::getenv (TessaryTest::LOGIN_HOME_ENV));

    EXPECT_EQ (homeVar, home().getFullPathName());
    EXPECT_EQ (loginVar, home().getFullPathName());
    EXPECT_TRUE (home().isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)));
    EXPECT_EQ (juce::File::getSpecialLocation (juce::File::userHomeDirectory), home());
    EXPECT_NE (home(), realHome);
}
