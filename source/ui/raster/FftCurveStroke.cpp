/*
 * Strokes one curve with several lines at once, straight into a software renderer's image, one
 * pixel column at a time. stroke checks the request and turns curve and lines into device pixels;
 * strokeClipRectangle then takes each column of a clip rectangle through gatherPieces,
 * measureDistances, coverLines, readOutline and blendColumn. These steps hand their results on in
 * member buffers that the next column overwrites, so their order is fixed and one object strokes
 * one curve at a time. The clip to the plot's rounded corners comes from the coverage kept by an
 * FftCurveFill, which must have been filled for the same transform beforehand.
 */
#include "ui/raster/FftCurveStroke.h"

#include "platform/CpuFeatures.h"
#include "ui/raster/BoxCoverage.h"
#include "ui/raster/PixelBlend.h"
#include "ui/raster/PixelRounding.h"
#include "ui/raster/SoftwareRendererAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Compared with the padded row count, which is a multiple of four: a column of 16 is taken whole
// by every piece, one of 20 has its rows worked out for each piece.
constexpr size_t SHORT_COLUMN_ROWS = 16;

/** Replaces each of `count` non-negative values by its square root, four at a time where SSE2 is
    there. */
void squareRoots (float* values, size_t count) noexcept
{
    // Declared outside the SSE2 block, so that the plain loop takes up where the vector loop
    // stopped, or does everything without it.
    size_t i = 0;
#if TESSARY_SSE2
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps (values + i, _mm_sqrt_ps (_mm_loadu_ps (values + i)));
#endif
    for (; i < count; ++i)
        values[i] = std::sqrt (values[i]);
}
} // namespace

// Scales widths and shifts to device pixels and puts lines of equal shift in one group, since they
// share their distances to the curve. At scale 1.5, shifts 0, 0 and 2 give groups 0, 0 and 1 with
// group shifts 0 and 3. The shifts may be compared exactly, because equal inputs times the same
// scale are equal. The number of lines is not checked here; stroke has already held it to
// MAX_LINES.
FftCurveStroke::DeviceLines FftCurveStroke::takeLines (std::span<const Line> lines, float scale)
{
    DeviceLines pen;
    pen.count = lines.size();

    for (size_t i = 0; i < lines.size(); ++i)
    {
        auto& line = pen.lines[i];
        line.half = 0.5f * lines[i].width * scale;
        line.shift = lines[i].shiftY * scale;
        // Premultiplied, so a channel only has to be multiplied by a coverage before it is added
        // in blendColumn.
        const auto colour = lines[i].colour.getPixelARGB();
        line.alpha = (float) colour.getAlpha();
        line.red = (float) colour.getRed();
        line.green = (float) colour.getGreen();
        line.blue = (float) colour.getBlue();
        line.opacity = line.alpha / 255.0f;
        line.group = -1;
        for (int k = 0; k < pen.groups; ++k)
            if (pen.groupShift[(size_t) k] == line.shift)
                line.group = k;
        if (line.group < 0)
        {
            line.group = pen.groups;
            pen.groupShift[(size_t) pen.groups++] = line.shift;
        }

        // A pixel spans half a pixel either side of its centre, so a line touches it up to half
        // the line's width plus 1/2 away. A width of 2 at scale 1.5 reaches 1.5 + 0.5 = 2 pixels.
        // The widest line sets the reach for the whole pen.
        pen.reach = std::max (pen.reach, line.half + 0.5f);
        // Seeded from the first line rather than from 0: shifts that are all 3 must give the range
        // 3 to 3, not 0 to 3, which would add rows no line reaches.
        pen.lowestShift = i == 0 ? line.shift : std::min (pen.lowestShift, line.shift);
        pen.highestShift = i == 0 ? line.shift : std::max (pen.highestShift, line.shift);
    }

    return pen;
}

// Needs at least two points: the segment count is the size less one, which would wrap round for an
// empty curve. Segment i runs from point i to point i + 1.
void FftCurveStroke::takeCurve (const std::vector<juce::Point<float>>& curve, float scale, juce::Point<float> origin)
{
    device.resize (curve.size());
    for (size_t i = 0; i < curve.size(); ++i)
        device[i] = curve[i] * scale + origin;

    // What each segment's distances need, worked out once: a segment is near several columns.
    segments.resize (device.size() - 1);
    for (size_t i = 0; i + 1 < device.size(); ++i)
    {
        const float dx = device[i + 1].x - device[i].x, dy = device[i + 1].y - device[i].y;
        const float lengthSquared = dx * dx + dy * dy;
        // Neither division can be by zero. A segment of no length gets an inverse of 0, which
        // makes its nearest point its start; a segment with no run in x gets a slope of 0, which
        // gatherPieces does not use.
        segments[i] = { dx, dy, dx > 0.0f ? dy / dx : 0.0f, lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f };
    }
}

