#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Shapes whose outlines stay put while their colours change from frame to frame (a honeycomb, a
    grid of tiles): each shape's edge table is walked once per size and its spans kept, so that a
    frame only blends colours along them (BackgroundCanvas::fillShape). The spans are the ones
    the software renderer makes for the same path, so the pixels are those of a fillPath. A cache
    made while the fast paths are off (SoftwareRendererAccess::setEnabled) keeps the paths
    instead, which the canvas fills with juce::Graphics; isFor tells the owner to make it again
    when the switch has changed. */
class BackgroundShapeCache
{
public:
    /** What a span was in the edge table's walk; the renderer blends each kind its own way. */
    enum Kind : juce::uint8
    {
        pixel,
        fullPixel,
        line,
        fullLine
    };

    /** One call of an edge table walk: a pixel or a run of pixels at a coverage level. */
    struct Span
    {
        juce::int16 y, x, width;
        juce::uint8 level; ///< 0 … 255
        Kind kind;
    };

    /** True when the shapes were made for this size in frame pixels (and the stamp), with the
        fast paths as they are now. */
    bool isFor (juce::Rectangle<int> frameBounds, float scale, int stamp) const noexcept;

    /** Forgets the shapes and starts a set for a size and stamp (a number the owner chooses,
        for what else the outlines depend on). */
    void reset (juce::Rectangle<int> frameBounds, float scale, int stamp);

    /** Adds a filled path (component units); returns its index. */
    int addPath (const juce::Path& path);

    /** Adds the outline of a path stroked as the type gives; returns its index. */
    int addStroke (const juce::Path& path, const juce::PathStrokeType& stroke);

    int size() const noexcept { return static_cast<int> (starts.size()); }

    /** The shape's path (component units, a stroke's outline for a stroke) where the cache keeps
        paths; nothing where it keeps spans. */
    const juce::Path* pathOf (int shape) const noexcept
    {
        return paths.empty() ? nullptr : &paths[static_cast<size_t> (shape)];
    }

    /** Hands a shape's spans within `area` (frame pixels) to an edge table's callback (such as
        EdgeTableColourFiller), cut to the area, as juce::EdgeTable::iterate hands them out. */
    template <typename Callback>
    void iterate (int shape, juce::Rectangle<int> area, Callback& callback) const
    {
        const auto* span = spans.data() + starts[static_cast<size_t> (shape)];
        const auto* const last = spans.data() + ends[static_cast<size_t> (shape)];
        int row = area.getY() - 1;

        for (; span != last; ++span)
        {
            const int x0 = juce::jmax (area.getX(), static_cast<int> (span->x));
            const int x1 = juce::jmin (area.getRight(), span->x + span->width);

            if (span->y < area.getY() || span->y >= area.getBottom() || x0 >= x1)
                continue;

            if (span->y != row)
                callback.setEdgeTableYPos (row = span->y);

            switch (span->kind)
            {
                case pixel: callback.handleEdgeTablePixel (x0, span->level); break;
                case fullPixel: callback.handleEdgeTablePixelFull (x0); break;
                case line: callback.handleEdgeTableLine (x0, x1 - x0, span->level); break;
                case fullLine:
                default: callback.handleEdgeTableLineFull (x0, x1 - x0); break;
            }
        }
    }

private:
    juce::Rectangle<int> bounds;
    float scale = 0.0f;
    int stamp = 0;
    bool keepsSpans = true;
    std::vector<Span> spans;
    std::vector<juce::Path> paths; ///< per shape, where the cache keeps paths
    std::vector<size_t> starts, ends;
};
