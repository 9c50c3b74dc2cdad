/*
 * Turns a history of stereo samples into dots and stems on a tilted half dome, ready to be
 * painted. Each rebuild fits a camera to the view, smooths an overall level, then maps each sample
 * to a floor point, lifts it towards the dome and files it by brightness level and polarity. The
 * smoothed level is the one value carried from rebuild to rebuild, so the result depends on how
 * often rebuild() runs. Angles set through setAngles() take effect at the next rebuild.
 */
#include "ui/graphs/stereo/PolarSample3D.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float FAR_CAMERA_DISTANCE = 6.5f;
constexpr float CAMERA_DISTANCE_SCALE = 3.25f;
constexpr float MIN_PERSPECTIVE = 0.5f;
constexpr float MAX_PERSPECTIVE = 2.5f;
constexpr float FIT_FILL = 0.96f;

constexpr float LEVEL_GAIN = 1.35f;
constexpr float LEVEL_EXPONENT = 0.55f;
constexpr float LEVEL_ATTACK = 0.14f;
constexpr float LEVEL_RELEASE = 0.025f;
constexpr float LEVEL_SNAP = 0.001f;

constexpr float MIN_DRAWN_LEVEL_MAGNITUDE = 0.01f;
constexpr float MIN_STEM_LEVEL = 0.06f;
constexpr int STEM_SLOT_STRIDE = 8;

// Space kept between rebuilds: room for the stems of a full history in each path, and for a
// good share of the dots in each list (the lists keep whatever they grew to).
constexpr int STEM_PATH_RESERVE = 108;
constexpr int DOT_LIST_RESERVE = 256;

using Direction = std::pair<float, float>; // (cos, sin)

// Nine entries span 0 to 90 degrees and seventeen span 0 to 180.
template <size_t N>
std::array<Direction, N> makeFitDirections()
{
    // Single-precision angles k · π / 16, so the 90 and 180 degree entries are not exact zeros.
    std::array<Direction, N> table {};
    for (size_t k = 0; k < N; ++k)
    {
        const auto angle = static_cast<float> (k) * juce::MathConstants<float>::pi / 16.0f;
        table[k] = { std::cos (angle), std::sin (angle) };
    }
    return table;
}

const std::array<Direction, 9> kElevationFitDirections = makeFitDirections<9>();
const std::array<Direction, 17> kAzimuthFitDirections = makeFitDirections<17>();

bool isFinitePoint (juce::Point<float> p) noexcept
{
    return std::isfinite (p.x) && std::isfinite (p.y);
}
} // namespace

ProjectedPoint projectPoint (const ProjectionContext& c, float x, float y, float z) noexcept
{
    // Yaw turns the point about the vertical axis, then pitch tilts it. Roll comes after the
    // perspective factor is found, because it turns the picture in its own plane and leaves the
    // depth unchanged.
    const auto x1 = x * c.cosYaw - y * c.sinYaw;
    const auto y1 = x * c.sinYaw + y * c.cosYaw;

    const auto depth = y1 * c.cosPitch - z * c.sinPitch;
    const auto up = z * c.cosPitch + y1 * c.sinPitch;

    const auto d = c.cameraDistance;
    // Greater depth shrinks the point: with d = 3.25 and a depth of 0.5, s is 3.25 / 3.75, about
    // 0.87. The lower limit on the divisor caps the magnification at 5 and keeps points at or
    // behind the camera from dividing by zero or flipping.
    const auto s = d / std::max (d + depth, 0.2f * d);

    const auto u = x1 * c.cosRoll - up * c.sinRoll;
    const auto v = x1 * c.sinRoll + up * c.cosRoll;

    // The vertical term is subtracted because pixel rows grow downwards.
    return { { c.originX + c.fitScale * s * u, c.originY - c.fitScale * s * v }, s };
}

