#include "ui/graphs/stereo/PolarSampleModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>
#include <limits>

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// Pushes one sample so that it is taken (every second call is).
void take (PolarSampleModel& model, float left, float right)
{
    model.pushSample (0.0f, 0.0f);
    model.pushSample (left, right);
}

TEST (PolarSampleModel, EverySecondSampleIsTakenAndAgesCountFromTheNewest)
{
    PolarSampleModel model;
    model.pushSample (0.9f, 0.9f); // dropped
    model.pushSample (0.3f, -0.2f);

    EXPECT_EQ (model.getPushCount(), 1u);
    EXPECT_EQ (model.getWriteIndex(), 1);
    EXPECT_EQ (model.getHistory()[0].left, 0.3f);
    EXPECT_EQ (model.getHistory()[0].right, -0.2f);
    EXPECT_EQ (model.getHistory()[0].level, -1.0f);
    EXPECT_EQ (model.getAge (0), 0u);

    for (int i = 0; i < 4094; ++i)
        model.pushSample (0.1f, 0.1f);

    // 4096 calls fill the history; the slot written next holds the oldest record.
    EXPECT_EQ (model.getPushCount(), (std::uint32_t) PolarSampleModel::HISTORY_SIZE);
    EXPECT_EQ (model.getWriteIndex(), 0);
    EXPECT_EQ (model.getAge (0), 2047u);
    EXPECT_EQ (model.getAge (2047), 0u);

    // Clearing starts the cadence afresh: the next call is dropped again.
    model.clearHistory();
    model.pushSample (0.5f, 0.5f);
    EXPECT_EQ (model.getPushCount(), 0u);
    EXPECT_EQ (model.getHistory()[0].left, 0.0f);
}

TEST (PolarSampleModel, PairsMapOntoTheHalfDisc)
{
    struct Case
    {
        float left, right;
        float x, y; // for centre (100, 170) and radius 90
        bool reflected;
    };

    const float c = 0.70710678f * 90.0f;
    const float half = 0.5f * 0.70710678f * 90.0f; // magnitude 0.5 on a 45 degree line

    const Case cases[] {
        { 0.5f, 0.5f, 100.0f, 170.0f - c, false },                   // mono: straight up
        { -0.5f, -0.5f, 100.0f, 170.0f - c, true },                  // negative mid: mirrored up
        { -0.5f, 0.5f, 100.0f + c, 170.0f, false },                  // anti-phase: baseline, right
        { 0.5f, -0.5f, 100.0f - c, 170.0f, false },                  // anti-phase: baseline, left
        { 1.0f, 0.0f, 100.0f - c, 170.0f - c, false },               // left only: upper left, rim
        { 0.0f, 1.0f, 100.0f + c, 170.0f - c, false },               // right only: upper right, rim
        { 0.0f, -1.0f, 100.0f + c, 170.0f - c, true },               // negative right only: mirrored
        { 0.5f, 0.0f, 100.0f - half, 170.0f - half, false },         // half way out
        { 0.70710678f, 0.70710678f, 100.0f, 170.0f - 90.0f, false }, // mono reaches the rim
        { 1.0f, 1.0f, 100.0f, 80.0f, false },                        // and stays there
    };

    for (const auto& t : cases)
    {
        SCOPED_TRACE (testing::Message() << t.left << ", " << t.right);
        const auto p = PolarSampleModel::mapPair (t.left, t.right, 100.0f, 170.0f, 90.0f);
        EXPECT_NEAR (p.x, t.x, 1.0e-3f);
        EXPECT_NEAR (p.y, t.y, 1.0e-3f);
        EXPECT_EQ (p.reflected, t.reflected);
    }

    const auto g = PolarSampleModel::computePlotGeometry (200.0f, 200.0f, 1.0f);
    EXPECT_FLOAT_EQ (g.centreX, 100.0f);
    EXPECT_FLOAT_EQ (g.centreY, 170.0f);
    EXPECT_FLOAT_EQ (g.radius, 90.0f);
    EXPECT_FLOAT_EQ (PolarSampleModel::computePlotGeometry (800.0f, 200.0f, 1.0f).radius, 160.0f);
}