void FftCurveStroke::strokeClipRectangle (DeviceLines pen, const juce::Image::BitmapData& data,
                                          juce::Rectangle<int> clip, const FftCurveFill& outline)
{
    // The curve runs left to right: the clip's first column starts its search where that column's
    // reach begins (a repaint of many column bands would walk the curve from its start for each).
    const float firstLeft = (float) clip.getX() + 0.5f - pen.reach;
    // The binary search relies on x never falling along the curve. With points at x = 0, 1, 2 …
    // and a reach of 2, a clip starting at column 10 has firstLeft 8.5, so the search stops at
    // point 9 and the walk starts at segment 8, which crosses 8.5.
    const auto after = std::partition_point (device.begin(), device.end(),
                                             [firstLeft] (juce::Point<float> p) { return p.x < firstLeft; });
    // Held to the valid segments: 0 when the whole curve starts right of firstLeft, the last
    // segment when it ends left of it.
    size_t segment = std::min ((size_t) std::max<std::ptrdiff_t> (0, after - device.begin() - 1), device.size() - 2);

    for (int px = clip.getX(); px < clip.getRight(); ++px)
    {
        const float centreX = (float) px + 0.5f;
        // Also moves `segment` forward for the columns that follow, so the columns must be visited
        // from left to right.
        const auto column = gatherPieces (pen, segment, centreX, clip);
        if (! column.has_value())
            continue;

        measureDistances (pen, *column, centreX);
        coverLines (pen, column->padded);
        readOutline (outline, px, *column);
        blendColumn (pen, data, px, *column);
    }
}

// Collects in `pieces` the segments that come within the pen's reach of this column's centre line,
// and returns the rows they can colour within the clip, or nothing when there are none.
std::optional<FftCurveStroke::ColumnRows> FftCurveStroke::gatherPieces (const DeviceLines& pen, size_t& segment,
                                                                        float centreX, juce::Rectangle<int> clip)
{
    constexpr float FAR = std::numeric_limits<float>::max();
    const float left = centreX - pen.reach, right = centreX + pen.reach;

    // The left edge only moves right from column to column, so a segment that ends before it is
    // finished with for the rest of the clip rectangle. The bound stops at the last segment.
    while (segment + 2 < device.size() && device[segment + 1].x < left)
        ++segment;

    // The segments within reach of this column, and the rows they reach.
    pieces.clear();
    float low = FAR, high = -FAR;
    for (auto s = segment; s + 1 < device.size() && device[s].x <= right; ++s)
    {
        const auto a = device[s];
        const auto b = device[s + 1];
        // The walk above never passes the last segment, so that one may still lie wholly to the
        // left.
        if (b.x < left)
            continue;

        const auto& terms = segments[s];
        float pieceLow = std::min (a.y, b.y), pieceHigh = std::max (a.y, b.y);
        // Only the part between left and right can be within reach, so the rows are taken from
        // that part. A segment from (0, 0) to (10, 100) seen between x = 4 and 6 spans y = 40 to
        // 60 instead of 0 to 100. An upright segment keeps its full height.
        if (terms.dx > 0.0f)
        {
            const float ya = a.y + terms.slope * (std::max (a.x, left) - a.x);
            const float yb = a.y + terms.slope * (std::min (b.x, right) - a.x);
            pieceLow = std::min (ya, yb);
            pieceHigh = std::max (ya, yb);
        }

        // The start and direction are those of the whole segment; only the row range is cut.
        // Distances are thus measured to the true segment and not to an end made by the cut.
        pieces.push_back ({ a.x, a.y, terms.dx, terms.dy, terms.inverseLengthSquared, pieceLow, pieceHigh });
        low = std::min (low, pieceLow);
        high = std::max (high, pieceHigh);
    }

    if (pieces.empty())
        return std::nullopt;

    // Pixel centres (row + 1/2) within reach of a line, shifted or not.
    const int top = std::max (clip.getY(), PixelRounding::ceilToInt (low - pen.reach + pen.lowestShift - 0.5f));
    // With low and high both 20, a reach of 2 and no shift, top is 18 and bottom is 21: the
    // centres 18.5 to 21.5 are those between 18 and 22.
    const int bottom =
        std::min (clip.getBottom() - 1, PixelRounding::floorToInt (high + pen.reach + pen.highestShift - 0.5f));
    if (top > bottom)
        return std::nullopt;

    // Rows go four at a time: the column's rows are padded to a multiple of four. The padding's
    // pixels are worked out but never written.
    const auto rows = (size_t) (bottom - top + 1);
    // Five rows are padded to 8, eight stay 8.
    return ColumnRows { top, rows, (rows + 3) & ~(size_t) 3 };
}

