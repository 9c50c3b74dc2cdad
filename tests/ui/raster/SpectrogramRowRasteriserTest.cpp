/*
 * Checks the polyline rasteriser pixel by pixel, with no tolerance, in two ways. The first test
 * draws the same line into an image that cuts it and into a slightly larger one that doesn't, and
 * compares the part they share. The second compares the rasteriser with a slow reference written
 * out here, on shapes chosen to be awkward, and also compares the area each reports as touched. In
 * both, the rasteriser is given its pixels, clip and gradient by begin before it draws, and a
 * count of changed pixels keeps a blank result from passing.
 */
#include "ui/raster/SpectrogramRowRasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <vector>

namespace
{
/** Draws `points` into a backdrop of `width` × `height`, clipped to the whole image. */
juce::Image drawInto (int width, int height, const std::vector<juce::Point<float>>& points, float lineWidth)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), juce::Colour (0xff304050));
    // Only the colours are set here. The gradient's ends go to begin as fixed points, so a pixel
    // has the same colour whatever the size of the image.
    juce::ColourGradient stops;
    stops.addColour (0.0, juce::Colours::orange);
    stops.addColour (1.0, juce::Colours::cyan);

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    SpectrogramRowRasteriser rasteriser;
    rasteriser.begin (pixels, image.getBounds(), { 0.0f, 0.0f }, { 40.0f, 30.0f }, stops);
    // The opacity of 0.8 matters: at full opacity and coverage, blending a pixel twice would give
    // the same result as once and hide the mistake.
    rasteriser.drawPolyline (points.data(), (int) points.size(), lineWidth, 0.8f);
    return image;
}

TEST (SpectrogramRowRasteriser, AClipEdgeChangesNothingInsideIt)
{
    // A line that straddles the image's last row or column: the pixels inside must be exactly
    // those a larger image gets, where the line is not cut (nothing blended twice, nothing left
    // out, nothing written past the edge).
    struct Case
    {
        const char* what;
        std::vector<juce::Point<float>> points;
        float width;
    };
    const Case cases[] {
        { "thin, along the bottom row", { { 1.0f, 29.7f }, { 15.0f, 29.9f }, { 39.0f, 29.2f } }, 0.45f },
        { "thin, down the right column", { { 39.8f, 1.0f }, { 39.6f, 14.0f }, { 39.9f, 29.0f } }, 0.45f },
        { "wide, along the bottom row", { { 1.0f, 29.5f }, { 20.0f, 29.9f }, { 39.0f, 28.8f } }, 2.5f },
        { "steep and shallow turns", { { 2.0f, 2.0f }, { 9.0f, 29.6f }, { 30.0f, 29.8f }, { 39.7f, 10.0f } }, 0.7f },
    };

    for (const auto& c : cases)
    {
        const auto cut = drawInto (40, 30, c.points, c.width);
        // Four more columns and rows are enough for these lines to pass uncut: the widest, 2.5
        // across at y = 29.9, reaches only to about 31.2.
        const auto whole = drawInto (44, 34, c.points, c.width);

        int differing = 0, changed = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
            {
                differing += cut.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
                changed += cut.getPixelAt (x, y) != juce::Colour (0xff304050) ? 1 : 0;
            }

        EXPECT_EQ (differing, 0) << c.what;
        EXPECT_GT (changed, 20) << c.what;
    }
}

/** A plain reading of the drawing rules, one segment and one pixel at a time: each segment walks
    the pixel centres of its longer axis (half-open, so that neighbours never share a column),
    every pixel it crosses there is covered by the line's extent across it, and the gradient's
    colour is blended source-over at that coverage. Returns the touched area. */
