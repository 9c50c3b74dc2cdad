/*
 * Pins down the arithmetic that turns spectrogram rows into points on screen, with no painting
 * involved. The projection tests go from settings to a context and from there to points, and
 * require the prepared fast path to agree with the direct projections. The render step tests cover
 * what is decided before drawing: where a frequency lies, which rows and columns are drawn, and
 * how opaque a row is. Depth and age share one unit, 179 row steps, so 180 rows span exactly 1.
 */
#include "ui/graphs/spectrum/SpectrogramProjection.h"
#include "ui/graphs/spectrum/SpectrogramRenderSteps.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

namespace
{
using Projection = SpectrogramProjection;
using Model = Projection::ProjectionModel;
using Placement = Projection::ViewPlacementMode;
namespace Steps = SpectrogramRenderSteps;

// Sets the angles, model and placement, and leaves every other setting at its default, so a test
// that depends on the level floor, depth or perspective has to set it afterwards.
Projection::ViewSettings settingsWith (float yaw, float pitch, float roll, Model model, Placement placement)
{
    Projection::ViewSettings s;
    s.yaw = yaw;
    s.pitch = pitch;
    s.roll = roll;
    s.model = model;
    s.placement = placement;
    return s;
}
} // namespace

TEST (SpectrogramProjection, DepthExtentFollowsTheHistoryLength)
{
    // The extent is (rows - 1) / 179 and never less than 1: 360 rows give 359 / 179 = 2.006, while
    // 0, 1 and 180 rows all give 1.
    const std::pair<int, float> cases[] = {
        { 0, 1.0f }, { 1, 1.0f }, { 180, 1.0f }, { 360, 2.006f }, { 1080, 6.028f }
    };
    for (auto [rows, extent] : cases)
        EXPECT_NEAR (Projection::depthExtentFor (rows), extent, 0.0005f) << rows << " rows";
}

TEST (SpectrogramProjection, StraightOnTrueThreeDIsAFlatChart)
{
    const auto s = settingsWith (0.0f, 0.0f, 0.0f, Model::True3D, Placement::FrontGrid);
    for (const float level : { -100.0f, -50.0f, 0.0f })
    {
        // With no rotation at the front, x is the share of the width, 0.25 x 200 = 50, and y runs
        // upwards as negative: -50 dB is half the range and gives -50 of 100.
        const auto p = Projection::projectLocal (0.25f, level, 0.0f, 200, 100, -100.0f, 2.0f, s);
        EXPECT_FLOAT_EQ (p.x, 50.0f);
        EXPECT_FLOAT_EQ (p.y, -(level + 100.0f) / 100.0f * 100.0f);
        EXPECT_FLOAT_EQ (p.distance, 0.0f);
    }
}

TEST (SpectrogramProjection, ClassicWithoutAnglesStacksEveryRow)
{
    const auto s = settingsWith (0.0f, 0.0f, 0.0f, Model::Classic, Placement::EnvelopeGrid);
    const auto front = Projection::projectLocal (0.6f, -30.0f, 0.0f, 200, 100, -100.0f, 2.0f, s);
    const auto back = Projection::projectLocal (0.6f, -30.0f, 2.0f, 200, 100, -100.0f, 2.0f, s);
    // Depth has no effect on the position without angles, yet the distance still carries it, so
    // rows can be sorted from far to near even when they cover each other.
    EXPECT_FLOAT_EQ (front.x, back.x);
    EXPECT_FLOAT_EQ (front.y, back.y);
    EXPECT_FLOAT_EQ (back.distance, 2.0f);
}

TEST (SpectrogramProjection, FloorLevelAndNonFiniteLevelsLieOnTheBaseline)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto model : { Model::Classic, Model::True3D })
    {
        auto s = settingsWith (0.0f, 0.0f, 0.0f, model, Placement::FrontAnchor);
        s.levelFloorDb = -60.0f;
        // Anything at or under the floor lands on the baseline. NaN and minus infinity are treated
        // the same way, so a bad level cannot send a line off the plot.
        for (const float level : { -60.0f, -90.0f, nan, -inf })
            EXPECT_FLOAT_EQ (Projection::projectLocal (0.5f, level, 0.0f, 200, 100, -60.0f, 1.0f, s).y, 0.0f)
                << "model " << (int) model << " level " << level;
    }
}

