#include "processor/VESKLimiterAudioProcessor.h"

#include <gtest/gtest.h>

TEST (VESKLimiterAudioProcessor, DeclaresOneStereoInputAndOutputBus)
{
    VESKLimiterAudioProcessor processor;

    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}
