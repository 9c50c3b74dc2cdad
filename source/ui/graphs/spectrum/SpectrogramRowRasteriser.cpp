#include "ui/graphs/spectrum/SpectrogramRowRasteriser.h"

#include <cmath>

void SpectrogramRowRasteriser::begin (juce::Image::BitmapData& image, juce::Rectangle<int> clip,
                                      juce::Point<float> start, juce::Point<float> end,
                                      const juce::ColourGradient& stops)
{
    jassert (image.pixelFormat == juce::Image::ARGB);
    bitmap = &image;
    clipArea = clip.getIntersection ({ 0, 0, image.width, image.height });
    gradientStart = start;

    const auto direction = end - start;
    const float lengthSquared = direction.x * direction.x + direction.y * direction.y;
    gradientStep = lengthSquared > 0.0f ? direction / lengthSquared : juce::Point<float> {};

    for (int i = 0; i < GRADIENT_STEPS; ++i)
    {
        const auto colour = stops.getColourAtPosition ((double) i / (GRADIENT_STEPS - 1)).withAlpha ((juce::uint8) 255);
        gradient[(size_t) i] = colour.getPixelARGB();
    }
}

void SpectrogramRowRasteriser::drawPolyline (const juce::Point<float>* points, int count, float width,
                                             float alpha) noexcept
{
    if (bitmap == nullptr || count < 2 || width <= 0.0f || alpha <= 0.0f)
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
    // neighbouring segments of a polyline never cover the same column twice.
    const float major0 = alongX ? a.x : a.y;
    const float major1 = alongX ? b.x : b.y;
    const float minor0 = alongX ? a.y : a.x;
    const float slope = (alongX ? dy / dx : dx / dy);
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

    for (int m = first; m < last; ++m)
    {
        const float centre = minor0 + ((float) m + 0.5f - major0) * safeSlope;
        const float top = centre - halfSpan;
        const float bottom = centre + halfSpan;
        const int row0 = std::max ((int) std::floor (top), minorLo);
        const int row1 = std::min ((int) std::floor (bottom), minorHi);

        for (int r = row0; r <= row1; ++r)
        {
            const float coverage = std::min (bottom, (float) r + 1.0f) - std::max (top, (float) r);
            if (coverage > 0.0f)
            {
                if (alongX)
                    blend (m, r, std::min (coverage, 1.0f));
                else
                    blend (r, m, std::min (coverage, 1.0f));
            }
        }
    }
}

void SpectrogramRowRasteriser::blend (int x, int y, float coverage) noexcept
{
    const float t =
        ((float) x + 0.5f - gradientStart.x) * gradientStep.x + ((float) y + 0.5f - gradientStart.y) * gradientStep.y;
    const int index = juce::jlimit (0, GRADIENT_STEPS - 1, (int) (t * (GRADIENT_STEPS - 1) + 0.5f));
    const auto source = gradient[(size_t) index];

    const auto alpha = (juce::uint32) std::min (255, (int) (alpha255 * coverage + 0.5f));
    if (alpha == 0)
        return;

    auto* pixel = reinterpret_cast<juce::PixelARGB*> (bitmap->getPixelPointer (x, y));
    const juce::uint32 inverse = 255 - alpha;

    // Source-over on premultiplied pixels.
    const auto mix = [&] (juce::uint8 src, juce::uint8 dst)
    { return (juce::uint8) ((src * alpha + dst * inverse + 127) / 255); };

    pixel->setARGB ((juce::uint8) ((alpha * 255 + pixel->getAlpha() * inverse + 127) / 255),
                    mix (source.getRed(), pixel->getRed()), mix (source.getGreen(), pixel->getGreen()),
                    mix (source.getBlue(), pixel->getBlue()));
}
