/*
 * Pins the slot layout of the published loudness array and the value each slot holds before
 * anything is measured.
 */
#include "processor/PublishedLoudness.h"

#include <gtest/gtest.h>

TEST (PublishedLoudness, InputSixThenOutputSixEachStartingAtItsNoneValue)
{
    using namespace PublishedLoudness;

    struct Row
    {
        int index;
        float none;
    };
    const Row rows[] = { { input (MOMENTARY), -100.0f },       { input (SHORT_TERM), -100.0f },
                         { input (INTEGRATED), -100.0f },      { input (LOUDNESS_RANGE), 0.0f },
                         { input (TRUE_PEAK_LEFT), -100.0f },  { input (TRUE_PEAK_RIGHT), -100.0f },
                         { output (MOMENTARY), -100.0f },      { output (SHORT_TERM), -100.0f },
                         { output (INTEGRATED), -100.0f },     { output (LOUDNESS_RANGE), 0.0f },
                         { output (TRUE_PEAK_LEFT), -100.0f }, { output (TRUE_PEAK_RIGHT), -100.0f } };

    Values values;
    // Fills the slots with a value no row expects, so one that setAllToNone skips fails below.
    for (auto& v : values)
        v.store (123.0f);
    setAllToNone (values);

    // An assert, because with a larger count the loop would read past the twelve rows.
    ASSERT_EQ (NUM_VALUES, 12);
    for (int i = 0; i < NUM_VALUES; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (rows[i].index, i);
        EXPECT_EQ (values[(size_t) i].load(), rows[i].none);
    }
}