// Finds, for each group of equal shift, the distance from every pixel centre of the column to the
// nearest of `pieces`. The minimum is taken over squares, and one square root per row at the end
// turns them into distances, so squaredDistance holds plain distances by the time coverLines reads
// it.
void FftCurveStroke::measureDistances (const DeviceLines& pen, const ColumnRows& column, float centreX)
{
    constexpr float FAR = std::numeric_limits<float>::max();
    const int top = column.top;
    const int bottom = top + (int) column.rows - 1;
    const auto padded = column.padded;

    const float reach = pen.reach;

    for (int k = 0; k < pen.groups; ++k)
    {
        auto& distances = squaredDistance[(size_t) k];
        // Clears the previous column's values too. A row that no piece works on keeps this value,
        // whose root is still far beyond any line's width.
        distances.assign (padded, FAR);
        const float shift = pen.groupShift[(size_t) k];

        for (const auto& piece : pieces)
        {
            // A piece works on the groups of four rows its reach meets (a distance found for a
            // row it does not reach is only larger, so it takes nothing from the minimum). A short
            // column goes whole: finding a piece's rows would cost more than the few it leaves out.
            int from = 0, to = (int) padded;
            if (padded > SHORT_COLUMN_ROWS)
            {
                const int first = std::max (top, PixelRounding::ceilToInt (piece.low - reach + shift - 0.5f));
                const int last = std::min (bottom, PixelRounding::floorToInt (piece.high + reach + shift - 0.5f));
                // The column's rows cover every group's shift, so a piece may have none of them
                // under this one.
                if (first > last)
                    continue;

                // Widened outwards to whole groups of four. With top 10, first 16 and last 21 the
                // offsets 6 to 11 become 4 to 12. As last is at most bottom, `to` never passes the
                // padded size.
                from = (first - top) & ~3;
                to = ((last - top) | 3) + 1;
            }

            // Straight-line arithmetic over the rows, so that it runs several rows at once.
            const float ex = centreX - piece.ax;
            // Taking the shift off the row's centre is the same as moving the curve down by it, so
            // the pieces themselves are shared by all groups.
            const float ey0 = (float) (top + from) + 0.5f - shift - piece.ay;
            // Where the centre projects onto the segment, 0 at its start and 1 at its end. For a
            // piece with dx 3 and dy 4, a centre offset of (1.5, 2) gives (4.5 + 8) / 25 = 0.5,
            // the middle. It grows by dy / 25 = 0.16 per row, so later rows need only an addition.
            const float along0 = (ex * piece.dx + ey0 * piece.dy) * piece.inverseLengthSquared;
            const float alongStep = piece.dy * piece.inverseLengthSquared;
            float* out = distances.data() + from;
            const int count = to - from;

#if TESSARY_SSE2
            // The piece's terms are held in registers: stores through `out` could otherwise be
            // taken to change them.
            const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f), four = _mm_set1_ps (4.0f);
            const auto pieceDx = _mm_set1_ps (piece.dx), pieceDy = _mm_set1_ps (piece.dy);
            const auto step = _mm_set1_ps (alongStep), exs = _mm_set1_ps (ex);
            auto index = _mm_set_ps (3.0f, 2.0f, 1.0f, 0.0f);
            const auto ey0s = _mm_set1_ps (ey0), along0s = _mm_set1_ps (along0);
            for (int i = 0; i < count; i += 4, index = _mm_add_ps (index, four))
            {
                const auto ey = _mm_add_ps (ey0s, index);
                // Held to 0 … 1 so that the nearest point stays on the segment; beyond an end the
                // distance is to the end point, which rounds the joins and the curve's two ends.
                const auto t = _mm_max_ps (zero, _mm_min_ps (one, _mm_add_ps (along0s, _mm_mul_ps (index, step))));
                const auto ox = _mm_sub_ps (exs, _mm_mul_ps (t, pieceDx));
                const auto oy = _mm_sub_ps (ey, _mm_mul_ps (t, pieceDy));
                const auto d2 = _mm_add_ps (_mm_mul_ps (ox, ox), _mm_mul_ps (oy, oy));
                // `count` is a multiple of four in both cases above, so these stores stay within
                // the padded buffer.
                _mm_storeu_ps (out + i, _mm_min_ps (d2, _mm_loadu_ps (out + i)));
            }
#else
            for (int i = 0; i < count; ++i)
            {
                const float ey = ey0 + (float) i;
                const float t = std::max (0.0f, std::min (1.0f, along0 + (float) i * alongStep));
                const float ox = ex - t * piece.dx;
                const float oy = ey - t * piece.dy;
                out[i] = std::min (out[i], ox * ox + oy * oy);
            }
#endif
        }

        // Distances from here on (far rows stay far).
        squareRoots (distances.data(), padded);
    }
}