TEST (SpectrogramProjection, PerspectiveIsHeldWithinItsRange)
{
    auto s = Projection::ViewSettings {};
    const auto at = [&] (float perspective)
    {
        // Both lambdas write to the same settings, but each sets the perspective before it
        // projects, so the order of the calls does not matter.
        s.perspective = perspective;
        return Projection::projectLocal (1.0f, 0.0f, 2.0f, 300, 200, -100.0f, 2.0f, s);
    };

    // The perspective is held between 0.5 and 2.5, so 9 acts as 2.5 and 0.1 as 0.5.
    EXPECT_FLOAT_EQ (at (9.0f).x, at (2.5f).x);
    EXPECT_FLOAT_EQ (at (0.1f).y, at (0.5f).y);

    // The strongest perspective shrinks the far corner the most.
    const auto far = [&] (float perspective)
    {
        s.perspective = perspective;
        const auto c = Projection::buildContext (600, 400, s);
        return c.focalLength;
    };
    EXPECT_LT (far (2.5f), far (1.15f));
    EXPECT_LT (far (1.15f), far (0.5f));
}

TEST (SpectrogramProjection, ContextOfATinyViewStaysUsable)
{
    Projection::ViewSettings s;
    for (auto [w, h] : { std::pair { 100, 100 }, { 0, 0 }, { 340, 250 }, { 900, 520 } })
    {
        // Sizes are held to at least 1 and the scale to 0.05 to 18, so later divisions and fits
        // stay finite even for a 0 x 0 view.
        const auto c = Projection::buildContext (w, h, s);
        EXPECT_GE (c.viewWidth, 1);
        EXPECT_GE (c.viewHeight, 1);
        EXPECT_GE (c.fitScale, 0.05f);
        EXPECT_LE (c.fitScale, 18.0f);
        EXPECT_TRUE (std::isfinite (c.fitOffset.x) && std::isfinite (c.fitOffset.y));
    }

    // At 100 x 100 nothing is left for the view once the space around it is taken off, so both
    // sides fall back to the least size.
    const auto small = Projection::buildContext (100, 100, s);
    EXPECT_EQ (small.viewWidth, 1);
    EXPECT_EQ (small.viewHeight, 1);
}

TEST (SpectrogramProjection, ContextFitsTheProjectedBoxInsideThePlot)
{
    for (const auto model : { Model::Classic, Model::True3D })
    {
        for (const auto placement : { Placement::EnvelopeGrid, Placement::FrontAnchor })
        {
            Projection::ViewSettings s;
            s.model = model;
            s.placement = placement;
            s.plotWidthScale = s.plotHeightScale = 1.0f;
            const auto c = Projection::buildContext (900, 520, s);

            // Every box corner, through the fast path (depths from the origin, -0.5 = front face),
            // lands inside the plot and one of them touches the fit region's edge.
            for (float x : { 0.0f, 1.0f })
                for (float level : { c.referenceDb, 0.0f })
                    for (float z : { -0.5f, c.depthExtent - 0.5f })
                    {
                        // The fast path measures depth from a front face at -0.5 and the direct
                        // projection from 0, so the same corner needs z here and z + 0.5 below.
                        const auto p = Projection::projectFast (x, level, z, c);
                        // The half pixel of slack allows for rounding, and for contains() not
                        // counting the right and bottom edges as inside.
                        EXPECT_TRUE (c.plotArea.expanded (0.5f).contains (p)) << p.x << ", " << p.y;

                        const auto direct = Projection::projectToView (x, level, z + 0.5f, c);
                        EXPECT_NEAR (p.x, direct.x, 0.01f);
                        EXPECT_NEAR (p.y, direct.y, 0.01f);
                    }
        }
    }
}