TEST (PolarSampleModel, PointCacheSkipsWhatCannotBeDrawn)
{
    PolarSampleModel model;
    take (model, 0.5f, 0.5f);
    take (model, INF, -INF); // limited to (1, -1)
    take (model, NaN, 0.2f); // kept as NaN: takes a slot, never drawn
    model.flatTick (200, 200, 1.0f);

    EXPECT_EQ (model.getHistory()[1].left, 1.0f);
    EXPECT_EQ (model.getHistory()[1].right, -1.0f);
    EXPECT_TRUE (std::isnan (model.getHistory()[2].left));

    // 2048 slots, one of them NaN; the never-written ones sit at the centre with radius 0.
    const auto& points = model.getCachedPoints();
    ASSERT_EQ (points.size(), 2047u);
    EXPECT_NEAR (points[0].y, 170.0f - 0.70710678f * 90.0f, 1.0e-3f);
    EXPECT_EQ (points[0].age, 2);
    EXPECT_NEAR (points[1].x, 10.0f, 1.0e-3f); // (1, -1): the left end of the baseline
    EXPECT_EQ (points[1].age, 1);
    EXPECT_EQ (points[2].radius, 0.0f);
    EXPECT_EQ (points[2].x, 100.0f);

    // A view without a size keeps its last geometry and cache.
    take (model, 0.1f, 0.1f);
    model.flatTick (0, 200, 1.0f);
    EXPECT_EQ (model.getCachedPoints().size(), 2047u);
    EXPECT_EQ (model.getPlotGeometry().radius, 90.0f);
}