// Treats a pixel as a box one pixel wide at distance d from the curve, and takes as coverage how
// much of it lies in the line's band from -half to half. With half 1.5, a distance of 1 gives 1,
// 1.5 gives 0.5 and 2 gives 0; a line with half 0.25 gives 0.5 at distance 0.
void FftCurveStroke::coverLines (const DeviceLines& pen, size_t padded)
{
    // Each line's coverage per row (0 … 1).
    for (size_t i = 0; i < pen.count; ++i)
    {
        const auto& line = pen.lines[i];
        const float* distance = squaredDistance[(size_t) line.group].data();
        auto& cover = coverage[i];
        // The old contents need no clearing, as every padded entry is written below.
        cover.resize (padded);
#if TESSARY_SSE2
        const auto half = _mm_set1_ps (line.half), halfPixel = _mm_set1_ps (0.5f);
        for (size_t r = 0; r < padded; r += 4)
        {
            const auto d = _mm_loadu_ps (distance + r);
            const auto part = BoxCoverage::overlapFour (_mm_sub_ps (d, halfPixel), _mm_add_ps (d, halfPixel),
                                                        _mm_sub_ps (_mm_setzero_ps(), half), half);
            _mm_storeu_ps (cover.data() + r, _mm_max_ps (_mm_setzero_ps(), _mm_min_ps (_mm_set1_ps (1.0f), part)));
        }
#else
        for (size_t r = 0; r < padded; ++r)
        {
            const float d = distance[r];
            const float part = BoxCoverage::overlap (d - 0.5f, d + 0.5f, -line.half, line.half);
            cover[r] = std::max (0.0f, std::min (1.0f, part));
        }
#endif
    }
}

// Reads the outline's coverage down this column as 0 … 1. The column and its rows must lie inside
// the outline's box, which holds because stroke cuts the drawn area to that box.
void FftCurveStroke::readOutline (const FftCurveFill& outline, int px, const ColumnRows& column)
{
    const auto box = outline.getOutlineBox();
    const int boxColumn = px - box.getX();
    outlineCoverage.resize (column.padded);
    // The padding may lie below the box, so it is not read from the outline; at 0 it also leaves
    // those lanes of blendColumn without colour.
    std::fill (outlineCoverage.begin() + (std::ptrdiff_t) column.rows, outlineCoverage.end(), 0.0f);
    for (size_t r = 0; r < column.rows; ++r)
        outlineCoverage[r] =
            (float) outline.getOutlineRow (column.top + (int) r - box.getY())[boxColumn] * (1.0f / 255.0f);
}

