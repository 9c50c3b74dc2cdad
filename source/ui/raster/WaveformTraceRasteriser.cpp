/*
 * Composes filled areas, lines and rectangles into an ARGB layer of device pixels, then draws the
 * touched part of it at view scale. A frame runs from begin, which sizes and clears the layer,
 * through the fill and stroke calls, which blend in call order so that later ones lie on top, to
 * draw. What ties them together is the dirty rectangle: the composing calls widen it over what
 * they wrote, draw copies only that part, and the next begin clears only that part. After a begin
 * that returned false, pixels is null and the composing calls return at once.
 */
#include "ui/raster/WaveformTraceRasteriser.h"

#include "ui/raster/PixelBlend.h"
#include "ui/raster/SoftwareRendererAccess.h"

#include <cmath>

bool WaveformTraceRasteriser::begin (juce::Rectangle<float> area, float newScale)
{
    if (! SoftwareRendererAccess::isEnabled())
    {
        // The BitmapData points into the layer's memory, so it is released before the layer.
        // Emptying dirty makes a later draw return without output.
        pixels.reset();
        layer = {};
        dirty = {};
        return false;
    }

    // Later code divides by the scale, so zero, a negative value or NaN becomes 1.
    scale = newScale > 0.0f ? newScale : 1.0f;
    viewArea = area;
    // The size is rounded to whole device pixels and is at least 1, so an empty area still gets a
    // valid layer: 300.4 wide at scale 1.5 is 450.6, hence 451.
    const auto width = juce::jmax (1, juce::roundToInt (area.getWidth() * scale));
    const auto height = juce::jmax (1, juce::roundToInt (area.getHeight() * scale));

    if (! layer.isValid() || layer.getWidth() != width || layer.getHeight() != height)
    {
        pixels.reset();
        // The layer is created cleared, and as a software image so that its pixels can be written
        // directly. The BitmapData stays open across frames until the size changes or the fast
        // paths go off.
        layer = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        pixels = std::make_unique<juce::Image::BitmapData> (layer, juce::Image::BitmapData::readWrite);
        dirty = {};
    }

    // Overwrites last frame's pixels with transparent ones. Anything written to the layer without
    // a call to touch would survive here and show in later frames.
    for (int y = dirty.getY(); y < dirty.getBottom(); ++y)
        std::fill_n (reinterpret_cast<juce::PixelARGB*> (pixels->getPixelPointer (dirty.getX(), y)),
                     (size_t) dirty.getWidth(), juce::PixelARGB (0, 0, 0, 0));

    dirty = {};
    return true;
}

// Grows dirty to the bounding box of itself and the new area, in layer pixels. Callers must clip
// the area to the layer first, because begin writes through dirty without a bounds check.
void WaveformTraceRasteriser::touch (juce::Rectangle<int> area) noexcept
{
    dirty = dirty.isEmpty() ? area : dirty.getUnion (area);
}

