#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

/**
    The spectrogram's geometry: a point given as (frequency position x in 0 … 1, level in dB,
    depth z in units of 179 rows of age) becomes a position in the view.

    Two models: an oblique "Classic" shear, and a rotated "True 3D" perspective about a pivot that
    the placement chooses. Once per paint a Context fits the projected view box into the plot area
    and caches the trigonometry that every slice point then reuses.
*/
class SpectrogramProjection
{
public:
    enum class ProjectionModel
    {
        Classic = 0,
        True3D = 1
    };

    /** Rotation pivot and whether the floor and grid are drawn. */
    enum class ViewPlacementMode
    {
        EnvelopeGrid = 0, ///< pivot at the box centre, grid drawn
        EnvelopeFit = 1,  ///< pivot at the box centre, no grid
        FrontGrid = 2,    ///< pivot at the front bottom left corner, grid drawn
        FrontAnchor = 3   ///< pivot at the front bottom left corner, no grid
    };

    /** The view settings the geometry depends on. */
    struct ViewSettings
    {
        float yaw = -60.0f;
        float pitch = 25.0f;
        float roll = 0.0f;
        /** Pixels per depth unit. */
        float depth = 320.0f;
        float perspective = 1.15f;
        ProjectionModel model = ProjectionModel::True3D;
        ViewPlacementMode placement = ViewPlacementMode::EnvelopeGrid;
        float levelFloorDb = -100.0f;
        float levelCeilingDb = 0.0f;
        /** Rows the box is deep. */
        int historyLength = 360;
        float plotWidthScale = 0.9f;
        float plotHeightScale = 0.9f;
    };

    /** A projected point and its distance from the viewer (the drawing-order key). */
    struct ProjectedPoint
    {
        float x = 0.0f;
        float y = 0.0f;
        float distance = 0.0f;
    };

    /** Everything a paint's points share. */
    struct Context
    {
        juce::Rectangle<float> plotArea;
        /** Bounding box of the projected view box, in local coordinates. */
        juce::Rectangle<float> localBounds;
        juce::Point<float> fitOffset;
        /** Local-to-view scale, 0.05 … 18. */
        float fitScale = 1.0f;
        /** Baseline level: max(floor, -100). */
        float referenceDb = -100.0f;
        float depthOrigin = -0.5f;
        /** Depth of the back face, at least 1. */
        float depthExtent = 1.0f;
        float focalLength = 1.0f;
        int viewWidth = 1;
        int viewHeight = 1;
        juce::Point<float> pivotXY;
        float pivotZ = 0.0f;
        float cosYaw = 1.0f, sinYaw = 0.0f;
        float cosPitch = 1.0f, sinPitch = 0.0f;
        float cosRoll = 1.0f, sinRoll = 0.0f;
        float baselineY = 0.0f;
        /** The settings the context was built from. */
        ViewSettings settings;
    };

    /** The height (0 … 1) of a level within the floor and ceiling; non-finite levels sit on the
        floor. */
    static float levelHeight (float level, float floorDb, float ceilingDb) noexcept;

    /** The depth of a history of `rows` rows: (rows - 1) / 179 units, at least 1. */
    static float depthExtentFor (int rows) noexcept;

    /** Projects a point in local coordinates (before fitting into the plot). */
    static ProjectedPoint projectLocal (float x, float level, float z, int width, int height, float referenceLevel,
                                        float depthExtent, const ViewSettings& settings) noexcept;

    /** Builds the context of a view of `width` × `height` pixels. */
    static Context buildContext (int width, int height, const ViewSettings& settings) noexcept;

    /** The view position of a point whose depth is given from the context's depth origin (row
        depths as age − 0.5). True 3D reuses the context's trigonometry. */
    static juce::Point<float> projectFast (float x, float level, float z, const Context& context) noexcept;

