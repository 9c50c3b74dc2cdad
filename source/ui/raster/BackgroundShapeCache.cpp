/*
 * Turns paths into lists of edge table spans that can be blended again in any colour without a new
 * walk. reset stores the frame's bounds, scale and stamp and empties the set, so it has to run
 * before shapes are added. addStroke makes an outline and hands it to addPath, which either
 * records the walk through SpanRecorder or keeps the path itself, as the switch stood at reset.
 * isFor tells the owner whether the set still fits.
 */
#include "ui/raster/BackgroundShapeCache.h"

#include "ui/raster/SoftwareRendererAccess.h"

namespace
{
/** Records an edge table's walk. */
struct SpanRecorder
{
    std::vector<BackgroundShapeCache::Span>& spans;
    int y = 0;

    // The walk names its row once and then reports only columns, so each span copies the stored y.
    // A level outside 0 to 255 is clamped before it is narrowed to a byte.
    void add (int x, int width, int level, BackgroundShapeCache::Kind kind)
    {
        spans.push_back ({ static_cast<juce::int16> (y), static_cast<juce::int16> (x), static_cast<juce::int16> (width),
                           static_cast<juce::uint8> (juce::jlimit (0, 255, level)), kind });
    }

    void setEdgeTableYPos (int row) noexcept { y = row; }
    void handleEdgeTablePixel (int x, int alphaLevel) { add (x, 1, alphaLevel, BackgroundShapeCache::pixel); }
    void handleEdgeTablePixelFull (int x) { add (x, 1, 255, BackgroundShapeCache::fullPixel); }
    void handleEdgeTableLine (int x, int width, int alphaLevel)
    {
        add (x, width, alphaLevel, BackgroundShapeCache::line);
    }
    void handleEdgeTableLineFull (int x, int width) { add (x, width, 255, BackgroundShapeCache::fullLine); }
};
} // namespace

bool BackgroundShapeCache::isFor (juce::Rectangle<int> frameBounds, float frameScale, int frameStamp) const noexcept
{
    // A set that holds no shapes counts as not made, so a fresh or just reset cache gives false
    // even for matching bounds.
    return bounds == frameBounds && scale == frameScale && stamp == frameStamp && ! starts.empty()
           && keepsSpans == SoftwareRendererAccess::isEnabled();
}

void BackgroundShapeCache::reset (juce::Rectangle<int> frameBounds, float frameScale, int frameStamp)
{
    bounds = frameBounds;
    scale = frameScale;
    stamp = frameStamp;
    keepsSpans = SoftwareRendererAccess::isEnabled();
    spans.clear();
    paths.clear();
    starts.clear();
    ends.clear();
}

int BackgroundShapeCache::addPath (const juce::Path& path)
{
    // Both start and end are pushed even when nothing is recorded, which keeps shape indices in
    // step: a shape outside the bounds gets start == end and iterates over nothing.
    starts.push_back (spans.size());
    const auto transform = juce::AffineTransform::scale (scale);

    // With the fast paths off the path is kept for JUCE to fill. Spans are stored in 16 bits: a
    // frame beyond that keeps no shapes (and is drawn without).
    if (! keepsSpans)
        paths.push_back (path);
    else if (bounds.getRight() < 32768 && bounds.getBottom() < 32768
             && path.getBoundsTransformed (transform).getSmallestIntegerContainer().intersects (bounds))
    {
        const juce::EdgeTable edges (bounds, path, transform);
        SpanRecorder recorder { spans };
        edges.iterate (recorder);
    }

    ends.push_back (spans.size());
    return size() - 1;
}

int BackgroundShapeCache::addStroke (const juce::Path& path, const juce::PathStrokeType& stroke)
{
    // As juce::Graphics::strokePath does: the stroke made at the device's scale, then filled.
    juce::Path outline;
    // The scale only refines the outline's curves here; the points stay in component units,
    // because addPath applies the scaling.
    stroke.createStrokedPath (outline, path, {}, scale);
    return addPath (outline);
}