void FftCurveStroke::blendColumn (const DeviceLines& pen, const juce::Image::BitmapData& data, int px,
                                  const ColumnRows& column) const
{
    // The lines composed over each other per pixel (premultiplied, in their order), then blended
    // once over what is there.
    auto* const firstPixel = data.getPixelPointer (px, column.top);
    const auto stride = (size_t) data.lineStride;
    const auto rows = column.rows;

    for (size_t r = 0; r < rows; r += 4)
    {
        const int count = (int) std::min ((size_t) 4, rows - r);
#if TESSARY_SSE2
        const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
        const auto outlineCover = _mm_loadu_ps (outlineCoverage.data() + r);
        auto a = zero, red = zero, green = zero, blue = zero;
        for (size_t i = 0; i < pen.count; ++i)
        {
            const auto& line = pen.lines[i];
            const auto f = _mm_mul_ps (_mm_loadu_ps (coverage[i].data() + r), outlineCover);
            // What this line lets through of the lines before it. An opaque line at f = 0.5 over a
            // full opaque one gives an alpha of 255 * 0.5 + 127.5 = 255, so the sum does not pass
            // 255.
            const auto keep = _mm_sub_ps (one, _mm_mul_ps (f, _mm_set1_ps (line.opacity)));
            a = _mm_add_ps (_mm_mul_ps (a, keep), _mm_mul_ps (f, _mm_set1_ps (line.alpha)));
            red = _mm_add_ps (_mm_mul_ps (red, keep), _mm_mul_ps (f, _mm_set1_ps (line.red)));
            green = _mm_add_ps (_mm_mul_ps (green, keep), _mm_mul_ps (f, _mm_set1_ps (line.green)));
            blue = _mm_add_ps (_mm_mul_ps (blue, keep), _mm_mul_ps (f, _mm_set1_ps (line.blue)));
        }

        // Packed with alpha in the top byte, then red, green and blue. Each value rounds to at
        // most 255, so none spills into its neighbour's byte.
        const auto source = _mm_or_si128 (
            _mm_or_si128 (_mm_slli_epi32 (_mm_cvtps_epi32 (a), 24), _mm_slli_epi32 (_mm_cvtps_epi32 (red), 16)),
            _mm_or_si128 (_mm_slli_epi32 (_mm_cvtps_epi32 (green), 8), _mm_cvtps_epi32 (blue)));
        // No line leaves any colour in these four rows, so the image need not be read or written.
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (source, _mm_setzero_si128())) == 0xffff)
            continue;

        // The pixels of a column lie a whole image row apart, so they are gathered one by one. In
        // a last group of fewer than four, the spare lanes stay 0 and are not written back, which
        // keeps rows below the clip untouched.
        alignas (16) juce::uint32 under[4] = {};
        for (int k = 0; k < count; ++k)
            std::memcpy (under + k, firstPixel + (r + (size_t) k) * stride, 4);

        _mm_store_si128 (reinterpret_cast<__m128i*> (under),
                         PixelBlend::blendFour (_mm_load_si128 (reinterpret_cast<const __m128i*> (under)), source));
        for (int k = 0; k < count; ++k)
            std::memcpy (firstPixel + (r + (size_t) k) * stride, under + k, 4);
#else
        // The same composition one pixel at a time; alpha / 255 is the line's opacity.
        for (int k = 0; k < count; ++k)
        {
            const auto row = r + (size_t) k;
            float a = 0.0f, red = 0.0f, green = 0.0f, blue = 0.0f;
            for (size_t i = 0; i < pen.count; ++i)
            {
                const auto& line = pen.lines[i];
                const float f = coverage[i][row] * outlineCoverage[row];
                const float keep = 1.0f - f * line.alpha / 255.0f;
                a = a * keep + f * line.alpha;
                red = red * keep + f * line.red;
                green = green * keep + f * line.green;
                blue = blue * keep + f * line.blue;
            }

            auto& pixel = *reinterpret_cast<juce::PixelARGB*> (firstPixel + row * stride);
            juce::PixelARGB source;
            source.setARGB ((juce::uint8) juce::roundToInt (a), (juce::uint8) juce::roundToInt (red),
                            (juce::uint8) juce::roundToInt (green), (juce::uint8) juce::roundToInt (blue));
            pixel.blend (source);
        }
#endif
    }
}

// Returns false, having drawn nothing, when it cannot take the job. `outline` must already hold
// the coverage for the context's current transform, so its fill has to run first.
bool FftCurveStroke::stroke (juce::Graphics& g, const std::vector<juce::Point<float>>& curve,
                             std::span<const Line> lines, const FftCurveFill& outline)
{
    // Two points make the one segment that takeCurve and the search in strokeClipRectangle count
    // on.
    if (curve.size() < 2 || lines.empty() || lines.size() > (size_t) MAX_LINES)
        return false;

    const auto state = SoftwareRendererAccess::find (g);
    if (! state.has_value() || ! state->device.has_value() || ! outline.hasOutlineFor (state->transform))
        return false;

    // Cutting to the image keeps the writes inside its pixels, and cutting to the outline's box
    // keeps readOutline inside the kept coverage.
    const auto area =
        outline.getOutlineBox().getIntersection (state->image.getBounds()).getIntersection (state->clip.getBounds());
    // Nothing is visible here, which counts as done and not as a refusal.
    if (area.isEmpty())
        return true;

    // Device pixels from here on.
    const auto pen = takeLines (lines, state->device->scale);
    takeCurve (curve, state->device->scale, state->device->origin.toFloat());

    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    SoftwareRendererAccess::forEachClipRectangle (
        *state, area, [&] (juce::Rectangle<int> clip) { strokeClipRectangle (pen, data, clip, outline); });
    return true;
}
