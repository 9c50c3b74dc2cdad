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
constexpr size_t SHORT_COLUMN_ROWS = 16;

/** Replaces each of `count` non-negative values by its square root, four at a time where SSE2 is
    there. */
void squareRoots (float* values, size_t count) noexcept
{
    size_t i = 0;
#if TESSARY_SSE2
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps (values + i, _mm_sqrt_ps (_mm_loadu_ps (values + i)));
#endif
    for (; i < count; ++i)
        values[i] = std::sqrt (values[i]);
}
} // namespace

bool FftCurveStroke::stroke (juce::Graphics& g, const std::vector<juce::Point<float>>& curve,
                             std::span<const Line> lines, const FftCurveFill& outline)
{
    if (curve.size() < 2 || lines.empty() || lines.size() > (size_t) MAX_LINES)
        return false;

    const auto state = SoftwareRendererAccess::find (g);
    if (! state.has_value() || ! state->device.has_value() || ! outline.hasOutlineFor (state->transform))
        return false;

    const float scale = state->device->scale;
    const auto origin = state->device->origin.toFloat();
    const auto box = outline.getOutlineBox();
    const auto area = box.getIntersection (state->image.getBounds()).getIntersection (state->clip.getBounds());
    if (area.isEmpty())
        return true;

    // Device pixels from here on; lines with the same shift share their distances.
    struct DeviceLine
    {
        float half, shift;
        int group;
        juce::PixelARGB colour;
    };
    std::array<DeviceLine, MAX_LINES> deviceLines {};
    std::array<float, MAX_LINES> groupShift {};
    int groups = 0;
    float reach = 0.0f, lowestShift = 0.0f, highestShift = 0.0f;

    for (size_t i = 0; i < lines.size(); ++i)
    {
        auto& line = deviceLines[i];
        line.half = 0.5f * lines[i].width * scale;
        line.shift = lines[i].shiftY * scale;
        line.colour = lines[i].colour.getPixelARGB();
        line.group = -1;
        for (int k = 0; k < groups; ++k)
            if (groupShift[(size_t) k] == line.shift)
                line.group = k;
        if (line.group < 0)
        {
            line.group = groups;
            groupShift[(size_t) groups++] = line.shift;
        }

        reach = std::max (reach, line.half + 0.5f);
        lowestShift = i == 0 ? line.shift : std::min (lowestShift, line.shift);
        highestShift = i == 0 ? line.shift : std::max (highestShift, line.shift);
    }

    device.resize (curve.size());
    for (size_t i = 0; i < curve.size(); ++i)
        device[i] = curve[i] * scale + origin;

    // What each segment's distances need, worked out once: a segment is near several columns.
    segments.resize (device.size() - 1);
    for (size_t i = 0; i + 1 < device.size(); ++i)
    {
        const float dx = device[i + 1].x - device[i].x, dy = device[i + 1].y - device[i].y;
        const float lengthSquared = dx * dx + dy * dy;
        segments[i] = { dx, dy, dx > 0.0f ? dy / dx : 0.0f, lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f };
    }

    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    constexpr float FAR = std::numeric_limits<float>::max();

    SoftwareRendererAccess::forEachClipRectangle (
        *state, area,
        [&] (juce::Rectangle<int> clip)
        {
            // The curve runs left to right: the clip's first column starts its search where that
            // column's reach begins (a repaint of many column bands would walk the curve from its
            // start for each).
            const float firstLeft = (float) clip.getX() + 0.5f - reach;
            const auto after = std::partition_point (device.begin(), device.end(),
                                                     [firstLeft] (juce::Point<float> p) { return p.x < firstLeft; });
            size_t segment =
                std::min ((size_t) std::max<std::ptrdiff_t> (0, after - device.begin() - 1), device.size() - 2);
            for (int px = clip.getX(); px < clip.getRight(); ++px)
            {
                const float cx = (float) px + 0.5f;
                const float left = cx - reach, right = cx + reach;

                while (segment + 2 < device.size() && device[segment + 1].x < left)
                    ++segment;

                // The segments within reach of this column, and the rows they reach.
                pieces.clear();
                float low = FAR, high = -FAR;
                for (auto s = segment; s + 1 < device.size() && device[s].x <= right; ++s)
                {
                    const auto a = device[s];
                    const auto b = device[s + 1];
                    if (b.x < left)
                        continue;

                    const auto& terms = segments[s];
                    float pieceLow = std::min (a.y, b.y), pieceHigh = std::max (a.y, b.y);
                    if (terms.dx > 0.0f)
                    {
                        const float ya = a.y + terms.slope * (std::max (a.x, left) - a.x);
                        const float yb = a.y + terms.slope * (std::min (b.x, right) - a.x);
                        pieceLow = std::min (ya, yb);
                        pieceHigh = std::max (ya, yb);
                    }

                    pieces.push_back (
                        { a.x, a.y, terms.dx, terms.dy, terms.inverseLengthSquared, pieceLow, pieceHigh });
                    low = std::min (low, pieceLow);
                    high = std::max (high, pieceHigh);
                }

                if (pieces.empty())
                    continue;

                // Pixel centres (row + 1/2) within reach of a line, shifted or not.
                const int top = std::max (clip.getY(), PixelRounding::ceilToInt (low - reach + lowestShift - 0.5f));
                const int bottom =
                    std::min (clip.getBottom() - 1, PixelRounding::floorToInt (high + reach + highestShift - 0.5f));
                if (top > bottom)
                    continue;

                // Rows go four at a time: the column's rows are padded to a multiple of four, and a
                // piece works on the groups of four its reach meets (a distance found for a row it
                // does not reach is only larger, so it takes nothing from the minimum). The padding's
                // pixels are worked out but never written.
                const auto rows = (size_t) (bottom - top + 1);
                const size_t padded = (rows + 3) & ~(size_t) 3;
                for (int k = 0; k < groups; ++k)
                {
                    auto& distances = squaredDistance[(size_t) k];
                    distances.assign (padded, FAR);
                    const float shift = groupShift[(size_t) k];

                    for (const auto& piece : pieces)
                    {
                        // A short column goes whole: finding a piece's rows would cost more than the
                        // few it leaves out.
                        int from = 0, to = (int) padded;
                        if (padded > SHORT_COLUMN_ROWS)
                        {
                            const int first =
                                std::max (top, PixelRounding::ceilToInt (piece.low - reach + shift - 0.5f));
                            const int last =
                                std::min (bottom, PixelRounding::floorToInt (piece.high + reach + shift - 0.5f));
                            if (first > last)
                                continue;

                            from = (first - top) & ~3;
                            to = ((last - top) | 3) + 1;
                        }

                        // Straight-line arithmetic over the rows, so that it runs several rows at once.
                        const float ex = cx - piece.ax;
                        const float ey0 = (float) (top + from) + 0.5f - shift - piece.ay;
                        const float along0 = (ex * piece.dx + ey0 * piece.dy) * piece.inverseLengthSquared;
                        const float alongStep = piece.dy * piece.inverseLengthSquared;
                        float* out = distances.data() + from;
                        const int count = to - from;

#if TESSARY_SSE2
                        // The piece's terms are held in registers: stores through `out` could
                        // otherwise be taken to change them.
                        const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f), four = _mm_set1_ps (4.0f);
                        const auto pieceDx = _mm_set1_ps (piece.dx), pieceDy = _mm_set1_ps (piece.dy);
                        const auto step = _mm_set1_ps (alongStep), exs = _mm_set1_ps (ex);
                        auto index = _mm_set_ps (3.0f, 2.0f, 1.0f, 0.0f);
                        const auto ey0s = _mm_set1_ps (ey0), along0s = _mm_set1_ps (along0);
                        for (int i = 0; i < count; i += 4, index = _mm_add_ps (index, four))
                        {
                            const auto ey = _mm_add_ps (ey0s, index);
                            const auto t =
                                _mm_max_ps (zero, _mm_min_ps (one, _mm_add_ps (along0s, _mm_mul_ps (index, step))));
                            const auto ox = _mm_sub_ps (exs, _mm_mul_ps (t, pieceDx));
                            const auto oy = _mm_sub_ps (ey, _mm_mul_ps (t, pieceDy));
                            const auto d2 = _mm_add_ps (_mm_mul_ps (ox, ox), _mm_mul_ps (oy, oy));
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

                // Each line's coverage per row (0 … 1).
                for (size_t i = 0; i < lines.size(); ++i)
                {
                    const auto& line = deviceLines[i];
                    const float* distance = squaredDistance[(size_t) line.group].data();
                    auto& cover = coverage[i];
                    cover.resize (padded);
#if TESSARY_SSE2
                    const auto half = _mm_set1_ps (line.half), halfPixel = _mm_set1_ps (0.5f);
                    for (size_t r = 0; r < padded; r += 4)
                    {
                        const auto d = _mm_loadu_ps (distance + r);
                        const auto part =
                            BoxCoverage::overlapFour (_mm_sub_ps (d, halfPixel), _mm_add_ps (d, halfPixel),
                                                      _mm_sub_ps (_mm_setzero_ps(), half), half);
                        _mm_storeu_ps (cover.data() + r,
                                       _mm_max_ps (_mm_setzero_ps(), _mm_min_ps (_mm_set1_ps (1.0f), part)));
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

                const int column = px - box.getX();
                outlineCoverage.resize (padded);
                std::fill (outlineCoverage.begin() + (std::ptrdiff_t) rows, outlineCoverage.end(), 0.0f);
                for (size_t r = 0; r < rows; ++r)
                    outlineCoverage[r] =
                        (float) outline.getOutlineRow (top + (int) r - box.getY())[column] * (1.0f / 255.0f);

                // The lines composed over each other per pixel (premultiplied, in their order), then
                // blended once over what is there.
                auto* const firstPixel = data.getPixelPointer (px, top);
                const auto stride = (size_t) data.lineStride;
                for (size_t r = 0; r < rows; r += 4)
                {
                    const int count = (int) std::min ((size_t) 4, rows - r);
#if TESSARY_SSE2
                    const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
                    const auto outlineCover = _mm_loadu_ps (outlineCoverage.data() + r);
                    auto a = zero, red = zero, green = zero, blue = zero;
                    for (size_t i = 0; i < lines.size(); ++i)
                    {
                        const auto& c = deviceLines[i].colour;
                        const auto f = _mm_mul_ps (_mm_loadu_ps (coverage[i].data() + r), outlineCover);
                        const auto keep = _mm_sub_ps (one, _mm_mul_ps (f, _mm_set1_ps ((float) c.getAlpha() / 255.0f)));
                        a = _mm_add_ps (_mm_mul_ps (a, keep), _mm_mul_ps (f, _mm_set1_ps ((float) c.getAlpha())));
                        red = _mm_add_ps (_mm_mul_ps (red, keep), _mm_mul_ps (f, _mm_set1_ps ((float) c.getRed())));
                        green =
                            _mm_add_ps (_mm_mul_ps (green, keep), _mm_mul_ps (f, _mm_set1_ps ((float) c.getGreen())));
                        blue = _mm_add_ps (_mm_mul_ps (blue, keep), _mm_mul_ps (f, _mm_set1_ps ((float) c.getBlue())));
                    }

                    const auto source = _mm_or_si128 (
                        _mm_or_si128 (_mm_slli_epi32 (_mm_cvtps_epi32 (a), 24),
                                      _mm_slli_epi32 (_mm_cvtps_epi32 (red), 16)),
                        _mm_or_si128 (_mm_slli_epi32 (_mm_cvtps_epi32 (green), 8), _mm_cvtps_epi32 (blue)));
                    if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (source, _mm_setzero_si128())) == 0xffff)
                        continue;

                    alignas (16) juce::uint32 under[4] = {};
                    for (int k = 0; k < count; ++k)
                        std::memcpy (under + k, firstPixel + (r + (size_t) k) * stride, 4);

                    _mm_store_si128 (
                        reinterpret_cast<__m128i*> (under),
                        PixelBlend::blendFour (_mm_load_si128 (reinterpret_cast<const __m128i*> (under)), source));
                    for (int k = 0; k < count; ++k)
                        std::memcpy (firstPixel + (r + (size_t) k) * stride, under + k, 4);
#else
                    for (int k = 0; k < count; ++k)
                    {
                        const auto row = r + (size_t) k;
                        float a = 0.0f, red = 0.0f, green = 0.0f, blue = 0.0f;
                        for (size_t i = 0; i < lines.size(); ++i)
                        {
                            const auto& c = deviceLines[i].colour;
                            const float f = coverage[i][row] * outlineCoverage[row];
                            const float keep = 1.0f - f * (float) c.getAlpha() / 255.0f;
                            a = a * keep + f * (float) c.getAlpha();
                            red = red * keep + f * (float) c.getRed();
                            green = green * keep + f * (float) c.getGreen();
                            blue = blue * keep + f * (float) c.getBlue();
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
        });

    return true;
}
