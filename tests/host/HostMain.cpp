#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// The plug-ins under test construct the real processor, which keeps files under the home folder:
// the whole run lives in a temporary one, for HOME and the login home alike.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tessary-host-test-home")
                          .getNonexistentChildFile ("home", {}, false);
    (void) home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("TESSARY_LOGIN_HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
        juce::DeletedAtShutdown::deleteAll();
    }

    (void) home.deleteRecursively();
    return result;
}
