#pragma once

#include "ui/graphs/stereo/PolarSampleRecord.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

/** The camera of the 3D polar sample view, fitted to a view: where the world origin lands, the
    pixels per world unit and the trigonometry of the three angles. */
struct ProjectionContext
{
    float originX = 0.0f, originY = 0.0f;
    float fitScale = 1.0f;
    /** Distance of the eye from the origin along the depth axis. */
    float cameraDistance = 6.5f;
    float cosYaw = 1.0f, sinYaw = 0.0f;
    float cosPitch = 1.0f, sinPitch = 0.0f;
    float cosRoll = 1.0f, sinRoll = 0.0f;
};

/** A world point seen through a ProjectionContext. */
struct ProjectedPoint
{
    juce::Point<float> pixel;
    /** The perspective factor of the point (above 1 towards the eye). */
    float perspective = 1.0f;
};

/** Fits the camera to a view so that the floor half-disc, the dome above it and the origin fill
    the area inside the margins. Angles in degrees. A zoom above 1 does not enlarge the picture. */
ProjectionContext makeProjectionContext (int width, int height, float zoom, float yawDegrees, float pitchDegrees,
                                         float rollDegrees, float perspective) noexcept;

/** Projects a world point (x right, y away along the floor, z up) to view pixels. */
ProjectedPoint projectPoint (const ProjectionContext& context, float x, float y, float z) noexcept;

/**
    The geometry of the 3D polar sample view: each sample of the history becomes a dot whose
    footprint on the floor is its flat polar position and whose height grows with the programme
    level, seen through a yaw / pitch / roll camera. Stems are collected in 24 paths and dots in
    24 lists (12 level buckets, in-phase and reflected), which the renderer strokes and fills.

    A sample that is not a number counts as silence in the level and is never drawn, so one bad
    sample cannot stop the view.
*/
class PolarSample3D
{
public:
    /** Level buckets per colour. */
    static constexpr int NUM_LEVELS = 12;
    /** Paths of each kind: the level buckets in the point colour, then in the accent colour. */
    static constexpr int NUM_BUCKETS = 2 * NUM_LEVELS;

    /** The camera; the perspective card sets it through setAngles. */
    struct Angles
    {
        float yaw = 0.0f;
        float pitch = 18.0f;
        float roll = 0.0f;
        float perspective = 1.15f;

        bool operator== (const Angles& other) const noexcept
        {
            return yaw == other.yaw && pitch == other.pitch && roll == other.roll && perspective == other.perspective;
        }
    };

    PolarSample3D();

    /** Takes new camera angles, limited to their ranges (yaw and pitch -180 … 180, roll 0 … 360,
        perspective 0.5 … 2.5). Returns false when nothing changed. */
    bool setAngles (Angles newAngles) noexcept;
    const Angles& getAngles() const noexcept { return angles; }

    /** One dot: its centre in view pixels and its diameter. */
    struct Dot
    {
        float x = 0.0f, y = 0.0f, diameter = 0.0f;
    };

    /** Rebuilds the stems, the dots and the smoothed level from the history for a view of the
        given size. */
    void rebuild (const PolarSampleRecord* history, int numRecords, int width, int height, float zoom);

    /** The programme level the history asks for, 0 … 1 (before smoothing). */
    static float levelTarget (const PolarSampleRecord* history, int numRecords) noexcept;

    /** The smoothed programme level, the dome height of samples without a level of their own. */
    float getSmoothedLevel() const noexcept { return smoothedLevel; }

    const std::array<juce::Path, NUM_BUCKETS>& getStemPaths() const noexcept { return stemPaths; }
    const std::array<std::vector<Dot>, NUM_BUCKETS>& getDots() const noexcept { return dots; }

    /** The level bucket of a level, 0 … 11 (truncating). */
    static int levelBucket (float level) noexcept;

private:
    Angles angles;
    float smoothedLevel = 0.0f;
    std::array<juce::Path, NUM_BUCKETS> stemPaths;
    std::array<std::vector<Dot>, NUM_BUCKETS> dots;
};