    /** The view position and distance of a point whose depth is given directly (front face at 0). */
    static ProjectedPoint projectToView (float x, float level, float z, const Context& context) noexcept;

    /** What a row point's projection takes from its frequency position alone. */
    struct ColumnTerms
    {
        float a = 0.0f;
        float b = 0.0f;
    };

    /** What a row point's projection takes from its depth alone. */
    struct DepthTerms
    {
        float a = 0.0f;
        float b = 0.0f;
    };

    /** A row's points share their depth and every row shares the frequency positions, so a paint
        prepares both once and projects each point from its level with a few multiplications.
        projectRowPoint (prepareColumn (x), prepareDepth (zFromFront), level) is exactly, to the
        bit, projectFast (x, level, zFromFront + depthOrigin) with True 3D and projectToView (x,
        level, zFromFront) with Classic. */
    static ColumnTerms prepareColumn (float x, const Context& context) noexcept;
    static DepthTerms prepareDepth (float zFromFront, const Context& context) noexcept;
    static juce::Point<float> projectRowPoint (ColumnTerms column, DepthTerms depth, float level,
                                               const Context& context) noexcept;
    /** projectRowPoint() of `count` points of one row, the levels given per column: writes
        xs[i], ys[i] for columns[i], levels[i]. Up to three entries past `count` may be read and
        written, so the arrays are to hold a multiple of four. */
    static void projectRowPoints (const ColumnTerms* columns, const float* levels, int count, DepthTerms depth,
                                  const Context& context, float* xs, float* ys) noexcept;

private:
    static ProjectedPoint rotate (float px, float py, float pz, float cx, float cy, float cz, float cosYaw,
                                  float sinYaw, float cosPitch, float sinPitch, float cosRoll, float sinRoll,
                                  float focalLength) noexcept;
    static float focalLengthFor (int width, int height, float depthExtent, float depth, float perspective) noexcept;
};

// Defined here so that a paint's row loop, which projects every point of every row, inlines them.
inline float SpectrogramProjection::levelHeight (float level, float floorDb, float ceilingDb) noexcept
{
    const float v = std::isfinite (level) ? juce::jlimit (floorDb, std::max (floorDb, ceilingDb), level) : floorDb;
    const float h = (v - floorDb) / (ceilingDb - floorDb);
    return std::isfinite (h) ? juce::jlimit (0.0f, 1.0f, h) : 0.0f;
}

inline juce::Point<float> SpectrogramProjection::projectRowPoint (ColumnTerms column, DepthTerms depth, float level,
                                                                  const Context& c) noexcept
{
    const auto& s = c.settings;
    float px, py;

    if (s.model == ProjectionModel::True3D)
    {
        const float yc = c.baselineY
                         - (1.0f - levelHeight (level, s.levelFloorDb, s.levelCeilingDb)) * (float) c.viewHeight
                         - c.pivotXY.y;
        const float x1 = column.a - depth.a;
        const float z1 = column.b + depth.b;

        const float y2 = yc * c.cosPitch + z1 * c.sinPitch;
        const float z2 = z1 * c.cosPitch - yc * c.sinPitch;
        const float x3 = x1 * c.cosRoll - y2 * c.sinRoll + c.pivotXY.x;
        const float y3 = x1 * c.sinRoll + y2 * c.cosRoll + c.pivotXY.y;
        const float d = z2 + c.pivotZ;

        const float scale = c.focalLength / std::max (c.focalLength + d, 0.2f * c.focalLength);
        px = x3 * scale;
        py = -y3 * scale;
    }
    else
    {
        px = column.a - depth.a;
        py = (levelHeight (c.referenceDb, s.levelFloorDb, s.levelCeilingDb)
              - levelHeight (level, s.levelFloorDb, s.levelCeilingDb))
                 * (float) c.viewHeight
             - depth.b;
    }

    return { c.fitScale * px + c.fitOffset.x, c.fitScale * py + c.fitOffset.y };
}
