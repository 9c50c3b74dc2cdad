/*
 * Maps a point, given as position across, level in dB and depth, to a place in the plot, by either
 * a sheared Classic model or a rotated perspective one. buildContext() comes first for a given
 * size and settings: it projects the corners of the data box with projectLocal() and derives the
 * scale and offset that fit them beside the axis labels. projectFast() and projectToView() apply
 * that context to single points. For whole rows, prepareColumn() and prepareDepth() work out the
 * terms shared along a column or a row, and projectRowPoints() combines them with the levels.
 */
#include "ui/graphs/spectrum/SpectrogramProjection.h"

#include "platform/CpuFeatures.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float DEGREES_TO_RADIANS = 3.1415927f / 180.0f;
constexpr float ROWS_PER_DEPTH_UNIT = 179.0f;
constexpr float PLOT_TOP = 35.0f;
constexpr float MIN_FIT_SCALE = 0.05f;
constexpr float MAX_FIT_SCALE = 18.0f;

bool pivotsAtCentre (SpectrogramProjection::ViewPlacementMode placement) noexcept
{
    return placement == SpectrogramProjection::ViewPlacementMode::EnvelopeGrid
           || placement == SpectrogramProjection::ViewPlacementMode::EnvelopeFit;
}
} // namespace

// Depth grows by one unit per 179 row steps and is never less than one: 180 rows or fewer give 1,
// and 360 rows give 359 / 179, about 2.006.
float SpectrogramProjection::depthExtentFor (int rows) noexcept
{
    const float extent = rows >= 2 ? std::max ((float) (rows - 1) / ROWS_PER_DEPTH_UNIT, 0.0f) : 0.0f;
    return std::max (extent, 1.0f);
}

// Scales with the larger of the mean view side and the box depth, so the foreshortening stays in
// proportion to the box. A higher perspective value shortens the result and strengthens the
// effect: 1 gives 2.9 times that size, 2.5 gives 1.16 times.
float SpectrogramProjection::focalLengthFor (int width, int height, float depthExtent, float depth,
                                             float perspective) noexcept
{
    const float a = std::max ((float) (width + height) * 0.5f, std::max (depthExtent * depth, 1.0f));
    return std::max (2.9f * a / juce::jlimit (0.5f, 2.5f, perspective), 1.1f * a);
}

// Turns the point about the pivot by yaw, then pitch, then roll, and applies the perspective last.
// prepareColumn() and prepareDepth() rely on yaw coming first, because only then can its products
// be worked out without knowing the level.
SpectrogramProjection::ProjectedPoint SpectrogramProjection::rotate (float px, float py, float pz, float cx, float cy,
                                                                     float cz, float cosYaw, float sinYaw,
                                                                     float cosPitch, float sinPitch, float cosRoll,
                                                                     float sinRoll, float focalLength) noexcept
{
    const float xc = px - cx;
    const float yc = py - cy;
    const float zc = pz - cz;

    const float x1 = xc * cosYaw - zc * sinYaw;
    const float z1 = xc * sinYaw + zc * cosYaw;

    const float y2 = yc * cosPitch + z1 * sinPitch;
    const float z2 = z1 * cosPitch - yc * sinPitch;

    float x3 = x1 * cosRoll - y2 * sinRoll;
    float y3 = x1 * sinRoll + y2 * cosRoll;

    // The pivot is added back before the perspective scale, so distant points converge on the
    // local origin and not on the pivot.
    x3 += cx;
    y3 += cy;
    const float d = z2 + cz;

    // Points at or behind the viewer are magnified at most five times instead of flipping over.
    const float s = focalLength / std::max (focalLength + d, 0.2f * focalLength);
    // The scale is 1 at d = 0 and 0.5 at d = focalLength. y is negated because it grows upwards
    // here but downwards on screen.
    return { x3 * s, -y3 * s, d };
}

