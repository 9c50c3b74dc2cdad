/*
 * Checks the arithmetic behind two background effects: a glow that follows levels read from a
 * MeterSnapshot, and a grain frame drawn from a seed. The glow test publishes levels, calls update
 * once for each simulated paint and compares both the smoothed dB values and the glow amounts they
 * lead to. The grain tests first pin down the small helper functions for seeds, speck counts and
 * cross-fades, then render whole frames and compare their pixels.
 */
#include "support/ImageDifference.h"
#include "ui/backgrounds/GrainNoise.h"
#include "ui/backgrounds/HexagonMeterGlow.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
using VESKVisualization::MeterSnapshot;

// Gives left and right the same level, so the expected values do not depend on how update combines
// the two channels. ready is set last, so a reader that tests it first finds the levels in place.
void publish (MeterSnapshot& snapshot, float inputDb, float reductionDb)
{
    snapshot.values[MeterSnapshot::inputRmsLeft].store (inputDb);
    snapshot.values[MeterSnapshot::inputRmsRight].store (inputDb);
    snapshot.values[MeterSnapshot::gainReductionLeft].store (reductionDb);
    snapshot.values[MeterSnapshot::gainReductionRight].store (reductionDb);
    snapshot.ready.store (true);
}

} // namespace

TEST (HexagonMeterGlow, MeterCases)
{
    struct Row
    {
        const char* name;
        float inputDb, reductionDb;
        int paints;
        float inputGlow, reductionGlow, reductionAmount;
    };

    // The input glow runs from 0.1 at -20 dB to 0.4 at -6 dB and is held at both ends. At -13 dB,
    // 7 of the 14 dB are covered: 0.1 + 0.3 * 7 / 14 = 0.25. The reduction amount is the dB value
    // over 12, held at 1.
    const std::vector<Row> rows {
        { "-6 dB held long", -6.0f, 0.0f, 80, 0.4f, 0.0f, 0.0f },
        { "louder than -6 dB", 0.0f, 0.0f, 80, 0.4f, 0.0f, 0.0f },
        { "-20 dB", -20.0f, 0.0f, 80, 0.1f, 0.0f, 0.0f },
        { "-40 dB", -40.0f, 0.0f, 80, 0.1f, 0.0f, 0.0f },
        { "-13 dB, half-way", -13.0f, 0.0f, 80, 0.25f, 0.0f, 0.0f },
        { "12 dB of reduction", -6.0f, 12.0f, 80, 0.4f, 0.3f, 1.0f },
        { "20 dB of reduction", -6.0f, 20.0f, 80, 0.4f, 0.3f, 1.0f },
        { "6 dB of reduction", -6.0f, 6.0f, 120, 0.4f, 0.2f, 0.5f },
        { "not finite counts as -100 dB", std::numeric_limits<float>::quiet_NaN(),
          std::numeric_limits<float>::infinity(), 80, 0.1f, 0.0f, 0.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        MeterSnapshot snapshot;
        HexagonMeterGlow glow;

        // An update before ready must leave the start values alone, or the glow would begin from
        // levels nobody has published.
        glow.update (snapshot);
        EXPECT_EQ (glow.inputGlow, 0.0f) << "nothing before the snapshot is ready";
        EXPECT_EQ (glow.smoothedInputDb, -100.0f);

        publish (snapshot, row.inputDb, row.reductionDb);

        for (int i = 0; i < row.paints; ++i)
            glow.update (snapshot);

        EXPECT_NEAR (glow.inputGlow, row.inputGlow, 1.0e-3f);
        EXPECT_NEAR (glow.reductionGlow, row.reductionGlow, 1.0e-3f);
        EXPECT_NEAR (glow.reductionAmount, row.reductionAmount, 1.0e-3f);
        // Each step builds on the previous smoothed value, so a single NaN let through would stay
        // there for good.
        EXPECT_TRUE (std::isfinite (glow.smoothedInputDb));
        EXPECT_TRUE (std::isfinite (glow.smoothedReductionDb));
    }

    // One paint moves by 0.3 of the way up and 0.08 of the way down.
    MeterSnapshot snapshot;
    HexagonMeterGlow glow;
    // Smoothing starts at -100 dB input and 0 dB reduction: -100 + 0.3 * 100 = -70, and 0 + 0.3 *
    // 10 = 3.
    publish (snapshot, 0.0f, 10.0f);
    glow.update (snapshot);
    EXPECT_FLOAT_EQ (glow.smoothedInputDb, -70.0f);
    EXPECT_FLOAT_EQ (glow.smoothedReductionDb, 3.0f);
    // Falling from there: -70 - 0.08 * 30 = -72.4, and 3 - 0.08 * 3 = 2.76.
    publish (snapshot, -100.0f, 0.0f);
    glow.update (snapshot);
    EXPECT_FLOAT_EQ (glow.smoothedInputDb, -72.4f);
    EXPECT_FLOAT_EQ (glow.smoothedReductionDb, 2.76f);
}

TEST (GrainNoise, SeedsSpecksAndCrossFade)
{
    EXPECT_EQ (GrainNoise::seedForFrame (0), 12345u);
    EXPECT_EQ (GrainNoise::seedForFrame (3), 3u * 7919u + 12345u);
    EXPECT_EQ (GrainNoise::seedForFrame (1000000), static_cast<juce::uint32> (1000000u * 7919u + 12345u))
        << "wraps in 32 bits";

    // One speck for each full 8000 pixels: 99 * 80 = 7920 gives none, 400 * 300 = 120000 gives 15.
    EXPECT_EQ (GrainNoise::speckCount (100, 80), 1);
    EXPECT_EQ (GrainNoise::speckCount (99, 80), 0) << "below 8000 pixels";
    EXPECT_EQ (GrainNoise::speckCount (400, 300), 15);
    EXPECT_EQ (GrainNoise::speckCount (0, 500), 0);

    EXPECT_EQ (GrainNoise::crossFadeMix (0.10f), 0.0f) << "only image A";
    EXPECT_FLOAT_EQ (GrainNoise::crossFadeMix (0.50f), 0.5f) << "both at half";
    EXPECT_EQ (GrainNoise::crossFadeMix (0.90f), 1.0f) << "only image B";

    // At 15 frames a second this time is 2.5 frames in: frame 2, half-way to the next.
    const auto position = GrainNoise::framePosition (2.5f / 15.0f);
    EXPECT_EQ (position.frame, 2);
    EXPECT_NEAR (position.fraction, 0.5f, 1.0e-4f);

    // From state 1 the generator reaches 1103527590; its upper bits give 16838, and 16838 / 32768
    // is about 0.514.
    juce::uint32 state = 1;
    EXPECT_NEAR (GrainNoise::nextValue (state),
                 static_cast<float> (((1103515245u + 12345u) >> 16) & 0x7fffu) / 32768.0f, 1.0e-7f);
}

TEST (GrainNoise, TheSameSeedGivesTheSameFrame)
{
    const GrainNoise::Palette palette { juce::Colours::red, juce::Colours::green, juce::Colours::blue,
                                        juce::Colours::white, juce::Colours::yellow };
    // Carried through all three renders without a reset, so a and b match only if the seed alone
    // decides the frame.
    juce::uint32 state = 0;
    juce::Image a, b, c;
    GrainNoise::render (a, 90, 60, GrainNoise::seedForFrame (4), palette, state);
    GrainNoise::render (b, 90, 60, GrainNoise::seedForFrame (4), palette, state);
    GrainNoise::render (c, 90, 60, GrainNoise::seedForFrame (5), palette, state);

    EXPECT_EQ (TessaryTest::compareImages (a, b).differing, 0);
    EXPECT_GT (TessaryTest::compareImages (a, c).differing, 0);

    // Rendering again into an image of the size reuses and clears it.
    const auto before = a;
    GrainNoise::render (a, 90, 60, GrainNoise::seedForFrame (5), palette, state);
    // Comparing two juce::Image objects asks whether they share pixel data, not whether the pixels
    // look alike, so this proves the reuse.
    EXPECT_TRUE (a == before);
    EXPECT_EQ (TessaryTest::compareImages (a, c).differing, 0);
}