juce::Rectangle<int> drawReference (juce::Image& image, juce::Rectangle<int> clip, juce::Point<float> start,
                                    juce::Point<float> end, const juce::ColourGradient& stops,
                                    const std::vector<juce::Point<float>>& points, float width, float alpha)
{
    const auto direction = end - start;
    // Dividing by the squared length makes the dot product with (p - start) run from 0 at start to
    // 1 at end. For (10, 80) to (100, 5) the step is (90, -75) / 13725, and at the end 0.59 + 0.41
    // = 1.
    const auto step = direction / (direction.x * direction.x + direction.y * direction.y);
    const float opacity = std::min (alpha, 1.0f) * 255.0f;
    // The bounds start inside out, so left > right at the end means that nothing was touched.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    const auto blendPixel = [&] (int x, int y, float coverage)
    {
        const float t = ((float) x + 0.5f - start.x) * step.x + ((float) y + 0.5f - start.y) * step.y;
        // The position is limited to -1 to 2 before the cast, so a far-off pixel can't overflow
        // the int; the index is then held to the 256 colour steps. A position of 0.5 gives 127.5 +
        // 0.5 = 128.
        const int index = juce::jlimit (0, 255, (int) (juce::jlimit (-1.0f, 2.0f, t) * 255.0f + 0.5f));
        const auto colour = stops.getColourAtPosition (index / 255.0).getPixelARGB().getNativeARGB() | 0xFF000000u;
        // Rounded to the nearest step: opacity 0.8 is 204, and a coverage of 0.45 makes it 91.8,
        // so 92.
        const auto a = (juce::uint32) juce::jlimit (0, 255, (int) (opacity * coverage + 0.5f));
        auto* pixel = reinterpret_cast<juce::uint32*> (pixels.getPixelPointer (x, y));
        juce::uint32 mixed = 0;
        for (int shift = 0; shift < 32; shift += 8)
        {
            // The 127 and the shifts on the next line divide by 255 with rounding, without a
            // division. Channel 200 over 48 at a = 92 sums to 26224, and comes out as 103 (26224 /
            // 255 = 102.8). The alpha byte takes the same path, and 255 over 255 stays 255.
            const juce::uint32 sum = ((colour >> shift) & 0xFFu) * a + ((*pixel >> shift) & 0xFFu) * (255 - a) + 127;
            mixed |= ((sum + 1 + (sum >> 8)) >> 8) << shift;
        }
        *pixel = mixed;
    };

    for (size_t i = 1; i < points.size(); ++i)
    {
        const auto a = points[i - 1], b = points[i];
        // A segment at exactly 45 degrees counts as running along x. The rasteriser must break the
        // tie the same way to match.
        const bool alongX = std::abs (b.x - a.x) >= std::abs (b.y - a.y);
        const float major0 = alongX ? a.x : a.y, major1 = alongX ? b.x : b.y, minor0 = alongX ? a.y : a.x;
        // A segment of no length divides 0 by 0 here, and the finite check below drops it.
        // Otherwise the divisor is the longer side, so the slope stays within -1 to 1.
        const float slope = alongX ? (b.y - a.y) / (b.x - a.x) : (b.x - a.x) / (b.y - a.y);
        if (! std::isfinite (slope))
            continue;

        // The first pixel whose centre is at or past the segment's lower end; last uses the same
        // formula and is excluded. From 1.0 to 15.0 that is pixels 1 to 14, and a neighbour
        // starting at 15.0 begins with 15.
        const int first =
            std::max ((int) std::ceil (std::min (major0, major1) - 0.5f), alongX ? clip.getX() : clip.getY());
        const int last =
            std::min ((int) std::ceil (std::max (major0, major1) - 0.5f), alongX ? clip.getRight() : clip.getBottom());
        // Half the line's extent measured along the minor axis, which grows as the line tilts: a
        // width of 1 at 45 degrees reaches 0.707 to either side.
        const float halfSpan = width * std::sqrt (1.0f + slope * slope) * 0.5f;

        for (int m = first; m < last; ++m)
        {
            const float centre = minor0 + ((float) m + 0.5f - major0) * slope;
            const float lineTop = centre - halfSpan, lineBottom = centre + halfSpan;
            // The cast rounds towards zero, which differs from rounding down only for negative
            // values. The clip used here starts at (4, 3), so the limits remove those rows.
            const int row0 = std::max ((int) lineTop, alongX ? clip.getY() : clip.getX());
            const int row1 = std::min ((int) lineBottom, (alongX ? clip.getBottom() : clip.getRight()) - 1);
            if (row0 > row1)
                continue;

            // Along the major axis the segment's whole clipped run is counted as soon as one step
            // of it shows, even if the line leaves the clip partway. The area is compared exactly,
            // so the rasteriser must report it this way too.
            left = std::min (left, alongX ? first : row0);
            right = std::max (right, alongX ? last - 1 : row1);
            top = std::min (top, alongX ? row0 : first);
            bottom = std::max (bottom, alongX ? row1 : last - 1);
            for (int r = row0; r <= row1; ++r)
            {
                // The overlap of the line's extent with this pixel: a line from 10.3 to 11.2
                // covers 0.7 of row 10 and 0.2 of row 11.
                const float coverage =
                    std::min (std::min (lineBottom, (float) r + 1.0f) - std::max (lineTop, (float) r), 1.0f);
                blendPixel (alongX ? m : r, alongX ? r : m, coverage);
            }
        }
    }

    // right and bottom hold the last pixels touched, and the rectangle wants the ones after them.
    return left > right ? juce::Rectangle<int>()
                        : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

TEST (SpectrogramRowRasteriser, DrawsWhatThePlainRulesDraw)
{
    // Polylines that take every way through the drawing: rows of hundreds of points a pixel or
    // less apart, steep spikes, reversals, segments of no length, long segments by the hundred,
    // points far outside the clip, and wide lines that cross more than two pixels per step.
    std::mt19937 random (7);
    // The two makers below draw from this one generator, so reordering the cases or adding one
    // between them changes the points of those that follow.
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    // Each step moves x by 0.2 to 1.2 times dxScale, so at 0.25 by 0.05 to 0.3 pixels. About one
    // step in ten may jump by up to half of spike, the others by up to 1.5.
    const auto liveRow = [&] (float dxScale, float spike)
    {
        std::vector<juce::Point<float>> points;
        float x = -3.0f, y = 40.0f;
        for (int i = 0; i < 700; ++i)
        {
            points.push_back ({ x, y });
            x += dxScale * (0.2f + unit (random));
            y += (unit (random) - 0.5f) * (unit (random) < 0.1f ? spike : 3.0f);
        }
        return points;
    };
    // The points alternate between left and right of the clip, so with a spread of 30 the left
    // ones fall in -20 to 10 and the right ones in 140 to 170, and the segments cross nearly all
    // of it.
    const auto zigzag = [&] (int count, float spread)
    {
        std::vector<juce::Point<float>> points;
        for (int i = 0; i < count; ++i)
            points.push_back (
                { (i % 2 == 0 ? -20.0f : 140.0f) + unit (random) * spread, 85.0f * unit (random) - 3.0f });
        return points;
    };
    std::vector<juce::Point<float>> awkward { { 10.5f, 10.5f }, { 10.5f, 10.5f },   { 11.0f, 11.0f },
                                              { 30.0f, 12.0f }, { 30.2f, 70.0f },   { 12.0f, 69.5f },
                                              { 12.0f, 69.5f }, { 12.1f, 5.0f },    { -900.0f, 30.0f },
                                              { 60.0f, 31.0f }, { 60.0f, 2000.0f }, { 61.5f, 40.0f },
                                              { 59.5f, 41.0f }, { 62.5f, 41.0f },   { 62.5f, 39.0f } };

    struct Case
    {
        const char* what;
        std::vector<juce::Point<float>> points;
        float width;
        // One case passes 1.5, which must draw as full opacity.
        float alpha;
    };
    const Case cases[] {
        { "a near row", liveRow (0.25f, 60.0f), 0.45f, 0.8f },
        { "a far row", liveRow (0.08f, 20.0f), 0.45f, 1.0f },
        { "a row with a wider line", liveRow (0.25f, 40.0f), 0.9f, 0.5f },
        { "long segments by the hundred", zigzag (600, 30.0f), 0.45f, 0.7f },
        { "wide long segments", zigzag (40, 10.0f), 3.0f, 0.3f },
        { "awkward segments", awkward, 0.45f, 0.9f },
        { "awkward wide segments", awkward, 2.2f, 1.5f },
    };

    juce::ColourGradient stops;
    stops.addColour (0.0, juce::Colours::orange);
    stops.addColour (0.6, juce::Colours::white);
    stops.addColour (1.0, juce::Colours::cyan);
    // The clip lies inside the 120 by 80 image with a margin on all four sides, so writing outside
    // it would land on backdrop and show up in the comparison.
    const juce::Rectangle<int> clip { 4, 3, 110, 72 };
    const juce::Point<float> start { 10.0f, 80.0f }, end { 100.0f, 5.0f };

    for (const auto& c : cases)
    {
        juce::Image expected (juce::Image::ARGB, 120, 80, false);
        expected.clear (expected.getBounds(), juce::Colour (0xff304050));
        // Copied before the reference draws, so both start from the same backdrop but own separate
        // pixels.
        auto drawn = expected.createCopy();
        const auto expectedArea = drawReference (expected, clip, start, end, stops, c.points, c.width, c.alpha);

        juce::Rectangle<int> area;
        {
            juce::Image::BitmapData pixels (drawn, juce::Image::BitmapData::readWrite);
            SpectrogramRowRasteriser rasteriser;
            rasteriser.begin (pixels, clip, start, end, stops);
            rasteriser.drawPolyline (c.points.data(), (int) c.points.size(), c.width, c.alpha);
            area = rasteriser.getTouchedArea();
        }

        int differing = 0, changed = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
            {
                // Runs over the whole image and not just the clip, so stray pixels in the margin
                // count as well.
                differing += drawn.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
                changed += drawn.getPixelAt (x, y) != juce::Colour (0xff304050) ? 1 : 0;
            }

        EXPECT_EQ (differing, 0) << c.what;
        EXPECT_EQ (area, expectedArea) << c.what;
        EXPECT_GT (changed, 50) << c.what;
    }
}
} // namespace