// Gives coordinates before the fit is applied, with z counted from 0 at the front and heights
// measured from referenceLevel. buildContext() measures the box with it, so the faster paths must
// agree with it or their points would miss the fitted area.
SpectrogramProjection::ProjectedPoint SpectrogramProjection::projectLocal (float x, float level, float z, int width,
                                                                           int height, float referenceLevel,
                                                                           float depthExtent,
                                                                           const ViewSettings& settings) noexcept
{
    const float floorDb = settings.levelFloorDb;
    const float ceilingDb = settings.levelCeilingDb;
    const float w = (float) width;
    const float h = (float) height;
    const float xClamped = juce::jlimit (0.0f, 1.0f, x);
    const float yaw = settings.yaw * DEGREES_TO_RADIANS;
    const float pitch = settings.pitch * DEGREES_TO_RADIANS;

    if (settings.model == ProjectionModel::Classic)
    {
        // Classic slides each point along a slant in proportion to z, without roll, perspective or
        // pivot. Its y already grows downwards, hence reference minus level here and level minus
        // reference in the other model.
        const float px = xClamped * w - std::sin (yaw) * settings.depth * z;
        const float py =
            (levelHeight (referenceLevel, floorDb, ceilingDb) - levelHeight (level, floorDb, ceilingDb)) * h
            - std::sin (pitch) * settings.depth * z;
        return { px, py, z };
    }

    const float roll = settings.roll * DEGREES_TO_RADIANS;
    const float px = xClamped * w;
    const float py = (levelHeight (level, floorDb, ceilingDb) - levelHeight (referenceLevel, floorDb, ceilingDb)) * h;
    const float pz = z * settings.depth;

    const bool centre = pivotsAtCentre (settings.placement);
    // The centred placements turn the box about the middle of its width, height and depth, the
    // others about the local origin.
    const float cx = centre ? w * 0.5f : 0.0f;
    const float cy = centre ? h * 0.5f : 0.0f;
    const float cz = centre ? std::max (depthExtent * settings.depth, 1.0f) * 0.5f : 0.0f;

    return rotate (px, py, pz, cx, cy, cz, std::cos (yaw), std::sin (yaw), std::cos (pitch), std::sin (pitch),
                   std::cos (roll), std::sin (roll),
                   focalLengthFor (width, height, depthExtent, settings.depth, settings.perspective));
}

