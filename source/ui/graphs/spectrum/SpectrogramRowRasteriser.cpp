#include "ui/graphs/spectrum/SpectrogramRowRasteriser.h"

#include <climits>
#include <cmath>

namespace
{
constexpr juce::uint64 WIDE_LANE_MASK = 0x00FF00FF00FF00FFull;

/** A pixel's four channels, one in the low byte of each 16-bit lane: blue, red, green, alpha
    from the lowest lane up. */
inline juce::uint64 spreadChannels (juce::uint32 argb) noexcept
{
    return (juce::uint64) (argb & 0x00FF00FFu) | ((juce::uint64) (argb & 0xFF00FF00u) << 24);
}

inline juce::uint32 packChannels (juce::uint64 lanes) noexcept
{
    return (juce::uint32) (lanes & 0x00FF00FFu) | ((juce::uint32) (lanes >> 24) & 0xFF00FF00u);
}

/** Source-over of the four channels at once: each lane becomes
    (source × alpha + destination × (255 − alpha) + 127) / 255. The division is exact for the
    range these sums take (at most 255 × 255 + 127, which also keeps every lane's carries in
    its own lane). */
inline juce::uint32 mixChannels (juce::uint64 source, juce::uint32 destination, juce::uint32 alpha) noexcept
{
    const juce::uint64 sum = source * alpha + spreadChannels (destination) * (255 - alpha) + 0x007F007F007F007Full;
    return packChannels (((sum + 0x0001000100010001ull + ((sum >> 8) & WIDE_LANE_MASK)) >> 8) & WIDE_LANE_MASK);
}
} // namespace

void SpectrogramRowRasteriser::begin (juce::Image::BitmapData& image, juce::Rectangle<int> clip,
                                      juce::Point<float> start, juce::Point<float> end,
                                      const juce::ColourGradient& stops)
{
    jassert (image.pixelFormat == juce::Image::ARGB && image.pixelStride == 4);
    pixels = image.data;
    lineStride = image.lineStride;
    clipArea = clip.getIntersection ({ 0, 0, image.width, image.height });
    gradientStart = start;

    const auto direction = end - start;
    const float lengthSquared = direction.x * direction.x + direction.y * direction.y;
    gradientStep = lengthSquared > 0.0f ? direction / lengthSquared : juce::Point<float> {};

    // t = ((x + 0.5) - start.x) step.x + ((y + 0.5) - start.y) step.y, each product kept apart.
    columnTerms.resize ((size_t) clipArea.getWidth());
    for (int x = clipArea.getX(); x < clipArea.getRight(); ++x)
        columnTerms[(size_t) (x - clipArea.getX())] = ((float) x + 0.5f - gradientStart.x) * gradientStep.x;

    rowTerms.resize ((size_t) clipArea.getHeight());
    for (int y = clipArea.getY(); y < clipArea.getBottom(); ++y)
        rowTerms[(size_t) (y - clipArea.getY())] = ((float) y + 0.5f - gradientStart.y) * gradientStep.y;

    // Walking along x the major axis is the columns, along y the rows.
    const float* columnsAtX = columnTerms.data() - clipArea.getX();
    const float* rowsAtY = rowTerms.data() - clipArea.getY();
    axes[0] = { clipArea.getX(),        clipArea.getRight(), clipArea.getY(), clipArea.getBottom() - 1, 4,
                (ptrdiff_t) lineStride, columnsAtX,          rowsAtY };
    axes[1] = { clipArea.getY(),
                clipArea.getBottom(),
                clipArea.getX(),
                clipArea.getRight() - 1,
                (ptrdiff_t) lineStride,
                4,
                rowsAtY,
                columnsAtX };

    if (! hasTable || ! (stops == tableStops))
    {
        for (int i = 0; i < GRADIENT_STEPS; ++i)
        {
            const auto colour =
                stops.getColourAtPosition ((double) i / (GRADIENT_STEPS - 1)).withAlpha ((juce::uint8) 255);
            gradientLanes[(size_t) i] = spreadChannels (colour.getPixelARGB().getNativeARGB());
        }

        tableStops = stops;
        hasTable = true;
    }

    touchedLeft = touchedTop = INT_MAX;
    touchedRight = touchedBottom = INT_MIN;
}

juce::Rectangle<int> SpectrogramRowRasteriser::getTouchedArea() const noexcept
{
    if (touchedLeft > touchedRight || touchedTop > touchedBottom)
        return {};

    return juce::Rectangle<int>::leftTopRightBottom (touchedLeft, touchedTop, touchedRight + 1, touchedBottom + 1);
}

void SpectrogramRowRasteriser::drawPolyline (const juce::Point<float>* points, int count, float width,
                                             float alpha) noexcept
{
    if (pixels == nullptr || clipArea.isEmpty() || count < 2 || width <= 0.0f || alpha <= 0.0f)
        return;

    alpha255 = juce::jmin (alpha, 1.0f) * 255.0f;
    for (int i = 1; i < count; ++i)
        drawSegment (points[i - 1], points[i], width);
}

