#include "services/OneShotJobs.h"
#include "services/VersionCheckService.h"
#include "support/TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The whole run lives inside a temporary home, so a test that forgets its own fixture still
// cannot touch the real one; tests that write files take a fresh TemporaryHomeTest each.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    TessaryTest::TemporaryHome runHome;

    // Every editor checks for a newer version: no test reaches the maker's server (the port is
    // closed, so a check fails at once); tests of the check point it at a local server.
    VersionCheckService::setBaseAddress ("http://127.0.0.1:9/");

    const int result = RUN_ALL_TESTS();

    // Background jobs post to the message thread: end them while it still exists.
    OneShotJobs::getInstance().stopAll();

    juce::DeletedAtShutdown::deleteAll();
    return result;
}
