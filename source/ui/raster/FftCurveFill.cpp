#include "ui/raster/FftCurveFill.h"

#include "platform/CpuFeatures.h"
#include "ui/raster/LinearGradientPosition.h"
#include "ui/raster/PixelBlend.h"
#include "ui/raster/SoftwareRendererAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
/** The first column of [x, end) at which whether values[column] > row differs from `above`
    (end when there is none). Every row of the plot looks along the columns for where the curve
    begins and ends, so four columns are looked at at once where SSE2 is there. */
template <bool above>
int firstColumnWhereNot (const int* values, int x, int end, int row) noexcept
{
#if TESSARY_SSE2
    const auto rows = _mm_set1_epi32 (row);
    for (; x + 4 <= end; x += 4)
    {
        const auto greater = _mm_movemask_ps (
            _mm_castsi128_ps (_mm_cmpgt_epi32 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (values + x)), rows)));
        const auto passed = above ? greater : (~greater & 0xf);
        if (passed != 0xf)
            break;
    }
#endif
    while (x < end && (values[x] > row) == above)
        ++x;

    return x;
}

/** ∫ max (0, c − y (x)) dx over a piece of width `width` along which y runs linearly between
    `low` and `high` (low ≤ high): the area of the piece's column strip between the curve and the
    level c, where the curve lies above c. */
float areaAboveLevel (float c, float low, float high, float width) noexcept
{
    if (c <= low)
        return 0.0f;

    if (c >= high)
        return width * (c - 0.5f * (low + high));

    return width * (c - low) * (c - low) / (2.0f * (high - low));
}

/** The renderer's coverage level of a pixel of which `area` (0 … 1) is covered. */
int levelOf (float area) noexcept
{
    return std::clamp ((int) (area * 256.0f), 0, 255);
}

/** Records an edge table's levels into a coverage picture. */
struct CoverageRecorder
{
    juce::uint8* pixels;
    int stride;
    juce::Point<int> origin;
    juce::uint8* line = nullptr;

    void setEdgeTableYPos (int y) noexcept { line = pixels + (y - origin.y) * stride - origin.x; }
    void handleEdgeTablePixel (int x, int level) const noexcept { line[x] = (juce::uint8) level; }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x] = 255; }
    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        std::fill (line + x, line + x + width, (juce::uint8) level);
    }
    void handleEdgeTableLineFull (int x, int width) const noexcept { std::fill (line + x, line + x + width, 255); }
};
} // namespace

FftCurveFill::SplitTransform FftCurveFill::SplitTransform::of (const juce::AffineTransform& transform) noexcept
{
    // Taking whole pixels off a translation leaves its fraction exactly.
    const juce::Point<int> shift ((int) std::floor (transform.getTranslationX()),
                                  (int) std::floor (transform.getTranslationY()));
    return { transform.translated ((float) -shift.x, (float) -shift.y), shift };
}

bool FftCurveFill::hasOutlineFor (const juce::AffineTransform& transform) const noexcept
{
    const auto split = SplitTransform::of (transform);
    return outline.valid && outline.split.local == split.local && outline.split.shift == split.shift;
}

void FftCurveFill::prepareOutline (juce::Rectangle<float> plot, float radius, const juce::AffineTransform& transform)
{
    const auto split = SplitTransform::of (transform);

    if (outline.valid && outline.plot == plot && outline.radius == radius && outline.split.local == split.local)
    {
        outline.split.shift = split.shift;
        outline.box = outline.localBox + split.shift;
        return;
    }

    outline.localBox = plot.transformedBy (split.local).getSmallestIntegerContainer();
    outline.box = outline.localBox + split.shift;
    outline.plot = plot;
    outline.radius = radius;
    outline.split = split;
    outline.valid = true;
    ++outlineBuilds;

    const auto w = outline.box.getWidth();
    const auto h = outline.box.getHeight();
    outline.coverage.assign ((size_t) (w * h), 0);
    outline.wholeFirst.assign ((size_t) h, 0);
    outline.wholeEnd.assign ((size_t) h, 0);

    if (w <= 0 || h <= 0)
        return;

    // The renderer's own edge table of the clip it would apply.
    juce::Path path;
    path.addRoundedRectangle (plot, radius);
    const juce::EdgeTable table (outline.localBox, path, split.local);
    CoverageRecorder recorder { outline.coverage.data(), w, outline.localBox.getPosition() };
    table.iterate (recorder);

    for (int y = 0; y < h; ++y)
    {
        const auto* row = outline.coverage.data() + (size_t) y * (size_t) w;
        int first = 0;
        while (first < w && row[first] != 255)
            ++first;
        int end = w;
        while (end > first && row[end - 1] != 255)
            --end;
        // Whole only when the run has no gap (the outline is convex, so it has none).
        outline.wholeFirst[(size_t) y] = first;
        outline.wholeEnd[(size_t) y] = end;
    }
}