void WaveformTraceRasteriser::fillArea (const float* ys, int n, float base, juce::Colour topColour, float topY,
                                        juce::Colour bottomColour, float bottomY)
{
    if (pixels == nullptr || n < 2)
        return;

    const auto width = layer.getWidth();
    const auto height = layer.getHeight();

    // The gradient's colour at every device row, premultiplied.
    rowColours.resize ((size_t) height);
    // The span may be negative, as the signs cancel in the division below. A span of zero gives
    // every row the top colour.
    const auto span = bottomY - topY;
    const auto top = topColour.getPixelARGB();
    const auto bottom = bottomColour.getPixelARGB();
    for (int row = 0; row < height; ++row)
    {
        // Sampled at the row's centre: with the view at y = 0, scale 2, topY 0 and bottomY 100,
        // row 49 lies at 24.75, so t is 0.2475 and the tween amount 63.
        const auto y = viewArea.getY() + ((float) row + 0.5f) / scale;
        const auto t = span != 0.0f ? juce::jlimit (0.0f, 1.0f, (y - topY) / span) : 0.0f;
        auto colour = top;
        colour.tween (bottom, (juce::uint32) (t * 255.0f + 0.5f));
        rowColours[(size_t) row] = colour;
    }

    // Each device column: the polyline's height at the column's centre and the run of pixels from
    // there to the base (the partly covered end pixels at their share). Each column's run is
    // filled down the column: its whole pixels at the row's colour, its end pixels at their share.
    const auto step = viewArea.getWidth() / (float) n;
    // The step is width / n, not width / (n - 1), so the last point falls one step short of the
    // right edge: 100 points over 400 pixels end at 396, and columns centred beyond that stay
    // empty.
    const auto lastX = viewArea.getX() + step * (float) (n - 1);
    const auto baseDevice = (base - viewArea.getY()) * scale;
    const auto lineStride = pixels->lineStride;
    auto* const firstLine = pixels->getLinePointer (0);
    int firstColumn = width, lastColumn = -1;
    int topRow = height, bottomRow = -1;

    for (int column = 0; column < width; ++column)
    {
        const auto x = viewArea.getX() + ((float) column + 0.5f) / scale;
        if (x > lastX)
            break;

        const auto t = (x - viewArea.getX()) / step;
        // At the last point itself t is n - 1; the limit keeps i at n - 2 with a fraction of 1, so
        // ys[i + 1] stays inside the array.
        const auto i = juce::jlimit (0, n - 2, (int) std::floor (t));
        const auto curve = ys[i] + (ys[i + 1] - ys[i]) * (t - (float) i);
        // A NaN or infinite point leaves a gap in its columns.
        if (! std::isfinite (curve))
            continue;

        const auto curveDevice = (curve - viewArea.getY()) * scale;
        // Taking the minimum and maximum lets the curve lie on either side of the base, and the
        // limits keep the rows inside the layer.
        const auto from = juce::jlimit (0.0f, (float) height, juce::jmin (curveDevice, baseDevice));
        const auto to = juce::jlimit (0.0f, (float) height, juce::jmax (curveDevice, baseDevice));
        if (to <= from)
            continue;

        // The rows the run touches, firstRow … lastRow, and among them wholeFrom … wholeTo - 1, the
        // ones it covers whole; every row is blended once.
        const auto firstRow = (int) std::floor (from);
        const auto lastRow = juce::jmin (height - 1, (int) std::ceil (to) - 1);
        // A run from 2.3 to 5.6 touches rows 2 to 5: row 2 gets 0.7, rows 3 and 4 are whole, row 5
        // gets 0.6. For a run inside one pixel, 2.3 to 2.6, wholeFrom is 3 and the lower limit
        // lifts wholeTo to 3 as well, so row 2 is blended by the first loop only.
        const auto wholeFrom = juce::jlimit (firstRow, lastRow + 1, (int) std::ceil (from));
        const auto wholeTo = juce::jlimit (wholeFrom, lastRow + 1, (int) std::floor (to));
        auto* const columnTop = firstLine + (size_t) column * sizeof (juce::PixelARGB);

        const auto blendShare = [&] (int row)
        {
            const auto rowTop = (float) row, rowBottom = (float) row + 1.0f;
            if (to <= rowTop || from >= rowBottom)
                return;

            auto partial = rowColours[(size_t) row];
            const auto covered = juce::jmin (to, rowBottom) - juce::jmax (from, rowTop);
            // The colour is premultiplied, so multiplyAlpha scales all four components; a share of
            // 0.6 becomes 153.
            partial.multiplyAlpha (juce::jlimit (0, 255, (int) (covered * 255.0f + 0.5f)));
            reinterpret_cast<juce::PixelARGB*> (columnTop + row * lineStride)->blend (partial);
        };

        for (int row = firstRow; row < wholeFrom; ++row)
            blendShare (row);

        for (int row = wholeFrom; row < wholeTo; ++row)
            reinterpret_cast<juce::PixelARGB*> (columnTop + row * lineStride)->blend (rowColours[(size_t) row]);

        for (int row = wholeTo; row <= lastRow; ++row)
            blendShare (row);

        firstColumn = juce::jmin (firstColumn, column);
        lastColumn = column;
        topRow = juce::jmin (topRow, firstRow);
        bottomRow = juce::jmax (bottomRow, lastRow);
    }

    if (lastColumn < firstColumn || bottomRow < topRow)
        return;

    touch ({ firstColumn, topRow, lastColumn - firstColumn + 1, bottomRow - topRow + 1 });
}