SpectrogramProjection::Context SpectrogramProjection::buildContext (int width, int height,
                                                                    const ViewSettings& settings) noexcept
{
    Context c;
    c.settings = settings;
    c.plotArea = { 4.0f, PLOT_TOP, (float) std::max (width - 4, 5) - 4.0f,
                   (float) std::max (height - 30, 36) - PLOT_TOP };

    c.viewWidth = std::max (juce::roundToInt (settings.plotWidthScale * (float) std::max (width - 140, 1)), 1);
    c.viewHeight = std::max (juce::roundToInt (settings.plotHeightScale * (float) std::max (height - 173, 1)), 1);
    c.depthExtent = depthExtentFor (settings.historyLength);
    // A floor under -100 dB does not move the baseline down: with a floor of -120 the reference
    // stays at -100, and levels under it land below the baseline.
    c.referenceDb = std::max (settings.levelFloorDb, -100.0f);
    // projectFast() subtracts this, so its callers count z from -0.5 at the front, while
    // projectLocal() and projectToView() expect z counted from 0.
    c.depthOrigin = -0.5f;

    // Room for the axis labels.
    const float u = std::min ((float) width / 340.0f, (float) height / 250.0f);
    float pad, font;
    if (width < 1 || height < 1)
    {
        pad = 4.0f;
        font = 12.0f;
    }
    else if (u < 0.8f)
    {
        pad = 3.2f;
        font = 9.6f;
    }
    else
    {
        const float m = std::min (u, 1.5f);
        pad = 4.0f * m;
        font = 12.0f * m;
    }
    pad = juce::jlimit (2.0f, 6.0f, pad);
    float labelWidth = font < 10.0f ? 40.0f : std::min (font, 16.0f) / 12.0f * 48.0f;
    labelWidth = std::max (labelWidth, pad + 4.0f);

    const juce::Point<float> fitOrigin { labelWidth, pad + PLOT_TOP };
    // Runs from the right of the labels to the plot's right edge less the padding. At 340 × 250
    // the labels take 48 and 284 remains, which ends at 332.
    const float fitWidth =
        std::max (pad + 4.0f + std::max (c.plotArea.getWidth() - 2.0f * pad, 0.0f) - labelWidth, 0.0f);
    const float fitHeight = std::max (c.plotArea.getHeight() - 2.0f * pad, 0.0f);

    // The projected box: x in {0, 1}, level in {reference, ceiling}, z in {0, extent}.
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    // The first corner seeds the bounds. Starting from the zeros above would pull the origin into
    // them even when the box lies elsewhere.
    bool first = true;
    for (float x : { 0.0f, 1.0f })
        for (float level : { c.referenceDb, settings.levelCeilingDb })
            for (float z : { 0.0f, c.depthExtent })
            {
                const auto p =
                    projectLocal (x, level, z, c.viewWidth, c.viewHeight, c.referenceDb, c.depthExtent, settings);
                minX = first ? p.x : std::min (minX, p.x);
                maxX = first ? p.x : std::max (maxX, p.x);
                minY = first ? p.y : std::min (minY, p.y);
                maxY = first ? p.y : std::max (maxY, p.y);
                first = false;
            }

    c.localBounds = { minX, minY, maxX - minX, maxY - minY };

    float scale = std::min (fitWidth / std::max (c.localBounds.getWidth(), 1.0f),
                            fitHeight / std::max (c.localBounds.getHeight(), 1.0f));
    // Written as a negated comparison so that a NaN scale also falls to the minimum.
    if (! (scale >= MIN_FIT_SCALE))
        scale = MIN_FIT_SCALE;
    c.fitScale = std::min (scale, MAX_FIT_SCALE);

    // Half the spare room centres the box, and subtracting the scaled minimum moves its edge
    // there. With a fit width of 284, labels of 48, bounds from -20 to 180 and a scale of 1.2, the
    // x offset is 22 + 48 + 24 = 94, and the left edge lands at 70.
    c.fitOffset = { (fitWidth - c.localBounds.getWidth() * c.fitScale) * 0.5f + fitOrigin.x - minX * c.fitScale,
                    (fitHeight - c.localBounds.getHeight() * c.fitScale) * 0.5f + fitOrigin.y - minY * c.fitScale };

    const bool centre = pivotsAtCentre (settings.placement);
    // Pivot, focal length and angles repeat what projectLocal() derives for itself, which saves
    // working them out for each point. They must stay in step with it, since the fit was measured
    // there.
    c.pivotXY =
        centre ? juce::Point<float> { (float) c.viewWidth * 0.5f, (float) c.viewHeight * 0.5f } : juce::Point<float> {};
    c.pivotZ = centre ? std::max (c.depthExtent * settings.depth, 1.0f) * 0.5f : 0.0f;
    c.focalLength = focalLengthFor (c.viewWidth, c.viewHeight, c.depthExtent, settings.depth, settings.perspective);

    const float yaw = settings.yaw * DEGREES_TO_RADIANS;
    const float pitch = settings.pitch * DEGREES_TO_RADIANS;
    const float roll = settings.roll * DEGREES_TO_RADIANS;
    c.cosYaw = std::cos (yaw);
    c.sinYaw = std::sin (yaw);
    c.cosPitch = std::cos (pitch);
    c.sinPitch = std::sin (pitch);
    c.cosRoll = std::cos (roll);
    c.sinRoll = std::sin (roll);

    // Lets projectFast() measure heights from the reference without evaluating it again. In a view
    // 200 high with the reference at the floor this is 200, and a level halfway up the range gives
    // 200 - 100 = 100.
    c.baselineY =
        (1.0f - levelHeight (c.referenceDb, settings.levelFloorDb, settings.levelCeilingDb)) * (float) c.viewHeight;
    return c;
}

juce::Point<float> SpectrogramProjection::projectFast (float x, float level, float z, const Context& c) noexcept
{
    const float zFromFront = z - c.depthOrigin;
    ProjectedPoint p;

    if (c.settings.model == ProjectionModel::True3D)
    {
        const auto& s = c.settings;
        const float px = juce::jlimit (0.0f, 1.0f, x) * (float) c.viewWidth;
        const float py =
            c.baselineY - (1.0f - levelHeight (level, s.levelFloorDb, s.levelCeilingDb)) * (float) c.viewHeight;
        const float pz = zFromFront * s.depth;
        p = rotate (px, py, pz, c.pivotXY.x, c.pivotXY.y, c.pivotZ, c.cosYaw, c.sinYaw, c.cosPitch, c.sinPitch,
                    c.cosRoll, c.sinRoll, c.focalLength);
    }
    else
    {
        p = projectLocal (x, level, zFromFront, c.viewWidth, c.viewHeight, c.referenceDb, c.depthExtent, c.settings);
    }

    return { c.fitScale * p.x + c.fitOffset.x, c.fitScale * p.y + c.fitOffset.y };
}