bool FftCurveFill::prepareRows (Rows& rows, const juce::ColourGradient& gradient, const juce::AffineTransform& local)
{
    // As the renderer prepares a gradient fill: the opacity applied, pixel centres half a pixel
    // in. Rows are worked out before the shift, like the outline, and so stay as they are when
    // only the whole pixels of the translation move.
    auto g2 = gradient;
    g2.multiplyOpacity (1.0f);
    auto t = local.translated (-0.5f, -0.5f);

    if (t.isOnlyTranslation())
    {
        g2.point1.applyTransform (t);
        g2.point2.applyTransform (t);
        t = {};
    }

    keyScratch.clear();
    for (float v :
         { g2.point1.x, g2.point1.y, g2.point2.x, g2.point2.y, t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12 })
    {
        juce::uint32 bits;
        std::memcpy (&bits, &v, sizeof (bits));
        keyScratch.push_back (bits);
    }
    for (int i = 0; i < g2.getNumColours(); ++i)
    {
        keyScratch.push_back (g2.getColour (i).getARGB());
        keyScratch.push_back ((juce::uint32) juce::roundToInt (g2.getColourPosition (i) * 1.0e6));
    }
    keyScratch.push_back ((juce::uint32) outline.localBox.getY());
    keyScratch.push_back ((juce::uint32) outline.localBox.getHeight());

    if (rows.valid && rows.key == keyScratch)
        return true;

    juce::HeapBlock<juce::PixelARGB> table;
    const auto entries = g2.createLookupTable (t, table);
    const LinearGradientPosition position (g2.point1, g2.point2, t, entries - 1);

    rows.valid = false;
    if (! position.vertical)
        return false;

    rows.colours.resize ((size_t) std::max (0, outline.box.getHeight()));
    for (int y = 0; y < outline.box.getHeight(); ++y)
        rows.colours[(size_t) y] = table[position.rowIndex (outline.localBox.getY() + y)];

    rows.key = keyScratch;
    rows.valid = true;
    ++tableBuilds;
    return true;
}

void FftCurveFill::computeCoverage (const std::vector<juce::Point<float>>& curve,
                                    const juce::AffineTransform& transform,
                                    const SoftwareRendererAccess::Target& target, juce::Rectangle<int> drawn)
{
    const auto box = outline.box;
    const auto w = box.getWidth();
    const float bottom = outline.plot.getBottom() * transform.mat11 + transform.mat12 - (float) box.getY();

    device.resize (curve.size());
    for (size_t i = 0; i < curve.size(); ++i)
        device[i] = { curve[i].x * transform.mat00 + transform.mat02 - (float) box.getX(),
                      std::min (curve[i].y * transform.mat11 + transform.mat12 - (float) box.getY(), bottom) };

    topRow.assign ((size_t) w, 0);
    wholeRow.assign ((size_t) w, 0);
    partialStart.assign ((size_t) w + 1, 0);
    columnWidth.assign ((size_t) w, 0.0f);
    partial.clear();

    // A repaint of column bands reads only their columns.
    reached.assign ((size_t) w, 0);
    SoftwareRendererAccess::forEachClipRectangle (target, drawn,
                                                  [&] (juce::Rectangle<int> part)
                                                  {
                                                      for (int x = part.getX(); x < part.getRight(); ++x)
                                                          reached[(size_t) (x - box.getX())] = 1;
                                                  });

    // Calls piece (xa, xb, ya, yb) for each part of a segment, from the one at `from` on, that
    // lies within the column [left, right).
    const auto forEachPiece = [this] (size_t from, float left, float right, auto&& piece)
    {
        for (auto s = from; s + 1 < device.size() && device[s].x < right; ++s)
        {
            const auto a = device[s];
            const auto b = device[s + 1];
            const auto xa = std::max (a.x, left);
            const auto xb = std::min (b.x, right);
            if (xb <= xa || b.x <= a.x)
                continue;

            const auto slope = (b.y - a.y) / (b.x - a.x);
            piece (xa, xb, a.y + slope * (xa - a.x), a.y + slope * (xb - a.x));
        }
    };

    size_t segment = 0;
    for (int x = 0; x < w; ++x)
    {
        const auto left = (float) x;
        const auto right = left + 1.0f;
        partialStart[(size_t) x] = (int) partial.size();

        while (segment + 1 < device.size() && device[segment + 1].x <= left)
            ++segment;

        if (reached[(size_t) x] == 0)
        {
            topRow[(size_t) x] = wholeRow[(size_t) x] = box.getHeight();
            continue;
        }

        // The pieces of the segments within this column.
        float low = bottom, high = 0.0f, width = 0.0f;
        forEachPiece (segment, left, right,
                      [&] (float xa, float xb, float ya, float yb)
                      {
                          low = std::min ({ low, ya, yb });
                          high = std::max ({ high, ya, yb });
                          width += xb - xa;
                      });

        columnWidth[(size_t) x] = std::min (width, 1.0f);
        if (width <= 0.0f)
        {
            topRow[(size_t) x] = wholeRow[(size_t) x] = box.getHeight();
            continue;
        }

        const int first = std::max (0, (int) std::floor (low));
        const int whole = std::max (first, std::min ((int) std::floor (high) + 1, box.getHeight()));
        topRow[(size_t) x] = first;
        wholeRow[(size_t) x] = whole;

        scratch.assign ((size_t) (whole - first), 0.0f);
        forEachPiece (segment, left, right,
                      [&] (float xa, float xb, float ya, float yb)
                      {
                          const auto pieceLow = std::min (ya, yb);
                          const auto pieceHigh = std::max (ya, yb);
                          float previous =
                              areaAboveLevel (std::min ((float) first, bottom), pieceLow, pieceHigh, xb - xa);
                          for (int y = first; y < whole; ++y)
                          {
                              const auto next =
                                  areaAboveLevel (std::min ((float) (y + 1), bottom), pieceLow, pieceHigh, xb - xa);
                              scratch[(size_t) (y - first)] += next - previous;
                              previous = next;
                          }
                      });

        for (auto area : scratch)
            partial.push_back ((juce::uint8) levelOf (area));
    }

    partialStart[(size_t) w] = (int) partial.size();

    // Rows from here down are whole pixels in columns the curve spans from side to side.
    wholeFrom.resize ((size_t) w);
    for (int x = 0; x < w; ++x)
        wholeFrom[(size_t) x] =
            columnWidth[(size_t) x] >= 1.0f ? wholeRow[(size_t) x] : std::numeric_limits<int>::max();
}