TEST (SpectrogramProjection, PreparedRowPointsAreTheProjectionsToTheBit)
{
    // The paint prepares a column's and a row's terms once; what it draws must be what the
    // projections give, or rows would drift from the grid and the box.
    struct Case
    {
        float yaw, pitch, roll, depth, perspective, floorDb;
        Model model;
        Placement placement;
    };
    // The True3D cases go through all four placements and the Classic ones through two, with
    // steep, negative and large angles, so that agreement does not hang on one easy view.
    const Case cases[] = {
        { -60.0f, 25.0f, 0.0f, 320.0f, 1.15f, -100.0f, Model::True3D, Placement::EnvelopeGrid },
        { 90.0f, 80.0f, 200.0f, 540.0f, 0.5f, -80.0f, Model::True3D, Placement::EnvelopeFit },
        { 170.0f, -170.0f, 300.0f, 10.0f, 2.5f, -20.0f, Model::True3D, Placement::FrontGrid },
        { 30.0f, 40.0f, 10.0f, 0.0f, 2.0f, -60.0f, Model::True3D, Placement::FrontAnchor },
        { -60.0f, 25.0f, 0.0f, 320.0f, 1.15f, -100.0f, Model::Classic, Placement::EnvelopeGrid },
        { 45.0f, -30.0f, 90.0f, 100.0f, 1.0f, -40.0f, Model::Classic, Placement::FrontAnchor },
    };
    // Covers levels below each floor, in between, at the ceiling, above it and not a number. The
    // prepared path has to clamp exactly as the direct one does.
    const float levels[] = { -120.0f, -100.0f, -63.7f, -20.0f,
                             -0.01f,  0.0f,    6.0f,   std::numeric_limits<float>::quiet_NaN() };

    for (const auto& k : cases)
    {
        auto s = settingsWith (k.yaw, k.pitch, k.roll, k.model, k.placement);
        s.depth = k.depth;
        s.perspective = k.perspective;
        s.levelFloorDb = k.floorDb;
        const auto c = Projection::buildContext (763, 431, s);

        // The columns include positions outside 0 to 1. The ages 0.0055865921 and 2.0055866 are 1
        // / 179 and 359 / 179, the second newest row and the oldest of 360.
        for (float x : { -0.2f, 0.0f, 0.1234f, 0.35f, 0.999f, 1.0f, 1.5f })
            for (float age : { 0.0f, 0.0055865921f, 0.7f, 2.0055866f })
            {
                const bool classic = k.model == Model::Classic;
                const float rowDepth = age - 0.5f;
                const auto column = Projection::prepareColumn (x, c);
                // The models expect different depths: Classic takes the age itself, True3D the
                // row's depth relative to the context's origin. Passing the wrong one shifts every
                // point of the row.
                const auto depth = Projection::prepareDepth (classic ? age : rowDepth - c.depthOrigin, c);

                for (float level : levels)
                {
                    const auto p = Projection::projectRowPoint (column, depth, level, c);
                    const auto direct = Projection::projectToView (x, level, age, c);
                    // Classic is compared with the direct projection and True3D with the fast one,
                    // since the two True3D paths agree only to about 0.01 pixel and could not pass
                    // an exact comparison.
                    const auto expected = classic ? juce::Point<float> (direct.x, direct.y)
                                                  : Projection::projectFast (x, level, rowDepth, c);
                    EXPECT_EQ (p.x, expected.x) << (int) k.model << " " << k.yaw << " x " << x << " age " << age;
                    EXPECT_EQ (p.y, expected.y) << (int) k.model << " " << k.yaw << " x " << x << " age " << age;
                }
            }

        // A whole row at once (four points at a time where it can) gives each point's projection,
        // infinite levels and a count that is not a multiple of four included.
        std::vector<Projection::ColumnTerms> columns;
        std::vector<float> rowLevels;
        for (float x : { -0.2f, 0.0f, 0.1234f, 0.35f, 0.999f, 1.0f, 1.5f })
            for (float level : levels)
            {
                columns.push_back (Projection::prepareColumn (x, c));
                rowLevels.push_back (level);
            }
        // Indices 3 and 9 fall in the first and third group of four, so infinite levels pass
        // through the grouped path beside ordinary ones.
        rowLevels[3] = std::numeric_limits<float>::infinity();
        rowLevels[9] = -std::numeric_limits<float>::infinity();
        // Seven positions by eight levels make 56 points. Taking 3 off leaves 53, thirteen groups
        // of four and a single point that has to go through the remainder.
        const int count = (int) columns.size() - 3;
        const auto depth = Projection::prepareDepth (0.37f, c);
        std::vector<float> xs (columns.size()), ys (columns.size());
        Projection::projectRowPoints (columns.data(), rowLevels.data(), count, depth, c, xs.data(), ys.data());

        for (int i = 0; i < count; ++i)
        {
            const auto p = Projection::projectRowPoint (columns[(size_t) i], depth, rowLevels[(size_t) i], c);
            // Comparing the bits is stricter than comparing values: it tells 0 from -0, and it
            // would accept a NaN only if both paths gave the same one.
            EXPECT_EQ (std::bit_cast<juce::uint32> (xs[(size_t) i]), std::bit_cast<juce::uint32> (p.x))
                << (int) k.model << " " << k.yaw << " point " << i;
            EXPECT_EQ (std::bit_cast<juce::uint32> (ys[(size_t) i]), std::bit_cast<juce::uint32> (p.y))
                << (int) k.model << " " << k.yaw << " point " << i;
        }
    }
}

