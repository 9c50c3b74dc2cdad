/*
 * Checks the 3D sample view in two layers: the projection that fits a dome into a view, and the
 * model that sorts a sample history into buckets of dots and stems. Each rebuild makes the dots
 * and stems afresh but moves the smoothed level on from its last value, so tests of the level
 * depend on the order and number of rebuilds.
 */
#include "ui/graphs/stereo/PolarSample3D.h"
#include "ui/graphs/stereo/SubPathCount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr int HISTORY = 2048;

// A full history of identical records, so a whole test case lands in one bucket. The default level
// of -1 is the one a freshly pushed PolarSampleModel record carries.
std::vector<PolarSampleRecord> history (float left = 0.0f, float right = 0.0f, float level = -1.0f)
{
    return std::vector<PolarSampleRecord> ((size_t) HISTORY, PolarSampleRecord { left, right, level, 0 });
}

template <typename Buckets>
int countNonEmpty (const Buckets& buckets)
{
    int count = 0;
    for (const auto& b : buckets)
        count += b.empty() ? 0 : 1;
    return count;
}

// juce::Path has isEmpty() rather than empty(), so the stem paths need their own overload; being
// no template, it is preferred for this array type.
int countNonEmpty (const std::array<juce::Path, PolarSample3D::NUM_BUCKETS>& paths)
{
    int count = 0;
    for (const auto& p : paths)
        count += p.isEmpty() ? 0 : 1;
    return count;
}

