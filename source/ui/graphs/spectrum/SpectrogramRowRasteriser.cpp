#include "ui/graphs/spectrum/SpectrogramRowRasteriser.h"

#include <climits>
#include <cmath>

namespace
{
constexpr juce::uint32 LANE_MASK = 0x00FF00FFu;

/** Source-over of two channels held in the low bytes of two 16-bit lanes: each lane becomes
    (source × alpha + destination × (255 − alpha) + 127) / 255. The division is exact for the
    range these sums take (at most 255 × 255 + 127). */
inline juce::uint32 mixLanes (juce::uint32 source, juce::uint32 destination, juce::uint32 alpha,
                              juce::uint32 inverse) noexcept
{
    const juce::uint32 sum = source * alpha + destination * inverse + 0x007F007Fu;
    return ((sum + 0x00010001u + ((sum >> 8) & LANE_MASK)) >> 8) & LANE_MASK;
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

    if (! hasTable || ! (stops == tableStops))
    {
        for (int i = 0; i < GRADIENT_STEPS; ++i)
        {
            const auto colour =
                stops.getColourAtPosition ((double) i / (GRADIENT_STEPS - 1)).withAlpha ((juce::uint8) 255);
            const auto argb = colour.getPixelARGB().getNativeARGB();
            gradientRedBlue[(size_t) i] = argb & LANE_MASK;
            gradientAlphaGreen[(size_t) i] = (argb >> 8) & LANE_MASK;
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
    const float major0 = alongX ? a.x : a.y;
    const float major1 = alongX ? b.x : b.y;
    const float minor0 = alongX ? a.y : a.x;
    const float slope = (alongX ? dy : dx) / (alongX ? dx : dy);
    if (! std::isfinite (slope) && major0 != major1)
        return;

    const float lo = std::min (major0, major1);
    const float hi = std::max (major0, major1);
    const int clipLo = alongX ? clipArea.getX() : clipArea.getY();
    const int clipHi = alongX ? clipArea.getRight() : clipArea.getBottom();
    const int minorLo = alongX ? clipArea.getY() : clipArea.getX();
    const int minorHi = (alongX ? clipArea.getBottom() : clipArea.getRight()) - 1;
    const int first = std::max ((int) std::ceil (lo - 0.5f), clipLo);
    const int last = std::min ((int) std::ceil (hi - 0.5f), clipHi); // exclusive
    if (first >= last)
        return;

    // The line's extent across the minor axis at one major step.
    const float span = width * std::sqrt (1.0f + slope * slope);
    const float halfSpan = span * 0.5f;
    const float safeSlope = major0 == major1 ? 0.0f : slope;

    const ptrdiff_t majorStride = alongX ? 4 : lineStride;
    const ptrdiff_t minorStride = alongX ? lineStride : 4;
    const float* majorTerms = alongX ? columnTerms.data() - clipArea.getX() : rowTerms.data() - clipArea.getY();
    const float* minorTerms = alongX ? rowTerms.data() - clipArea.getY() : columnTerms.data() - clipArea.getX();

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

        auto* line = pixels + (ptrdiff_t) m * majorStride;
        const float majorTerm = majorTerms[m];
        for (int r = row0; r <= row1; ++r)
        {
            // A pixel the line does not reach gets a coverage of 0 or less, which blends nothing.
            const float coverage = std::min (bottom, (float) r + 1.0f) - std::max (top, (float) r);
            blend (line + (ptrdiff_t) r * minorStride, majorTerm + minorTerms[r], std::min (coverage, 1.0f));
        }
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

void SpectrogramRowRasteriser::blend (juce::uint8* pixelAddress, float t, float coverage) noexcept
{
    // Held in float first so that a far-off position cannot overflow the conversion.
    const float position = juce::jlimit (-1.0f, 2.0f, t) * (GRADIENT_STEPS - 1) + 0.5f;
    const auto index = (size_t) juce::jlimit (0, GRADIENT_STEPS - 1, (int) position);

    // An alpha of 0 leaves the pixel as it was: (255 d + 127) / 255 = d.
    const auto alpha = (juce::uint32) juce::jlimit (0, 255, (int) (alpha255 * coverage + 0.5f));
    auto* pixel = reinterpret_cast<juce::uint32*> (pixelAddress);
    const juce::uint32 destination = *pixel;
    const juce::uint32 inverse = 255 - alpha;

    // Source-over on premultiplied pixels; the source is opaque, its alpha byte 255.
    *pixel = mixLanes (gradientRedBlue[index], destination & LANE_MASK, alpha, inverse)
             | (mixLanes (gradientAlphaGreen[index], (destination >> 8) & LANE_MASK, alpha, inverse) << 8);
}