TEST (SpectrogramRenderSteps, FrequencyWarpPlacesOneKilohertzByTheWarp)
{
    // The expected places fit 0.35 - 0.34 x warp, held to at least 0.05: a warp of 0.5 gives 0.18
    // and -1 gives 0.69, while 1 would give 0.01 and so stops at 0.05.
    const std::pair<float, float> knees[] = { { 0.0f, 0.35f }, { 1.0f, 0.05f }, { -1.0f, 0.69f }, { 0.5f, 0.18f } };
    for (auto [warp, x] : knees)
    {
        EXPECT_NEAR (Steps::frequencyWarp (1000.0f, warp), x, 1e-5f) << "warp " << warp;
        EXPECT_NEAR (Steps::frequencyWarp (20.0f, warp), 0.0f, 1e-5f);
        EXPECT_NEAR (Steps::frequencyWarp (20000.0f, warp), 1.0f, 1e-5f);

        // Steps of 5 % cover the axis on both sides of the 1 kHz bend. Positions must rise
        // strictly, or two frequencies would share a column or swap places.
        float previous = -1.0f;
        for (float f = 20.0f; f <= 20000.0f; f *= 1.05f)
        {
            const float position = Steps::frequencyWarp (f, warp);
            ASSERT_GT (position, previous) << f << " Hz";
            previous = position;
        }
    }

    // Frequencies that have no usable logarithm go to the left edge, infinity included, instead of
    // spreading NaN into the path.
    for (const float bad : { 0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min() })
        EXPECT_EQ (Steps::frequencyWarp (bad, 0.0f), 0.0f);
}

TEST (SpectrogramRenderSteps, GridAndLabelLevels)
{
    using Levels = std::vector<float>;
    // Grid lines step down from 0 by 20 and stop before passing the floor, so -50 ends at -40. A
    // floor above 0 leaves no levels at all.
    EXPECT_EQ (Steps::gridLevels (-20.0f), (Levels { 0, -20 }));
    EXPECT_EQ (Steps::gridLevels (-100.0f), (Levels { 0, -20, -40, -60, -80, -100 }));
    EXPECT_EQ (Steps::gridLevels (-50.0f), (Levels { 0, -20, -40 }));
    EXPECT_TRUE (Steps::gridLevels (5.0f).empty());

    // Labels also name the floor itself when it is not a multiple of 20, which is why -50 follows
    // -40 here but not in the grid.
    EXPECT_EQ (Steps::amplitudeLabelLevels (-60.0f, 0.0f), (Levels { 0, -20, -40, -60 }));
    EXPECT_EQ (Steps::amplitudeLabelLevels (-100.0f, 0.0f), (Levels { 0, -20, -40, -60, -80, -100 }));
    EXPECT_EQ (Steps::amplitudeLabelLevels (-50.0f, 0.0f), (Levels { 0, -20, -40, -50 }));

    // Read by the same index as the grid frequencies, so this list must have an entry for each of
    // them, in the same order.
    const char* labels[] = { "20", "50", "100", "200", "500", "1k", "5k", "10k", "20k" };
    for (size_t i = 0; i < Steps::GRID_FREQUENCIES_HZ.size(); ++i)
        EXPECT_EQ (Steps::frequencyLabel (Steps::GRID_FREQUENCIES_HZ[i]), labels[i]);
}

TEST (SpectrogramRenderSteps, SlicesSpreadEvenlyOverTheShownRows)
{
    std::vector<Steps::SlicePlan> plan;
    Steps::planSlices (360, 160, plan);
    ASSERT_EQ (plan.size(), 160u);
    // Slice s takes row s x 359 / 159, rounded: slice 2 is 4.52 and takes 5, slice 3 is 6.77 and
    // takes 7. The first and last rows are always included.
    const int expectedStart[] = { 0, 2, 5, 7, 9, 11 };
    for (size_t s = 0; s < std::size (expectedStart); ++s)
        EXPECT_EQ (plan[s].frameIndex, expectedStart[s]) << "slice " << s;
    EXPECT_EQ (plan.back().frameIndex, 359);
    // Slices run from oldest to newest, and age counts back from the newest row, so the first is
    // 359 rows old and the last 0.
    EXPECT_FLOAT_EQ (plan.front().ageUnits, 359.0f / 179.0f);
    EXPECT_FLOAT_EQ (plan.back().ageUnits, 0.0f);
    for (size_t s = 1; s < plan.size(); ++s)
        ASSERT_GT (plan[s].frameIndex, plan[s - 1].frameIndex);

    Steps::planSlices (1, 160, plan);
    ASSERT_EQ (plan.size(), 1u);
    EXPECT_EQ (plan[0].frameIndex, 0);
    EXPECT_EQ (plan[0].ageUnits, 0.0f);

    // With fewer rows than slices each row is drawn once and none is repeated. The plan is
    // replaced on each call, not added to.
    Steps::planSlices (90, 360, plan);
    EXPECT_EQ (plan.size(), 90u);
    EXPECT_FLOAT_EQ (plan.front().ageUnits, 89.0f / 179.0f);

    Steps::planSlices (0, 160, plan);
    EXPECT_TRUE (plan.empty());
}

