#pragma once

#include "ui/raster/SoftwareRendererAccess.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

/**
    Fills the area under a spectrum curve (one point per column, x rising) down to the plot's
    bottom with a vertical gradient, clipped to the plot's rounded outline: what
    Graphics::fillPath of the closed curve with that gradient inside that clip leaves, written
    straight into a software renderer's image.

    Per device pixel column it works out the exact area the curve's segments leave below them in
    each row, so only the few rows the curve crosses are partly covered; everything beneath is a
    run of whole pixels, blended a row at a time. Coverage, gradient and blending follow the
    renderer: the gradient's colour per row comes from the same look-up table and position, a
    partly covered pixel is blended with its coverage as extra alpha, the outline's coverage is
    the renderer's own edge table of the rounded rectangle. Coverage agrees with the renderer's
    to within its 1/256 steps.

    The gradient rows and the outline's coverage are kept per slot (a curve) and rebuilt only when
    the plot's pixels, the transform's scale or fraction of a pixel, or the gradient change: a
    window repaints into an image placed at the top left of what it repaints, so the whole-pixel
    part of the translation changes from frame to frame, and the kept tables are only moved by it.
    Message thread only.
*/
class FftCurveFill
{
public:
    static constexpr int NUM_SLOTS = 5;

    /** Fills under `curve` (at least two points, x rising, y within the plot) down to the
        plot's bottom, inside the rounded rectangle `plot` with `cornerRadius`, with the vertical
        linear `gradient`, using the row table of `slot`. Returns false, drawing nothing, when the
        context is not a software renderer clipped to rectangles with an axis-aligned transform,
        or the gradient is not vertical: the caller then fills the path itself. */
    bool fill (juce::Graphics& g, const std::vector<juce::Point<float>>& curve, juce::Rectangle<float> plot,
               float cornerRadius, const juce::ColourGradient& gradient, int slot);

    /** How many times a slot's gradient rows have been worked out. */
    int getTableBuilds() const noexcept { return tableBuilds; }

    /** How many times the outline's coverage has been worked out. */
    int getOutlineBuilds() const noexcept { return outlineBuilds; }

    /** True when the last fill worked out the outline for this device transform. */
    bool hasOutlineFor (const juce::AffineTransform& transform) const noexcept;

    /** The device pixels of the outline's box, as of the last fill. */
    juce::Rectangle<int> getOutlineBox() const noexcept { return outline.box; }

    /** The renderer's coverage level (0 … 255) of the outline over one row of its box. */
    const juce::uint8* getOutlineRow (int row) const noexcept
    {
        return outline.coverage.data() + (size_t) row * (size_t) outline.box.getWidth();
    }

private:
    /** A device transform split in two: its translation's whole pixels (shift) and the rest (the
        scale and a fraction of a pixel). The kept outline and rows are made for the rest and
        only moved by the shift. */
    struct SplitTransform
    {
        juce::AffineTransform local; ///< the transform less `shift`
        juce::Point<int> shift;

        static SplitTransform of (const juce::AffineTransform& transform) noexcept;
    };

    struct Outline
    {
        juce::Rectangle<int> box;      ///< the plot's device pixels
        juce::Rectangle<int> localBox; ///< the same before the shift
        std::vector<juce::uint8> coverage;
        /** Per row of the box, the columns [first, end) the outline covers whole. */
        std::vector<int> wholeFirst, wholeEnd;
        juce::Rectangle<float> plot;
        float radius = 0.0f;
        SplitTransform split;
        bool valid = false;
    };

    struct Rows
    {
        std::vector<juce::PixelARGB> colours; ///< one per row of the outline's box
        std::vector<juce::uint32> key;
        bool valid = false;
    };

    void prepareOutline (juce::Rectangle<float> plot, float radius, const juce::AffineTransform& transform);
    bool prepareRows (Rows& rows, const juce::ColourGradient& gradient, const juce::AffineTransform& local);
    /** The columns' coverage, for the columns of the box that the target's clip reaches within
        `drawn` (image pixels). */
    void computeCoverage (const std::vector<juce::Point<float>>& curve, const juce::AffineTransform& transform,
                          const SoftwareRendererAccess::Target& target, juce::Rectangle<int> drawn);

    Outline outline;
    std::array<Rows, NUM_SLOTS> slots;
    int tableBuilds = 0, outlineBuilds = 0;

    // Per column of the box: the first row reached, the first row under the whole curve, the
    // coverage of rows under the curve and where its partial rows start in `partial`.
    std::vector<int> topRow, wholeRow, wholeFrom, partialStart;
    std::vector<juce::uint8> reached; ///< per column of the box: the clip reaches it
    std::vector<float> columnWidth;
    std::vector<juce::uint8> partial;
    std::vector<float> scratch;
    std::vector<juce::Point<float>> device;
    std::vector<juce::uint32> keyScratch;
};