// Takes z counted from the front, unlike projectFast(), and returns the depth along with the
// position, untouched by the fit.
SpectrogramProjection::ProjectedPoint SpectrogramProjection::projectToView (float x, float level, float z,
                                                                            const Context& c) noexcept
{
    auto p = projectLocal (x, level, z, c.viewWidth, c.viewHeight, c.referenceDb, c.depthExtent, c.settings);
    p.x = c.fitScale * p.x + c.fitOffset.x;
    p.y = c.fitScale * p.y + c.fitOffset.y;
    return p;
}

// The three functions below split the arithmetic of projectFast (True 3D) and projectLocal
// (Classic) without reordering it, so each rounding happens on the same values.
SpectrogramProjection::ColumnTerms SpectrogramProjection::prepareColumn (float x, const Context& c) noexcept
{
    if (c.settings.model == ProjectionModel::True3D)
    {
        const float xc = juce::jlimit (0.0f, 1.0f, x) * (float) c.viewWidth - c.pivotXY.x;
        return { xc * c.cosYaw, xc * c.sinYaw };
    }

    return { juce::jlimit (0.0f, 1.0f, x) * (float) c.viewWidth, 0.0f };
}

// `zFromFront` must already have depthOrigin subtracted. In True 3D the first term is taken from
// the column's first and the second added to the column's second, which completes the yaw turn in
// rotate(). In Classic the two are the row's shifts in x and y.
SpectrogramProjection::DepthTerms SpectrogramProjection::prepareDepth (float zFromFront, const Context& c) noexcept
{
    const auto& s = c.settings;
    if (s.model == ProjectionModel::True3D)
    {
        const float zc = zFromFront * s.depth - c.pivotZ;
        return { zc * c.sinYaw, zc * c.cosYaw };
    }

    return { c.sinYaw * s.depth * zFromFront, c.sinPitch * s.depth * zFromFront };
}