ProjectionContext makeProjectionContext (int width, int height, float zoom, float yawDegrees, float pitchDegrees,
                                         float rollDegrees, float perspective) noexcept
{
    ProjectionContext c;
    const auto yaw = yawDegrees * DEGREES_TO_RADIANS;
    const auto pitch = pitchDegrees * DEGREES_TO_RADIANS;
    const auto roll = rollDegrees * DEGREES_TO_RADIANS;
    c.cosYaw = std::cos (yaw);
    c.sinYaw = std::sin (yaw);
    c.cosPitch = std::cos (pitch);
    c.sinPitch = std::sin (pitch);
    c.cosRoll = std::cos (roll);
    c.sinRoll = std::sin (roll);
    // A stronger perspective brings the camera closer: 1 gives 3.25 and 2.5 gives 1.3. The far
    // distance equals 3.25 / 0.5, so there is no jump at the lower limit.
    c.cameraDistance = perspective < MIN_PERSPECTIVE ? FAR_CAMERA_DISTANCE
                                                     : CAMERA_DISTANCE_SCALE / std::min (perspective, MAX_PERSPECTIVE);

    // The unfitted picture: origin (0, 0), one pixel per world unit.
    c.originX = c.originY = 0.0f;
    c.fitScale = 1.0f;

    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    bool empty = true;
    const auto include = [&] (juce::Point<float> p)
    {
        // A single non-finite point would otherwise spoil the bounds and with them the whole fit.
        if (! isFinitePoint (p))
            return;

        if (empty)
        {
            minX = maxX = p.x;
            minY = maxY = p.y;
            empty = false;
            return;
        }

        minX = std::min (minX, p.x);
        maxX = std::max (maxX, p.x);
        minY = std::min (minY, p.y);
        maxY = std::max (maxY, p.y);
    };

    // Measures the floor centre and a grid over the half dome on which samples can land. The
    // bounds depend on the angles and perspective but not on the audio, so the picture does not
    // rescale with the signal.
    include (projectPoint (c, 0.0f, 0.0f, 0.0f).pixel);
    for (const auto& [cosE, sinE] : kElevationFitDirections)
        for (const auto& [cosA, sinA] : kAzimuthFitDirections)
            include (projectPoint (c, cosA * cosE, sinA * cosE, sinE).pixel);

    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    // About 5.5 % of the side, held between 10 and 28 pixels: widths of 100, 400 and 600 give 10,
    // 22 and 28.
    const auto marginX = std::clamp (0.055f * w, 10.0f, 28.0f);
    const auto marginY = std::clamp (0.055f * h, 10.0f, 28.0f);
    const auto availableX = std::max (w - 2.0f * marginX, 1.0f);
    const auto availableY = std::max (h - 2.0f * marginY, 1.0f);
    const auto extentX = std::max (maxX - minX, 0.001f);
    const auto extentY = std::max (maxY - minY, 0.001f);

    // The tighter axis decides one scale for both, which keeps the dome's proportions.
    c.fitScale = std::min (availableX / extentX, availableY / extentY) * FIT_FILL * std::clamp (zoom, 0.01f, 1.0f);
    // Places the middle of the measured bounds, rather than the world origin, at the middle of the
    // space inside the margins.
    c.originX = marginX + availableX / 2.0f - c.fitScale * (minX + maxX) / 2.0f;
    c.originY = marginY + availableY / 2.0f - c.fitScale * (minY + maxY) / 2.0f;
    return c;
}

//==============================================================================
PolarSample3D::PolarSample3D()
{
    for (auto& path : stemPaths)
        path.preallocateSpace (STEM_PATH_RESERVE);

    for (auto& list : dots)
        list.reserve ((size_t) DOT_LIST_RESERVE);
}

bool PolarSample3D::setAngles (Angles a) noexcept
{
    a.yaw = std::clamp (a.yaw, -180.0f, 180.0f);
    a.pitch = std::clamp (a.pitch, -180.0f, 180.0f);
    a.roll = std::clamp (a.roll, 0.0f, 360.0f);
    a.perspective = std::clamp (a.perspective, MIN_PERSPECTIVE, MAX_PERSPECTIVE);

    // Compared after clamping, so an out-of-range request that lands on the current angles reports
    // no change.
    if (a == angles)
        return false;

    angles = a;
    return true;
}

int PolarSample3D::levelBucket (float level) noexcept
{
    // A level of 1 would give an index one past the end, so it is held in the last bucket.
    return std::clamp (static_cast<int> (level * static_cast<float> (NUM_LEVELS)), 0, NUM_LEVELS - 1);
}