void SpectrogramRowRasteriser::drawSegment (juce::Point<float> a, juce::Point<float> b, float width) noexcept
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const bool alongX = std::abs (dx) >= std::abs (dy);

    // Walk the major axis pixel by pixel over the half-open span of pixel centres, so that
    // neighbouring segments of a polyline never cover the same column twice. Both directions
    // share one loop (a row's segments turn between them at random), told apart by strides.
    const auto& axis = axes[alongX ? 0 : 1];
    const float major0 = alongX ? a.x : a.y;
    const float major1 = alongX ? b.x : b.y;
    const float minor0 = alongX ? a.y : a.x;
    const float slope = (alongX ? dy : dx) / (alongX ? dx : dy);
    if (! std::isfinite (slope) && major0 != major1)
        return;

    const float lo = std::min (major0, major1);
    const float hi = std::max (major0, major1);
    const int first = std::max ((int) std::ceil (lo - 0.5f), axis.majorLo);
    const int last = std::min ((int) std::ceil (hi - 0.5f), axis.majorHi); // exclusive
    if (first >= last)
        return;

    // The line's extent across the minor axis at one major step.
    const float span = width * std::sqrt (1.0f + slope * slope);
    const float halfSpan = span * 0.5f;
    const float safeSlope = major0 == major1 ? 0.0f : slope;

    const int minorLo = axis.minorLo;
    const int minorHi = axis.minorHi;
    const ptrdiff_t minorStride = axis.minorStride;
    const float* minorTerms = axis.minorTerms;
    int minorFirst = INT_MAX, minorLast = INT_MIN;

    for (int m = first; m < last; ++m)
    {
        const float centre = minor0 + ((float) m + 0.5f - major0) * safeSlope;
        const float top = centre - halfSpan;
        const float bottom = centre + halfSpan;
        // Truncation is the floor here: the clip starts at 0 or later, so a negative value ends
        // up at the clip's edge either way.
        const int row0 = std::max ((int) top, minorLo);
        const int row1 = std::min ((int) bottom, minorHi);
        if (row0 > row1)
            continue;

        minorFirst = std::min (minorFirst, row0);
        minorLast = std::max (minorLast, row1);

        auto* line = pixels + (ptrdiff_t) m * axis.majorStride;
        const float majorTerm = axis.majorTerms[m];

        // A pixel the line does not reach gets a coverage of 0 or less, which blends nothing.
        const auto coverageOf = [top, bottom] (float r)
        { return std::min (std::min (bottom, r + 1.0f) - std::max (top, r), 1.0f); };

        if (row1 - row0 <= 1)
        {
            // A thin line crosses one or two pixels: both are blended without a branch, the
            // second at no opacity when it is the first again.
            const float r0 = (float) row0;
            const auto alpha0 = alphaOf (coverageOf (r0));
            const auto alpha1 = row1 > row0 ? alphaOf (coverageOf (r0 + 1.0f)) : 0u;
            blend (line + (ptrdiff_t) row0 * minorStride, majorTerm + minorTerms[row0], alpha0);
            blend (line + (ptrdiff_t) row1 * minorStride, majorTerm + minorTerms[row1], alpha1);
            continue;
        }

        for (int r = row0; r <= row1; ++r)
            blend (line + (ptrdiff_t) r * minorStride, majorTerm + minorTerms[r], alphaOf (coverageOf ((float) r)));
    }

    if (minorFirst > minorLast)
        return;

    // The bounds of what this segment may have blended (all of it lies in the clip).
    const int left = alongX ? first : minorFirst;
    const int right = alongX ? last - 1 : minorLast;
    const int top = alongX ? minorFirst : first;
    const int bottom = alongX ? minorLast : last - 1;
    touchedLeft = std::min (touchedLeft, left);
    touchedRight = std::max (touchedRight, right);
    touchedTop = std::min (touchedTop, top);
    touchedBottom = std::max (touchedBottom, bottom);
}

juce::uint32 SpectrogramRowRasteriser::alphaOf (float coverage) const noexcept
{
    return (juce::uint32) juce::jlimit (0, 255, (int) (alpha255 * coverage + 0.5f));
}

void SpectrogramRowRasteriser::blend (juce::uint8* pixelAddress, float t, juce::uint32 alpha) noexcept
{
    // Held in float first so that a far-off position cannot overflow the conversion.
    const float position = juce::jlimit (-1.0f, 2.0f, t) * (GRADIENT_STEPS - 1) + 0.5f;
    const auto index = (size_t) juce::jlimit (0, GRADIENT_STEPS - 1, (int) position);

    // Source-over on premultiplied pixels; the source is opaque, its alpha byte 255. An alpha of
    // 0 leaves the pixel as it was: (255 d + 127) / 255 = d.
    auto* pixel = reinterpret_cast<juce::uint32*> (pixelAddress);
    *pixel = mixChannels (gradientLanes[index], *pixel, alpha);
}