// Projects one row, whose points share `depth`. The vector path works in blocks of four, so
// `columns`, `levels`, `xs` and `ys` need room for `count` rounded up to a multiple of four: a
// count of 10 reads and writes 12. Classic, and builds without the vector path, go point by point.
void SpectrogramProjection::projectRowPoints (const ColumnTerms* columns, const float* levels, int count,
                                              DepthTerms depth, const Context& c, float* xs, float* ys) noexcept
{
#if TESSARY_SSE2
    if (c.settings.model == ProjectionModel::True3D)
    {
        // Four points at a time with the same operations in the same order as projectRowPoint():
        // each comparison and choice below is the scalar one's, lane by lane.
        const auto& s = c.settings;
        const auto select = [] (__m128 mask, __m128 whenSet, __m128 otherwise)
        { return _mm_or_ps (_mm_and_ps (mask, whenSet), _mm_andnot_ps (mask, otherwise)); };
        const auto limit = [&select] (__m128 lower, __m128 upper, __m128 v)
        { return select (_mm_cmplt_ps (v, lower), lower, select (_mm_cmplt_ps (upper, v), upper, v)); };
        // Clearing the sign lets one comparison cover both infinities. A NaN compares false and so
        // also counts as not finite.
        const __m128 magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7FFFFFFF));
        const __m128 largest = _mm_set1_ps (std::numeric_limits<float>::max());
        const auto isFinite = [&] (__m128 v) { return _mm_cmple_ps (_mm_and_ps (v, magnitude), largest); };

        const __m128 floorDb = _mm_set1_ps (s.levelFloorDb);
        const __m128 topDb = _mm_set1_ps (std::max (s.levelFloorDb, s.levelCeilingDb));
        const __m128 rangeDb = _mm_set1_ps (s.levelCeilingDb - s.levelFloorDb);
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
        const __m128 baselineY = _mm_set1_ps (c.baselineY), viewHeight = _mm_set1_ps ((float) c.viewHeight);
        const __m128 pivotX = _mm_set1_ps (c.pivotXY.x), pivotY = _mm_set1_ps (c.pivotXY.y);
        const __m128 pivotZ = _mm_set1_ps (c.pivotZ);
        const __m128 depthA = _mm_set1_ps (depth.a), depthB = _mm_set1_ps (depth.b);
        const __m128 cosPitch = _mm_set1_ps (c.cosPitch), sinPitch = _mm_set1_ps (c.sinPitch);
        const __m128 cosRoll = _mm_set1_ps (c.cosRoll), sinRoll = _mm_set1_ps (c.sinRoll);
        const __m128 focal = _mm_set1_ps (c.focalLength), nearest = _mm_set1_ps (0.2f * c.focalLength);
        const __m128 fitScale = _mm_set1_ps (c.fitScale);
        const __m128 fitX = _mm_set1_ps (c.fitOffset.x), fitY = _mm_set1_ps (c.fitOffset.y);
        const __m128 signBit = _mm_set1_ps (-0.0f);

        for (int i = 0; i < count; i += 4)
        {
            const __m128 level = _mm_loadu_ps (levels + i);
            const __m128 clamped = select (isFinite (level), limit (floorDb, topDb, level), floorDb);
            const __m128 h = _mm_div_ps (_mm_sub_ps (clamped, floorDb), rangeDb);
            // With the ceiling equal to the floor the division gives 0 / 0, which becomes height 0
            // here.
            const __m128 height = select (isFinite (h), limit (zero, one, h), zero);

            // Needs ColumnTerms to be exactly two packed floats. Four of them load as a0 b0 a1 b1
            // and a2 b2 a3 b3, and the shuffles gather the first terms in one register and the
            // second terms in another.
            const auto* terms = reinterpret_cast<const float*> (columns + i);
            const __m128 terms01 = _mm_loadu_ps (terms), terms23 = _mm_loadu_ps (terms + 4);
            const __m128 columnA = _mm_shuffle_ps (terms01, terms23, _MM_SHUFFLE (2, 0, 2, 0));
            const __m128 columnB = _mm_shuffle_ps (terms01, terms23, _MM_SHUFFLE (3, 1, 3, 1));

            const __m128 yc =
                _mm_sub_ps (_mm_sub_ps (baselineY, _mm_mul_ps (_mm_sub_ps (one, height), viewHeight)), pivotY);
            const __m128 x1 = _mm_sub_ps (columnA, depthA);
            const __m128 z1 = _mm_add_ps (columnB, depthB);
            const __m128 y2 = _mm_add_ps (_mm_mul_ps (yc, cosPitch), _mm_mul_ps (z1, sinPitch));
            const __m128 z2 = _mm_sub_ps (_mm_mul_ps (z1, cosPitch), _mm_mul_ps (yc, sinPitch));
            const __m128 x3 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (x1, cosRoll), _mm_mul_ps (y2, sinRoll)), pivotX);
            const __m128 y3 = _mm_add_ps (_mm_add_ps (_mm_mul_ps (x1, sinRoll), _mm_mul_ps (y2, cosRoll)), pivotY);
            const __m128 d = _mm_add_ps (z2, pivotZ);

            // std::max (focal + d, nearest): the first unless it is below the second.
            const __m128 distance = _mm_add_ps (focal, d);
            const __m128 scale = _mm_div_ps (focal, select (_mm_cmplt_ps (distance, nearest), nearest, distance));
            const __m128 px = _mm_mul_ps (x3, scale);
            // Flipping the sign bit matches the scalar negation for zero as well, where 0 - y
            // would give +0 and not -0.
            const __m128 py = _mm_mul_ps (_mm_xor_ps (y3, signBit), scale);
            _mm_storeu_ps (xs + i, _mm_add_ps (_mm_mul_ps (fitScale, px), fitX));
            _mm_storeu_ps (ys + i, _mm_add_ps (_mm_mul_ps (fitScale, py), fitY));
        }
        return;
    }
#endif

    for (int i = 0; i < count; ++i)
    {
        const auto point = projectRowPoint (columns[i], depth, levels[i], c);
        xs[i] = point.x;
        ys[i] = point.y;
    }
}