void WaveformTraceRasteriser::strokeLine (const float* ys, int n, float width, juce::Colour colour)
{
    if (pixels == nullptr || n < 2)
        return;

    // The segments' coverage joined as one stroked polyline, in the layer's own coordinates.
    lineCoverage.reset (viewArea.getWidth(), viewArea.getHeight(), scale);
    // The step must match the one in fillArea, or the line leaves the edge of its area. Here x
    // starts at 0 and the view's top is subtracted from ys, as the mask has its origin at the
    // view's corner.
    const auto step = viewArea.getWidth() / (float) n;
    for (int i = 1; i < n; ++i)
        lineCoverage.addLine (step * (float) (i - 1), ys[i - 1] - viewArea.getY(), step * (float) i,
                              ys[i] - viewArea.getY(), width, 1.0f, CoverageMask::Blend::join);

    const auto area = lineCoverage.getDirtyBounds().getIntersection (layer.getBounds());
    if (area.isEmpty())
        return;

    // Only the few pixels around the line in each device column can be covered: the line's
    // height at the column's edges, widened by half its width and a pixel of anti-aliasing.
    const auto argb = colour.getPixelARGB();
    // Turns a device x back into a position among the points, holding the end values outside them:
    // at scale 2 and step 4, x = 20 is view 10, t is 2.5, and the height is midway between ys[2]
    // and ys[3].
    const auto heightAt = [&] (float deviceX)
    {
        const auto t = juce::jlimit (0.0f, (float) (n - 1), deviceX / scale / step);
        const auto i = juce::jlimit (0, n - 2, (int) std::floor (t));
        return (ys[i] + (ys[i + 1] - ys[i]) * (t - (float) i) - viewArea.getY()) * scale;
    };
    const auto margin = 0.5f * width * scale + 2.0f;
    const auto coverageStride = (size_t) lineCoverage.getWidth();
    const auto lineStride = pixels->lineStride;

    for (int x = area.getX(); x < area.getRight(); ++x)
    {
        const auto a = heightAt ((float) x), b = heightAt ((float) x + 1.0f);
        if (! std::isfinite (a) || ! std::isfinite (b))
            continue;

        const auto from = juce::jmax (area.getY(), (int) std::floor (juce::jmin (a, b) - margin));
        const auto to = juce::jmin (area.getBottom(), (int) std::ceil (juce::jmax (a, b) + margin));

        if (from >= to)
            continue;

        const auto* coverage = lineCoverage.getRow (from) + x;
        auto* pixel = pixels->getPixelPointer (x, from);

        // Walks down one column in both buffers together; each pointer advances by its own
        // buffer's stride to reach the next row.
        for (int y = from; y < to; ++y, coverage += coverageStride, pixel += lineStride)
        {
            if (*coverage == 0)
                continue;

            auto c = argb;
            c.multiplyAlpha ((int) *coverage);
            reinterpret_cast<juce::PixelARGB*> (pixel)->blend (c);
        }
    }

    touch (area);
}

// Rounds the rectangle outwards to whole device pixels, so partly covered edge pixels belong to it
// entirely: at scale 2, x from 1.2 to 2.6 is 2.4 to 5.2 and takes columns 2 to 5.
void WaveformTraceRasteriser::fillRect (juce::Rectangle<float> rect, juce::Colour colour)
{
    if (pixels == nullptr)
        return;

    const auto device =
        ((rect - viewArea.getPosition()) * scale).getSmallestIntegerContainer().getIntersection (layer.getBounds());
    const auto argb = colour.getPixelARGB();

    for (int y = device.getY(); y < device.getBottom(); ++y)
        PixelBlend::fillRun (reinterpret_cast<juce::PixelARGB*> (pixels->getPixelPointer (device.getX(), y)),
                             device.getWidth(), argb, false);

    if (! device.isEmpty())
        touch (device);
}

void WaveformTraceRasteriser::draw (juce::Graphics& g) const
{
    if (dirty.isEmpty())
        return;

    // The clipped image starts at its own origin, so it is first moved to its place in the layer,
    // then scaled to view pixels, then moved to the view: with dirty at x = 30, scale 2 and the
    // view at 10, it lands at 25.
    g.drawImageTransformed (layer.getClippedImage (dirty),
                            juce::AffineTransform::translation ((float) dirty.getX(), (float) dirty.getY())
                                .scaled (1.0f / scale)
                                .translated (viewArea.getX(), viewArea.getY()));
}

juce::Colour WaveformTraceRasteriser::getPixel (int x, int y) const
{
    return layer.isValid() ? layer.getPixelAt (x, y) : juce::Colour();
}
