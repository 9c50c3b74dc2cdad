/*
 * Checks the path from stereo sample pairs to the drawn level view. A pair becomes a record with
 * an angle, a radius and an angle bin; every second accepted push is stored, and buildFrame turns
 * the stored records into needles, glow rays and envelopes. The helpers feed constant pairs, so
 * the expected lines can be worked out by hand. Envelopes carry over from one buildFrame to the
 * next, so the number of paints matters.
 */
#include "ui/graphs/stereo/PolarLevelModel.h"
#include "ui/graphs/stereo/SubPathCount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float PI = juce::MathConstants<float>::pi;
constexpr float CX = 200.0f, BASE = 170.0f, R = 160.0f;

// Pushes a pair so that it is stored (every second push is).
void store (PolarLevelModel& model, float left, float right)
{
    // Both pushes carry the same pair, so exactly one is stored whichever half of the cadence the
    // model is in.
    model.pushSample (left, right);
    model.pushSample (left, right);
}

// Replaces all records stored before, so the next frame sees this pair alone.
void fill (PolarLevelModel& model, float left, float right)
{
    for (int i = 0; i < PolarLevelModel::NUM_RECORDS; ++i)
        store (model, left, right);
}

int countLines (const std::array<std::array<juce::Path, PolarLevelModel::NUM_STEPS>, 2>& set, int group)
{
    int count = 0;
    for (const auto& path : set[(size_t) group])
        count += StereoViewTest::countSubPaths (path);
    return count;
}