TEST (PolarSample3D, FitsTheDomeIntoTheView)
{
    // Width sets the fit here: the rim spans 2 * 170.88 = 341.76 of 400 pixels. The height is
    // centred, with 64.56 pixels left above the zenith and below the origin.
    const auto c = makeProjectionContext (400, 300, 1.0f, 0.0f, 0.0f, 0.0f, 0.4f);
    EXPECT_FLOAT_EQ (c.cameraDistance, 6.5f);
    EXPECT_NEAR (c.fitScale, 170.88f, 1.0e-3f);
    EXPECT_NEAR (c.originX, 200.0f, 1.0e-3f);
    EXPECT_NEAR (c.originY, 235.44f, 1.0e-3f);

    // The origin lands on the fitted origin; the rim's ends on either side of it; the zenith above.
    const auto origin = projectPoint (c, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (origin.pixel.x, c.originX);
    EXPECT_FLOAT_EQ (origin.perspective, 1.0f);
    EXPECT_NEAR (projectPoint (c, 1.0f, 0.0f, 0.0f).pixel.x, 200.0f + 170.88f, 1.0e-3f);
    EXPECT_NEAR (projectPoint (c, 0.0f, 0.0f, 1.0f).pixel.y, 235.44f - 170.88f, 1.0e-3f);

    // A zoom above 1 fits like 1; below it shrinks the picture.
    const auto zoomed = makeProjectionContext (400, 300, 1.5f, 0.0f, 0.0f, 0.0f, 0.4f);
    EXPECT_FLOAT_EQ (zoomed.fitScale, c.fitScale);
    EXPECT_NEAR (makeProjectionContext (400, 300, 0.5f, 0.0f, 0.0f, 0.0f, 0.4f).fitScale, 0.5f * c.fitScale, 1.0e-3f);

    // A degenerate view still fits to finite numbers.
    const auto tiny = makeProjectionContext (1, 1, 1.0f, 0.0f, 90.0f, 0.0f, 1.15f);
    EXPECT_TRUE (std::isfinite (tiny.fitScale) && std::isfinite (tiny.originX) && std::isfinite (tiny.originY));
}

TEST (PolarSample3D, PerspectiveSetsTheCameraDistance)
{
    // The distances fit 3.25 / perspective with the perspective held to 0.5 to 2.5: 3.25 / 1.15 =
    // 2.826087, while 0.3 counts as 0.5 and gives 6.5.
    const std::pair<float, float> cases[] {
        { 0.3f, 6.5f }, { 0.5f, 6.5f }, { 1.15f, 2.826087f }, { 2.5f, 1.3f }, { 3.0f, 1.3f }
    };

    for (const auto& [perspective, distance] : cases)
        EXPECT_NEAR (makeProjectionContext (400, 300, 1.0f, 0.0f, 18.0f, 0.0f, perspective).cameraDistance, distance,
                     1.0e-5f)
            << perspective;
}

TEST (PolarSample3D, LevelBucketsTruncate)
{
    // The expected buckets are 12 * level cut to an integer and held to 0 to 11: 0.999 gives
    // 11.988 and so 11, 0.0833 gives 0.9996 and so 0.
    const std::pair<float, int> cases[] { { 1.0f, 11 }, { 0.999f, 11 }, { 0.0833f, 0 }, { 0.0f, 0 },
                                          { 0.5f, 6 },  { -0.2f, 0 },   { 7.0f, 11 } };

    for (const auto& [level, bucket] : cases)
        EXPECT_EQ (PolarSample3D::levelBucket (level), bucket) << level;
}

TEST (PolarSample3D, SilenceDrawsNothingAndTheLevelFallsAway)
{
    PolarSample3D model;
    auto loud = history (0.5f, 0.5f);
    model.rebuild (loud.data(), HISTORY, 400, 300, 1.0f);
    const auto raised = model.getSmoothedLevel();
    // The first rebuild starts from level 0 and covers 14 percent of the way to the target;
    // silence then takes off 2.5 percent a rebuild.
    EXPECT_NEAR (raised, 0.14f * PolarSample3D::levelTarget (loud.data(), HISTORY), 1.0e-6f);

    auto silent = history();
    model.rebuild (silent.data(), HISTORY, 400, 300, 1.0f);
    EXPECT_NEAR (model.getSmoothedLevel(), raised * 0.975f, 1.0e-6f);
    EXPECT_EQ (countNonEmpty (model.getDots()) + countNonEmpty (model.getStemPaths()), 0);

    // Multiplying by 0.975 alone would still leave about 0.00004 of the level after 400 rebuilds,
    // so reaching exactly 0 requires the model to cut off a tiny rest.
    for (int i = 0; i < 400 && model.getSmoothedLevel() != 0.0f; ++i)
        model.rebuild (silent.data(), HISTORY, 400, 300, 1.0f);
    EXPECT_EQ (model.getSmoothedLevel(), 0.0f);

    // A view without a size empties the paths and leaves the level alone.
    model.rebuild (loud.data(), HISTORY, 400, 300, 1.0f);
    const auto level = model.getSmoothedLevel();
    // The records are loud on purpose: had the level been updated before the size check, it would
    // have risen.
    model.rebuild (loud.data(), HISTORY, 0, 300, 1.0f);
    EXPECT_EQ (countNonEmpty (model.getDots()), 0);
    EXPECT_EQ (model.getSmoothedLevel(), level);
}

TEST (PolarSample3D, SamplesGoToTheirBucketsAndEveryEighthSlotGetsAStem)
{
    struct Case
    {
        const char* name;
        float left, right, level;
        size_t bucket;
        int stems;
    };

    // Reflected samples use a second set of 12 buckets, so full level lands in 11 + 12 = 23. A
    // level of 0.9 gives 10.8 and so bucket 10.
    const Case cases[] {
        { "mono, full level", 0.3f, 0.3f, 1.0f, 11, HISTORY / 8 },
        { "negative mono: reflected", -0.3f, -0.3f, 1.0f, 23, HISTORY / 8 },
        { "low level, no stems", 0.3f, 0.3f, 0.06f, 0, 0 },
        { "level 0.5", 0.0f, 0.6f, 0.5f, 6, HISTORY / 8 },
        { "rim: height 0", 1.0f, 1.0f, 0.9f, 10, HISTORY / 8 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PolarSample3D model;
        auto records = history (c.left, c.right, c.level);
        model.rebuild (records.data(), HISTORY, 400, 300, 1.0f);

        EXPECT_EQ (countNonEmpty (model.getDots()), 1);
        // One bucket in use that holds the whole history means no record was lost or drawn twice.
        EXPECT_EQ (model.getDots()[c.bucket].size(), (size_t) HISTORY);
        EXPECT_EQ (StereoViewTest::countSubPaths (model.getStemPaths()[c.bucket]), c.stems);
    }

    // On the rim the top is the floor point: the stems have no height.
    PolarSample3D model;
    auto rim = history (1.0f, 1.0f, 0.9f);
    model.rebuild (rim.data(), HISTORY, 400, 300, 1.0f);
    EXPECT_LT (model.getStemPaths()[10].getBounds().getHeight(), 1.0e-3f);
}

TEST (PolarSample3D, ANaNSampleDoesNotStopTheView)
{
    PolarSample3D model;
    auto records = history (0.5f, 0.4f);
    records[100].left = std::numeric_limits<float>::quiet_NaN();

    // The bad pair adds nothing to the sum but still counts in the divisor, hence 2047 / 2048. The
    // other pairs each add (0.25 + 0.16) / 2 = 0.205.
    EXPECT_NEAR (PolarSample3D::levelTarget (records.data(), HISTORY),
                 1.35f * std::pow (std::sqrt (0.205f * 2047.0f / 2048.0f), 0.55f), 1.0e-5f);

    // Each level builds on the last, so a NaN that got in once would stay. The target is about
    // 0.87 and the first step reaches only 0.12, so it takes repeated rebuilds to pass 0.5.
    for (int i = 0; i < 100; ++i)
        model.rebuild (records.data(), HISTORY, 400, 300, 1.0f);

    EXPECT_TRUE (std::isfinite (model.getSmoothedLevel()));
    EXPECT_GT (model.getSmoothedLevel(), 0.5f);

    // Every sample but the bad one is drawn.
    size_t dots = 0;
    for (const auto& list : model.getDots())
        dots += list.size();
    EXPECT_EQ (dots, (size_t) HISTORY - 1);
}

TEST (PolarSample3D, AnglesAreLimitedAndOnlyChangesCount)
{
    PolarSample3D model;
    // Default angles equal those a new model starts with, so nothing changes.
    EXPECT_FALSE (model.setAngles ({}));
    EXPECT_TRUE (model.setAngles ({ -200.0f, 500.0f, -1.0f, 9.0f }));

    const auto& a = model.getAngles();
    EXPECT_EQ (a.yaw, -180.0f);
    EXPECT_EQ (a.pitch, 180.0f);
    EXPECT_EQ (a.roll, 0.0f);
    EXPECT_EQ (a.perspective, 2.5f);
    // The limited values are what was stored, so passing them again is no change.
    EXPECT_FALSE (model.setAngles ({ -180.0f, 180.0f, 0.0f, 2.5f }));
}
} // namespace