TEST (PolarSampleModel, ParticlesAreBornAtLoudFreshSamples)
{
    struct Case
    {
        const char* name;
        float left, right;
        int olderSamples; // samples taken after it
        size_t particles;
    };

    const float atSeventy = 0.7f / std::sqrt (2.0f);
    const Case cases[] {
        { "loud and fresh", 0.8f, 0.0f, 0, 1 },
        { "age 9", 0.8f, 0.0f, 9, 1 },
        { "age 10", 0.8f, 0.0f, 10, 0 },
        { "magnitude 0.7 exactly", 0.7f, 0.0f, 0, 0 },
        { "mono at magnitude 0.7", atSeventy, atSeventy, 0, 0 },
        { "NaN", NaN, 0.9f, 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PolarSampleModel model;
        take (model, c.left, c.right);
        for (int i = 0; i < c.olderSamples; ++i)
            take (model, 0.0f, 0.0f);

        model.flatTick (200, 200, 1.0f);
        EXPECT_EQ (model.getParticles().size(), c.particles);
    }
}

TEST (PolarSampleModel, ParticlesMoveLiveFiftyTicksAndAreCapped)
{
    PolarSampleModel model;
    model.getRandom().setSeed (99);
    take (model, -0.9f, 0.0f); // reflected, at the rim's lower right
    model.flatTick (200, 200, 1.0f);

    ASSERT_EQ (model.getParticles().size(), 1u);
    const auto born = model.getParticles()[0];
    EXPECT_TRUE (born.reflected);
    EXPECT_NEAR (born.velocity.getDistanceFromOrigin(), 0.5f, 1.0e-6f);

    // Push the sample past the birth age so that no new particle joins.
    for (int i = 0; i < 10; ++i)
        take (model, 0.0f, 0.0f);

    for (int tick = 1; tick <= 50; ++tick)
    {
        model.flatTick (200, 200, 1.0f);
        ASSERT_EQ (model.getParticles().size(), 1u) << tick;
        EXPECT_NEAR (model.getParticles()[0].position.x, born.position.x + 2.0f * (float) tick * born.velocity.x,
                     1.0e-3f);
    }

    EXPECT_GT (model.getParticles()[0].life, 0.0f);
    model.flatTick (200, 200, 1.0f);
    EXPECT_TRUE (model.getParticles().empty());

    // A seed repeats the directions.
    PolarSampleModel again;
    again.getRandom().setSeed (99);
    take (again, -0.9f, 0.0f);
    again.flatTick (200, 200, 1.0f);
    EXPECT_EQ (again.getParticles()[0].velocity, born.velocity);

    // At most 100 live at once; the lower slots win.
    PolarSampleModel crowded;
    for (int i = 0; i < 150; ++i)
        take (crowded, i < 140 ? 0.0f : 0.9f, 0.0f);
    crowded.flatTick (200, 200, 1.0f);
    EXPECT_EQ (crowded.getParticles().size(), 10u);

    for (int i = 0; i < 100; ++i)
    {
        for (int j = 0; j < 10; ++j)
            take (crowded, 0.95f, 0.0f);
        crowded.flatTick (200, 200, 1.0f);
    }
    EXPECT_EQ (crowded.getParticles().size(), (size_t) PolarSampleModel::MAX_PARTICLES);
}
// The tick maps again only the slots whose pair changed; whatever changed, the cache holds what
// a mapping of the whole history gives.
TEST (PolarSampleModel, ThePointCacheFollowsEveryChange)
{
    PolarSampleModel model;
    juce::Random random (7);
    const auto feed = [&] (int count)
    {
        for (int i = 0; i < count; ++i)
            model.pushSample (random.nextFloat() * 2.4f - 1.2f, random.nextFloat() * 2.4f - 1.2f);
    };

    const auto expectCurrent = [&model]
    {
        const auto& g = model.getPlotGeometry();
        std::vector<PolarSampleModel::CachedPoint> fresh;
        for (int i = 0; i < PolarSampleModel::HISTORY_SIZE; ++i)
        {
            const auto& r = model.getHistory()[(size_t) i];
            const auto m = PolarSampleModel::mapPair (r.left, r.right, g.centreX, g.centreY, g.radius);
            if (std::isfinite (m.x) && std::isfinite (m.y))
                fresh.push_back ({ m.x, m.y, m.radius, m.reflected, (std::int32_t) model.getAge (i) });
        }

        const auto& cached = model.getCachedPoints();
        ASSERT_EQ (cached.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i)
        {
            const auto& a = cached[i];
            const auto& b = fresh[i];
            ASSERT_TRUE (a.x == b.x && a.y == b.y && a.radius == b.radius && a.reflected == b.reflected
                         && a.age == b.age)
                << "point " << i << ": " << a.x << ", " << a.y << " age " << a.age << " against " << b.x << ", " << b.y
                << " age " << b.age;
        }
    };

    feed (4096);
    model.flatTick (300, 200, 1.0f);
    expectCurrent();

    const std::pair<const char*, std::function<void()>> changes[] {
        { "a few new samples",
          [&]
          {
              feed (700);
              model.flatTick (300, 200, 1.0f);
          } },
        { "nothing new", [&] { model.flatTick (300, 200, 1.0f); } },
        { "a new size", [&] { model.flatTick (420, 180, 1.0f); } },
        { "a zoom", [&] { model.flatTick (420, 180, 0.6f); } },
        { "a cleared history",
          [&]
          {
              model.clearHistory();
              feed (300);
              model.flatTick (420, 180, 0.6f);
          } },
        { "the same pairs again",
          [&]
          {
              model.clearHistory();
              random.setSeed (7);
              feed (4096);
              model.flatTick (420, 180, 0.6f);
          } },
        { "a refresh alone",
          [&]
          {
              feed (90);
              model.refreshPoints (300, 200, 1.0f);
          } },
    };

    for (const auto& [name, change] : changes)
    {
        SCOPED_TRACE (name);
        change();
        expectCurrent();
    }
}
} // namespace