TEST (SpectrogramRenderSteps, ColumnsFollowTheFrontEdgeLength)
{
    struct Case
    {
        float edge;
        int points;
        int columns;
    };
    // About one column per pixel of edge plus one, so 240 gives 241, held between 2 and the number
    // of points. An edge that is not a number falls back to all the points.
    const Case cases[] = { { 240.0f, 512, 241 },         { 1000.0f, 512, 512 }, { 0.2f, 512, 2 },
                           { std::nanf (""), 512, 512 }, { 1.0f, 512, 2 },      { 700.4f, 1024, 701 } };
    for (const auto& c : cases)
        EXPECT_EQ (Steps::columnCount (c.edge, c.points), c.columns) << c.edge;

    std::vector<int> firsts;
    std::vector<float> positions;
    Steps::sampleColumns (512, 240.0f, 0.0f, firsts, positions);
    // The step is a whole number, so it rounds down and yields more columns than asked for: 512
    // points in steps of 2 make 256, not 241.
    ASSERT_EQ (firsts.size(), 256u); // step 512 / 241 = 2
    EXPECT_EQ (firsts[1], 2);
    EXPECT_FLOAT_EQ (positions[0], 0.0f);
    // Point i stands for 20 x 1000^(i / 512) Hz, as analysed: point 256 is 632 Hz.
    EXPECT_NEAR (positions[128], Steps::frequencyWarp (20.0f * std::pow (1000.0f, 0.5f), 0.0f), 1e-6f);

    // One point cannot make a line. The vectors still hold the previous result here, so this also
    // shows that they are cleared.
    Steps::sampleColumns (1, 240.0f, 0.0f, firsts, positions);
    EXPECT_TRUE (firsts.empty());
}

TEST (SpectrogramRenderSteps, RowOpacityByAgeAndPeak)
{
    // Newest rows fade from 1 to 0.85 over 0.08 units (about 14 rows); rows a unit or more old
    // take the fade setting exactly.
    EXPECT_FLOAT_EQ (Steps::ageFade (0.0f, 0.38f), 1.0f);
    // The fade is linear over the first 0.08 units: halfway, 1 - 0.15 / 2 = 0.925.
    EXPECT_FLOAT_EQ (Steps::ageFade (0.04f, 0.38f), 0.925f);
    EXPECT_FLOAT_EQ (Steps::ageFade (0.08f, 0.38f), 0.85f);
    EXPECT_FLOAT_EQ (Steps::ageFade (180.0f / 179.0f, 0.38f), 0.38f);
    EXPECT_FLOAT_EQ (Steps::ageFade (5.0f, 0.05f), 0.05f);

    struct Case
    {
        float peak, floor, age, fade, intensity, alpha;
    };
    // Opacity is 0.16 plus the peak's share of the range times the intensity, then multiplied by
    // the age fade. A peak of -50 over a floor of -100 is half the range, so at 40 % intensity it
    // gives 0.16 + 0.5 x 0.4 = 0.36. Results are held between 0.1 and 0.96.
    const Case cases[] = {
        { -100.0f, -100.0f, 0.0f, 1.0f, 1.0f, 0.16f },       // a row all at the floor
        { -100.0f, -100.0f, 2.0f, 0.05f, 1.0f, 0.1f },       // raised to the least opacity
        { 0.0f, -100.0f, 0.0f, 1.0f, 1.0f, 0.96f },          // capped
        { -50.0f, -100.0f, 0.0f, 1.0f, 0.4f, 0.2f + 0.16f }, // half the range at 40 % intensity
        { -50.0f, -100.0f, 1.0f, 0.5f, 1.0f, 0.66f * 0.5f }, // fully faded to 50 %
        { -50.0f, -40.0f, 0.0f, 1.0f, 1.0f, 0.16f },         // a peak below the floor counts as the floor
    };
    for (const auto& c : cases)
        EXPECT_NEAR (Steps::rowAlpha (c.peak, c.floor, 0.0f, c.age, c.fade, c.intensity), c.alpha, 1e-5f)
            << c.peak << " dB, age " << c.age;
}
