#include "services/OneShotJobs.h"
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

    const int result = RUN_ALL_TESTS();

    // Background jobs post to the message thread: end them while it still exists.
    OneShotJobs::getInstance().stopAll();

    juce::DeletedAtShutdown::deleteAll();
    return result;
}