float PolarSample3D::levelTarget (const PolarSampleRecord* history, int numRecords) noexcept
{
    if (numRecords <= 0)
        return 0.0f;

    float sum = 0.0f;
    for (int i = 0; i < numRecords; ++i)
    {
        const auto& r = history[i];
        const auto power = (r.left * r.left + r.right * r.right) / 2.0f;

        // A record that is not a number counts as silence instead of spoiling the mean for good.
        if (std::isfinite (power))
            sum += power;
    }

    const auto power = sum / static_cast<float> (numRecords);
    // The exponent lifts quiet material: 0.5 on both channels has an RMS of 0.5 and gives 1.35 *
    // 0.5^0.55, about 0.92. From an RMS of roughly 0.58 upwards the target is 1.
    const auto target = LEVEL_GAIN * std::pow (std::sqrt (power), LEVEL_EXPONENT);
    return std::isfinite (target) ? std::clamp (target, 0.0f, 1.0f) : 0.0f;
}

void PolarSample3D::rebuild (const PolarSampleRecord* history, int numRecords, int width, int height, float zoom)
{
    for (auto& path : stemPaths)
        path.clear();

    for (auto& list : dots)
        list.clear();

    if (width <= 0 || height <= 0)
        return;

    const auto ctx =
        makeProjectionContext (width, height, zoom, angles.yaw, angles.pitch, angles.roll, angles.perspective);

    const auto target = levelTarget (history, numRecords);
    // Rises faster than it falls: from 0 towards 1 the first step reaches 0.14, while from 1
    // towards 0 it reaches 0.975.
    smoothedLevel += (target - smoothedLevel) * (target > smoothedLevel ? LEVEL_ATTACK : LEVEL_RELEASE);
    // Ends the endless approach once close enough, and replaces a non-finite level that the
    // smoothing could not recover from.
    if (std::abs (target - smoothedLevel) < LEVEL_SNAP || ! std::isfinite (smoothedLevel))
        smoothedLevel = target;

    constexpr auto pi = juce::MathConstants<float>::pi;

    for (int i = 0; i < numRecords; ++i)
    {
        const auto& record = history[i];
        const auto l = record.left;
        const auto r = record.right;
        const auto magnitude = std::sqrt (l * l + r * r);
        if (magnitude <= MIN_DRAWN_LEVEL_MAGNITUDE)
            continue;

        // Equal positive channels give π/2, right only π/4 and left only 3π/4. A sample with both
        // signs flipped gives a negative angle; adding π folds it onto the same direction, and the
        // flag remembers the polarity.
        auto theta = std::atan2 (l + r, r - l);
        const bool reflected = theta < 0.0f || theta > pi;
        if (reflected)
            theta += pi;

        const auto rc = std::min (magnitude, 1.0f);
        const auto fx = rc * std::cos (theta);
        const auto fy = rc * std::sin (theta);
        // A negative record level means the record has none of its own, and the smoothed level
        // stands in.
        const auto level = record.level >= 0.0f ? std::min (record.level, 1.0f) : smoothedLevel;

        const auto floor = projectPoint (ctx, fx, fy, 0.0f);
        // NaN samples are dropped here: they pass the magnitude test above because comparisons
        // with NaN are false.
        if (! isFinitePoint (floor.pixel))
            continue;

        // At full level the point sits on the unit dome; lower levels sink it by their square
        // root. With rc = 0.6 and a level of 0.25 the height is 0.5 * 0.8 = 0.4, and at the rim it
        // is 0.
        const auto top = projectPoint (ctx, fx, fy, std::sqrt (level) * std::sqrt (std::max (0.0f, 1.0f - rc * rc)));
        if (! isFinitePoint (top.pixel))
            continue;

        const auto k = levelBucket (level);
        // The first NUM_LEVELS buckets hold unreflected samples and the next NUM_LEVELS the
        // reflected ones.
        const auto bucket = (size_t) (reflected ? k + NUM_LEVELS : k);

        const auto diameter =
            std::clamp ((1.05f + 1.2f * ((float) k + 0.5f) / (float) NUM_LEVELS) * top.perspective, 1.1f, 2.35f);
        dots[bucket].push_back ({ top.pixel.x, top.pixel.y, diameter });

        // Chosen by slot number, so a record that stays in its slot does not gain or lose its stem
        // merely because newer ones arrive.
        if (i % STEM_SLOT_STRIDE == 0 && level > MIN_STEM_LEVEL)
        {
            stemPaths[bucket].startNewSubPath (floor.pixel);
            stemPaths[bucket].lineTo (top.pixel);
        }
    }
}