bool FftCurveFill::fill (juce::Graphics& g, const std::vector<juce::Point<float>>& curve, juce::Rectangle<float> plot,
                         float cornerRadius, const juce::ColourGradient& gradient, int slot)
{
    if (curve.size() < 2 || slot < 0 || slot >= NUM_SLOTS || gradient.isRadial || gradient.getNumColours() < 2)
        return false;

    const auto state = SoftwareRendererAccess::find (g);
    if (! state.has_value() || ! state->isAxisAligned())
        return false;

    const auto transform = state->transform;
    prepareOutline (plot, cornerRadius, transform);
    auto& rows = slots[(size_t) slot];
    if (! prepareRows (rows, gradient, outline.split.local))
        return false;

    const auto box = outline.box;
    const auto area = box.getIntersection (state->image.getBounds()).getIntersection (state->clip.getBounds());
    if (area.isEmpty())
        return true;

    computeCoverage (curve, transform, *state, area);

    const float bottom = plot.getBottom() * transform.mat11 + transform.mat12 - (float) box.getY();
    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    const auto w = box.getWidth();

    SoftwareRendererAccess::forEachClipRow (
        *state, area,
        [&] (int y, int clipLeft, int clipRight)
        {
            const int row = y - box.getY();
            const auto colour = rows.colours[(size_t) row];
            const auto* mask = outline.coverage.data() + (size_t) row * (size_t) w;
            const int wholeFirst = outline.wholeFirst[(size_t) row];
            const int wholeEnd = outline.wholeEnd[(size_t) row];
            const float rowDepth = std::clamp (bottom - (float) row, 0.0f, 1.0f);
            auto* line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y)) + box.getX();

            const int left = clipLeft - box.getX();
            const int right = clipRight - box.getX();

            // One pixel the slow way: its coverage from the column, clipped by the outline.
            const auto blendOne = [&] (int x)
            {
                int level;
                if (row >= wholeRow[(size_t) x])
                    level = levelOf (columnWidth[(size_t) x] * rowDepth);
                else if (row >= topRow[(size_t) x])
                    level = partial[(size_t) (partialStart[(size_t) x] + row - topRow[(size_t) x])];
                else
                    return;

                const int clipLevel = mask[x];
                if (clipLevel < 255)
                    level = (level * (clipLevel + 1)) >> 8;

                if (level >= 255)
                    line[x].blend (colour);
                else if (level > 0)
                    line[x].blend (colour, (juce::uint32) level);
            };

            // Columns the curve stays above all the way down form runs of whole pixels of the
            // row's colour; the rest is taken a pixel at a time.
            const int runFirst = rowDepth >= 1.0f ? std::max (left, wholeFirst) : right;
            const int runEnd = std::min (right, wholeEnd);
            int x = left;
            for (; x < std::min (runFirst, right); ++x)
                blendOne (x);

            while (x < runEnd)
            {
                const int start = x;
                x = firstColumnWhereNot<false> (wholeFrom.data(), x, runEnd, row); // whole pixels
                if (x > start)
                    PixelBlend::fillRun (line + start, x - start, colour, false);

                x = firstColumnWhereNot<true> (topRow.data(), x, runEnd, row); // the curve still lies below
                while (x < runEnd && row >= topRow[(size_t) x] && row < wholeFrom[(size_t) x])
                    blendOne (x++);
            }

            for (x = std::max (x, left); x < right; ++x)
                blendOne (x);
        });

    return true;
}