TEST (PolarLevelModel, SamplesFoldOntoTheirAngleBins)
{
    struct Case
    {
        const char* name;
        float left, right;
        float angle, radius;
        std::initializer_list<int> bins;
    };

    // The radii are the root mean square of the two channels: mono 0.5 gives sqrt((0.25 + 0.25) /
    // 2) = 0.5, left only at 1.0 gives sqrt(0.5) = 0.7071.
    const Case cases[] {
        { "mono", 0.5f, 0.5f, 0.0f, 0.5f, { 90 } },
        { "negative mono", -0.5f, -0.5f, 0.0f, 0.5f, { 90 } },
        { "left only", 1.0f, 0.0f, -PI / 4.0f, 0.70710678f, { 45 } },
        { "left only, negative half-wave", -1.0f, 0.0f, -PI / 4.0f, 0.70710678f, { 45 } },
        { "right only", 0.0f, 1.0f, PI / 4.0f, 0.70710678f, { 135 } },
        { "right only, negative half-wave", 0.0f, -0.3f, PI / 4.0f, 0.3f * 0.70710678f, { 135 } },
        { "inverted", 0.5f, -0.5f, -PI / 2.0f, 0.5f, { 0, 179 } },
        { "inverted, other sign", -0.5f, 0.5f, PI / 2.0f, 0.5f, { 0, 179 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto record = PolarLevelModel::makeRecord (c.left, c.right);
        EXPECT_TRUE (record.valid);
        EXPECT_NEAR (std::abs (record.angle), std::abs (c.angle), 1.0e-6f);
        // Inverted pairs lie on the baseline, where -pi/2 and pi/2 are the same line, so the sign
        // is left open there, just as bins 0 and 179 are both accepted.
        if (std::abs (c.angle) < PI / 2.0f)
        {
            EXPECT_NEAR (record.angle, c.angle, 1.0e-6f);
        }
        EXPECT_NEAR (record.radius, c.radius, 1.0e-6f);
        EXPECT_NE (std::find (c.bins.begin(), c.bins.end(), record.bin), c.bins.end()) << record.bin;
    }

    const auto infinite = PolarLevelModel::makeRecord (std::numeric_limits<float>::infinity(), 0.0f);
    EXPECT_FALSE (infinite.valid);
    EXPECT_EQ (infinite.radius, 0.0f);
    EXPECT_EQ (infinite.bin, 0);
}

TEST (PolarLevelModel, NaNSamplesAreDroppedBeforeTheDecimation)
{
    PolarLevelModel model;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    model.pushSample (0.1f, 0.1f); // first of a pair: skipped
    model.pushSample (nan, 0.2f);  // dropped, does not count
    model.pushSample (0.3f, 0.3f); // stored
    // Had the NaN counted as the second push, the 0.3 pair would be the first of a new pair and
    // slot 0 could not hold it.
    EXPECT_EQ (model.getWriteIndex(), 1);
    EXPECT_EQ (model.getRecords()[0].left, 0.3f);

    store (model, std::numeric_limits<float>::infinity(), 0.0f); // stored, but never drawn
    EXPECT_EQ (model.getWriteIndex(), 2);
    EXPECT_FALSE (model.getRecords()[1].valid);
}

TEST (PolarLevelModel, FullScaleMonoHasANeedleOf99PercentStraightUp)
{
    PolarLevelModel model;
    PolarLevelModel::Frame frame;

    // A sine's peaks reach radius 1 in bin 90; its zero crossings add nothing.
    for (int i = 0; i < 2048; ++i)
    {
        // Stored samples are 0.2 rad apart, so one peak can be missed by 0.1 rad, where the sine
        // is only 0.995. Over many periods some sample comes within the 0.045 rad that the 1.0e-3
        // tolerance on globalMax needs.
        const auto s = std::sin (0.1f * (float) i);
        model.pushSample (s, s);
    }

    model.buildFrame (CX, BASE, R, frame);
    EXPECT_NEAR (frame.globalMax, 1.0f, 1.0e-3f);

    // The loudest bin's needle: centre group, top alpha step, 0.99 R straight up.
    const auto& needle = frame.needles[PolarLevelModel::centreGroup][7];
    ASSERT_EQ (StereoViewTest::countSubPaths (needle), 1);
    const auto bounds = needle.getBounds();
    EXPECT_NEAR (bounds.getCentreX(), CX, 1.0e-3f);
    EXPECT_NEAR (bounds.getHeight(), 0.99f * frame.globalMax * R, 1.0e-2f);
    EXPECT_EQ (countLines (frame.needles, PolarLevelModel::outerGroup), 0);

    // The glow ray of bin 90 leans about a degree right of vertical, 0.8 long.
    const auto& glow = frame.glowRays[PolarLevelModel::centreGroup][6];
    ASSERT_EQ (StereoViewTest::countSubPaths (glow), 1);
    // The width and height of a straight line's bounds give its angle from the vertical but not
    // its side, so the right edge is checked against CX as well.
    const auto lean = std::atan2 (glow.getBounds().getWidth(), glow.getBounds().getHeight());
    EXPECT_NEAR (lean, PI / 179.0f, 1.0e-3f);
    EXPECT_GT (glow.getBounds().getRight(), CX);
}

TEST (PolarLevelModel, OneSidedAndInvertedContentPointWhereTheyBelong)
{
    struct Case
    {
        const char* name;
        float left, right;
        float needleAngle; // from vertical, positive to the right
        int group, glowRays;
        bool bothHalfWaves; // inverted content's two signs fold to the two ends of the baseline
    };

    // The glow counts fit a ray angle of (bin / 179 - 0.5) * 360 degrees: bin 45 gives about
    // -89.5, just above the baseline, and bin 135 about 91.5, just below it. Bin 90 gives the one
    // degree lean of the test above.
    const Case cases[] {
        { "left only", 0.8f, 0.0f, -PI / 4.0f, PolarLevelModel::centreGroup, 1, true },
        { "right only: the glow ray would end below the baseline", 0.0f, 0.8f, PI / 4.0f, PolarLevelModel::centreGroup,
          0, true },
        { "inverted: along the baseline, no glow", 0.6f, -0.6f, -PI / 2.0f, PolarLevelModel::outerGroup, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PolarLevelModel model;
        PolarLevelModel::Frame frame;
        fill (model, c.left, c.right);
        if (c.bothHalfWaves)
            fill (model, -c.left, -c.right); // the other half-wave lands on the same bin
        model.buildFrame (CX, BASE, R, frame);

        int needles = 0;
        for (const auto& path : frame.needles[(size_t) c.group])
        {
            if (path.isEmpty())
                continue;

            ++needles;
            juce::Path::Iterator it (path);
            ASSERT_TRUE (it.next());
            EXPECT_NEAR (it.x1, CX, 1.0e-3f);
            EXPECT_NEAR (it.y1, BASE, 1.0e-3f);
            ASSERT_TRUE (it.next());
            // The second path element is the needle's tip. With y growing downwards, BASE - y is
            // its height, so straight up gives 0 and the left end of the baseline -pi/2.
            EXPECT_NEAR (std::atan2 (it.x1 - CX, BASE - it.y1), c.needleAngle, 1.0e-3f);
        }

        EXPECT_EQ (needles, 1);
        EXPECT_EQ (countLines (frame.glowRays, 0) + countLines (frame.glowRays, 1), c.glowRays);
    }
}

TEST (PolarLevelModel, EnvelopesHoldAndFallOnePercentAPaintOnceSilent)
{
    PolarLevelModel model;
    PolarLevelModel::Frame frame;
    fill (model, 0.5f, 0.5f);

    // Records stay, so every paint raises the envelope again before it decays.
    model.buildFrame (CX, BASE, R, frame);
    model.buildFrame (CX, BASE, R, frame);
    // Without the second raise to 0.5, two paints would have left 0.5 * 0.99 * 0.99 = 0.490
    // instead of 0.495.
    EXPECT_NEAR (model.getEnvelope (PolarLevelModel::centreEnvelope)[90], 0.5f * 0.99f, 1.0e-6f);
    EXPECT_FALSE (frame.envelopes[PolarLevelModel::centreEnvelope].isEmpty());
    EXPECT_TRUE (frame.envelopes[PolarLevelModel::leftEnvelope].isEmpty());

    // Once 512 silent samples are stored the rays and needles are gone and the envelope falls.
    fill (model, 0.0f, 0.0f);
    model.buildFrame (CX, BASE, R, frame);
    model.buildFrame (CX, BASE, R, frame);
    // Starting from 0.495, the two silent paints give 0.49005 and then 0.48515.
    EXPECT_NEAR (model.getEnvelope (PolarLevelModel::centreEnvelope)[90], 0.5f * 0.99f * 0.99f * 0.99f, 1.0e-6f);
    // The same frame object held a needle before, so this also shows that buildFrame clears old
    // lines.
    EXPECT_EQ (countLines (frame.needles, 0) + countLines (frame.glowRays, 0), 0);
    EXPECT_EQ (frame.globalMax, 0.0f);
}
} // namespace
