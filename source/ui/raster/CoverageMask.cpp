/*
 * Keeps one byte of coverage per device pixel, builds it up from dots and lines, and lays a single
 * colour through it. Shapes arrive in component units and are multiplied by the scale that reset
 * stores, so reset comes first. Dots keep the larger of old and new value; lines either join the
 * running stroke, where overlaps do not build up, or are blended over what is there. Both widen
 * the dirty rectangle, which bounds what fill and blendClipped draw. fill goes through an image,
 * while blendClipped writes into the renderer's own pixels, using clip weights that ClipLevels::of
 * worked out beforehand.
 */
#include "ui/raster/CoverageMask.h"

#include "platform/CpuFeatures.h"
#include "ui/raster/PixelRounding.h"
#include "ui/raster/SoftwareRendererAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Stamps are shared between diameters that round to the same sixteenth of a pixel: 2.5 px gives
// key 40, and so does 2.51 px.
constexpr int DIAMETER_STEPS_PER_PX = 16;
constexpr int SUPERSAMPLING = 8;
// The width of one packed stamp row; stampRows moves this many bytes at once, so it has to match
// the size of an element of Stamp::rows.
constexpr int STAMP_ROW_BYTES = 8;
} // namespace

void CoverageMask::reset (float width, float height, float newScale)
{
    scale = newScale > 0.0f ? newScale : 1.0f;
    const auto w = juce::jmax (1, juce::roundToInt (width * scale));
    const auto h = juce::jmax (1, juce::roundToInt (height * scale));

    // The layer is created uncleared because fill writes every pixel of the dirty rectangle before
    // it draws that part.
    if (w != maskWidth || h != maskHeight)
    {
        maskWidth = w;
        maskHeight = h;
        coverage.assign ((size_t) (w * h), 0);
        layer = juce::Image (juce::Image::ARGB, w, h, false, juce::SoftwareImageType());
    }
    else if (! dirty.isEmpty())
    {
        // At an unchanged size only the dirty rectangle is wiped. That is enough as long as no
        // pixel outside it holds coverage, so whatever raises a pixel must also widen dirty.
        for (int y = dirty.getY(); y < dirty.getBottom(); ++y)
            std::fill_n (coverage.begin() + (std::ptrdiff_t) (y * maskWidth + dirty.getX()), (size_t) dirty.getWidth(),
                         (juce::uint8) 0);
    }

    // Must come before beginStroke, which reads dirty to decide whether the stroke starts on an
    // empty mask.
    dirty = {};
    beginStroke();
}

void CoverageMask::beginStroke() noexcept
{
    strokeEnded = false;
    // On an empty mask there is nothing underneath to preserve, so joinAt can simply keep the
    // maximum and the per-pixel stroke records below are neither allocated nor touched.
    strokeOverEmpty = dirty.isEmpty();
    if (strokeOverEmpty)
        return;

    const auto pixels = (size_t) maskWidth * (size_t) maskHeight;
    if (strokeOf.size() != pixels)
    {
        strokeOf.assign (pixels, 0);
        beforeStroke.assign (pixels, 0);
        strokeCoverage.assign (pixels, 0);
        currentStroke = 0;
    }

    // Raising the stroke number makes all earlier per-pixel records stale at once, without
    // clearing the arrays. 0 marks a pixel that no stroke has touched, so when the counter wraps
    // the marks are wiped and numbering restarts at 1; otherwise very old marks could match a new
    // stroke.
    if (++currentStroke == 0)
    {
        std::fill (strokeOf.begin(), strokeOf.end(), 0u);
        currentStroke = 1;
    }
}

void CoverageMask::addStroke (const juce::Path& path, float width, float opacity, Ends ends)
{
    // Starts a new stroke even if the last line was a joining one, so this path is blended over
    // earlier strokes while its own segments merge with each other.
    beginStroke();
    for (juce::PathFlatteningIterator it (path); it.next();)
        addLine (it.x1, it.y1, it.x2, it.y2, width, opacity, Blend::join, ends);
}

// Lets the segments of one stroke overlap without a darker spot at their joints. With 128 in the
// pixel before the stroke, a first segment of 128 gives 128 + 64 = 192; a second of 128 changes
// nothing, and one of 255 recomputes from the stored 128 and gives 255.
void CoverageMask::joinAt (juce::uint8* pixel, int value) noexcept
{
    if (strokeOverEmpty)
    {
        *pixel = (juce::uint8) juce::jmax ((int) *pixel, value);
        return;
    }

    // The stroke's own coverage keeps its largest value; the pixel shows it over what the pixel
    // held before the stroke.
    const auto index = (size_t) (pixel - coverage.data());
    // On the stroke's first visit the pixel's present value is saved. strokeCoverage may still
    // hold an older stroke's value then, which is why it is compared only in the other branch.
    if (strokeOf[index] != currentStroke)
    {
        strokeOf[index] = currentStroke;
        beforeStroke[index] = *pixel;
    }
    else if (value <= strokeCoverage[index])
    {
        return;
    }

    strokeCoverage[index] = (juce::uint8) value;
    const auto before = (int) beforeStroke[index];
    // Adding 128 and folding the high byte back in divides by 255 with rounding, without a
    // division. The result cannot pass 255, since value adds at most 255 - before.
    const auto blended = value * (255 - before) + 128;
    *pixel = (juce::uint8) (before + ((blended + (blended >> 8)) >> 8));
}

void CoverageMask::blendAt (juce::uint8* pixel, int value, Blend blend) noexcept
{
    if (blend == Blend::join)
    {
        joinAt (pixel, value);
        return;
    }

    // Here each line counts by itself, so crossings build up: 128 over 128 gives 192, and a third
    // 128 raises it further.
    const auto old = (int) *pixel;
    const auto blended = value * (255 - old) + 128;
    *pixel = (juce::uint8) (old + ((blended + (blended >> 8)) >> 8));
}

int CoverageMask::getCoverage (int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= maskWidth || y >= maskHeight)
        return 0;

    return coverage[(size_t) (y * maskWidth + x)];
}

// Widens dirty to take in one pixel, so that a value written there is drawn by fill and wiped by
// reset.
void CoverageMask::touch (int x, int y) noexcept
{
    const juce::Rectangle<int> pixel (x, y, 1, 1);
    dirty = dirty.isEmpty() ? pixel : dirty.getUnion (pixel);
}

// Returns the circle's coverage for a diameter and a sub-pixel position, building it on first use.
// A run of dots with one diameter skips the rounding and the look-up in stamps. The pointer kept
// for this outlives the call, so entries of stamps must not move when others are added.
const CoverageMask::Stamp& CoverageMask::stampFor (float diameterPx, int phaseX, int phaseY)
{
    if (lastStamps == nullptr || diameterPx != lastStampDiameter)
    {
        const auto key = juce::jmax (1, juce::roundToInt (diameterPx * DIAMETER_STEPS_PER_PX));
        lastStamps = &stamps[key];
        lastStampKey = key;
        lastStampDiameter = diameterPx;
    }

    const auto key = lastStampKey;

    auto& stamp = (*lastStamps)[(size_t) (phaseY * PHASES + phaseX)];

    // Size 0 marks a slot not built yet; a built stamp has at least one pixel and is never
    // computed again.
    if (stamp.size == 0)
    {
        // The circle's centre lies at (phase + 0.5) / PHASES inside the stamp's middle pixel;
        // each pixel keeps the share of its 8 × 8 sample points inside the circle.
        const auto r = 0.5f * (float) key / DIAMETER_STEPS_PER_PX;
        // The extra pixel leaves room for the centre's shift inside the middle pixel. For key 40,
        // r is 1.25, half is 3 and the stamp is 7 wide; the centre lies between 3 and 4, so the
        // circle ends before 5.25.
        const auto half = (int) std::ceil (r) + 1;
        stamp.size = 2 * half + 1;
        stamp.coverage.assign ((size_t) (stamp.size * stamp.size), 0);

        const auto cx = (float) half + ((float) phaseX + 0.5f) / PHASES;
        const auto cy = (float) half + ((float) phaseY + 0.5f) / PHASES;
        // The box starts inverted and closes around covered pixels. If a tiny circle misses every
        // sample point, right stays -1 and the box is never set.
        int left = stamp.size, top = stamp.size, right = -1, bottom = -1;

        for (int py = 0; py < stamp.size; ++py)
            for (int px = 0; px < stamp.size; ++px)
            {
                int inside = 0;
                for (int sy = 0; sy < SUPERSAMPLING; ++sy)
                    for (int sx = 0; sx < SUPERSAMPLING; ++sx)
                    {
                        const auto dx = (float) px + ((float) sx + 0.5f) / SUPERSAMPLING - cx;
                        const auto dy = (float) py + ((float) sy + 0.5f) / SUPERSAMPLING - cy;
                        inside += dx * dx + dy * dy <= r * r ? 1 : 0;
                    }

                // Maps 0 to 64 sample hits onto 0 to 255 with rounding: 32 hits give (8160 + 32) /
                // 64 = 128.
                const auto value = (inside * 255 + SUPERSAMPLING * SUPERSAMPLING / 2) / (SUPERSAMPLING * SUPERSAMPLING);
                stamp.coverage[(size_t) (py * stamp.size + px)] = (juce::uint8) value;

                if (value > 0)
                {
                    left = juce::jmin (left, px), right = juce::jmax (right, px);
                    top = juce::jmin (top, py), bottom = juce::jmax (bottom, py);
                }
            }

        if (right >= 0)
        {
            stamp.left = left, stamp.top = top;
            stamp.width = right - left + 1, stamp.height = bottom - top + 1;
        }

        // A covered box of at most 8 columns is also packed, one row to an element and padded with
        // zeros. A wider one leaves rows empty, which sends addDot to its byte loop.
        if (stamp.width > 0 && stamp.width <= STAMP_ROW_BYTES)
        {
            stamp.rows.assign ((size_t) stamp.height, 0);
            for (int row = 0; row < stamp.height; ++row)
            {
                std::array<juce::uint8, STAMP_ROW_BYTES> bytes {};
                std::copy_n (stamp.coverage.data() + (top + row) * stamp.size + left, stamp.width, bytes.begin());
                std::memcpy (&stamp.rows[(size_t) row], bytes.data(), STAMP_ROW_BYTES);
            }
        }
    }

    return stamp;
}

// The caller has to make sure that 8 bytes from x lie inside the mask on every row, even for a
// narrower stamp: all 8 are read and written back, and on the last row they could otherwise run
// past the buffer.
void CoverageMask::stampRows (const Stamp& stamp, int x, int y) noexcept
{
    // Each row's 8 bytes take the larger of mask and stamp; the zeros that pad the stamp's rows
    // leave the mask as it is.
    auto* target = coverage.data() + y * maskWidth + x;
    for (const auto row : stamp.rows)
    {
#if TESSARY_SSE2
        const auto mask = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (target));
        const auto dot = _mm_cvtsi64_si128 ((long long) row);
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (target), _mm_max_epu8 (mask, dot));
#else
        std::array<juce::uint8, STAMP_ROW_BYTES> bytes;
        std::memcpy (bytes.data(), &row, STAMP_ROW_BYTES);
        for (int i = 0; i < STAMP_ROW_BYTES; ++i)
            target[i] = juce::jmax (target[i], bytes[(size_t) i]);
#endif
        target += maskWidth;
    }
}

// Stamps a filled circle centred on a point in component units. Because the mask keeps the
// maximum, overlapping dots do not build up and their order does not matter.
void CoverageMask::addDot (float x, float y, float diameter)
{
    // The negated comparison also turns away a NaN diameter, which diameter <= 0 would let
    // through.
    if (maskWidth == 0 || ! std::isfinite (x) || ! std::isfinite (y) || ! (diameter > 0.0f))
        return;

    const auto px = x * scale, py = y * scale;
    // A centre more than 8 device pixels outside the mask adds nothing; the test also bounds the
    // values before they become integers.
    if (px < -8.0f || py < -8.0f || px > (float) maskWidth + 8.0f || py > (float) maskHeight + 8.0f)
        return;

    const auto cellX = PixelRounding::floorToInt (px);
    const auto cellY = PixelRounding::floorToInt (py);
    // The fraction of the pixel picks the phase. A fraction that rounds up to 1 would index one
    // past the last phase, so it is limited.
    const auto phaseX = juce::jlimit (0, PHASES - 1, (int) ((px - (float) cellX) * PHASES));
    const auto phaseY = juce::jlimit (0, PHASES - 1, (int) ((py - (float) cellY) * PHASES));

    const auto& stamp = stampFor (diameter * scale, phaseX, phaseY);
    if (stamp.width == 0)
        return;

    // The stamp's covered box on the mask.
    const auto left = cellX - stamp.size / 2 + stamp.left;
    // size / 2 is the stamp's middle pixel, which lies on the dot's cell: cell 10 with a stamp of
    // 7 whose box starts at row 2 gives 10 - 3 + 2 = 9.
    const auto top = cellY - stamp.size / 2 + stamp.top;

    const auto x0 = juce::jmax (0, left), x1 = juce::jmin (maskWidth, left + stamp.width);
    const auto y0 = juce::jmax (0, top), y1 = juce::jmin (maskHeight, top + stamp.height);
    if (x0 >= x1 || y0 >= y1)
        return;

    // The right edge is tested with the full 8 bytes rather than the stamp's width, since that is
    // what stampRows touches. Dots cut by an edge take the loop below.
    if (! stamp.rows.empty() && left >= 0 && top >= 0 && left + STAMP_ROW_BYTES <= maskWidth
        && top + stamp.height <= maskHeight)
    {
        stampRows (stamp, left, top);
    }
    else
    {
        const auto stampLeft = cellX - stamp.size / 2, stampTop = cellY - stamp.size / 2;
        for (int yy = y0; yy < y1; ++yy)
        {
            // Shifted back by stampLeft so that the same mask column xx indexes both source and
            // target.
            const auto* source = stamp.coverage.data() + (yy - stampTop) * stamp.size - stampLeft;
            auto* target = coverage.data() + yy * maskWidth;
            for (int xx = x0; xx < x1; ++xx)
                target[xx] = juce::jmax (target[xx], source[xx]);
        }
    }

    // Most simply grows to the dot's clipped box; where the box already lies inside dirty, nothing
    // is rebuilt. The padding bytes need no place in it, as they change no pixel.
    if (dirty.isEmpty())
        dirty = { x0, y0, x1 - x0, y1 - y0 };
    else if (x0 < dirty.getX() || y0 < dirty.getY() || x1 > dirty.getRight() || y1 > dirty.getBottom())
        dirty = juce::Rectangle<int>::leftTopRightBottom (juce::jmin (x0, dirty.getX()), juce::jmin (y0, dirty.getY()),
                                                          juce::jmax (x1, dirty.getRight()),
                                                          juce::jmax (y1, dirty.getBottom()));
}

void CoverageMask::addLine (float x1, float y1, float x2, float y2, float width, float opacity, Blend blend, Ends ends)
{
    if (maskWidth == 0 || ! (width > 0.0f) || ! (opacity > 0.0f))
        return;

    // Consecutive joining lines form one stroke. A line blended over the mask ends it, so the next
    // joining line opens a new one and takes the changed pixels as its background.
    if (blend == Blend::join && strokeEnded)
        beginStroke();
    else if (blend == Blend::over)
        strokeEnded = true;

    if (ends == Ends::round)
    {
        // Handed on in component units, before the scaling below, because addRoundLine scales the
        // points and the width itself.
        addRoundLine (x1, y1, x2, y2, width, opacity, blend);
        return;
    }

    // Device pixels, pixel centres at + 0.5.
    x1 *= scale, y1 *= scale, x2 *= scale, y2 *= scale;
    const auto w = width * scale;
    const auto dx = x2 - x1, dy = y2 - y1;
    const auto length = std::sqrt (dx * dx + dy * dy);
    // A segment without length has no direction to walk and, with butt ends, no area. NaN and
    // infinite lengths leave here too.
    if (! (length > 0.0f) || ! std::isfinite (length))
        return;

    // Walk the major axis one pixel at a time; across it, cover the pixels whose centres lie
    // within half the width (plus half a pixel of anti-aliasing) of the line. A line under a pixel
    // wide spreads over a pixel at its own share, so that it keeps its area.
    const bool steep = std::abs (dy) > std::abs (dx);
    const auto normalScale = (steep ? std::abs (dy) : std::abs (dx)) / length;
    const auto halfCore = 0.5f * juce::jmax (w, 1.0f);
    const auto reach = (halfCore + 0.5f) / normalScale;
    const auto level = juce::jmin (1.0f, w) * juce::jmin (1.0f, opacity) * 255.0f;

    const auto start = steep ? juce::jmin (y1, y2) : juce::jmin (x1, x2);
    const auto end = steep ? juce::jmax (y1, y2) : juce::jmax (x1, x2);
    const auto limit = (steep ? maskHeight : maskWidth) - 1;
    const auto first = juce::jmax (0, (int) std::floor (start));
    const auto last = juce::jmin (limit, (int) std::floor (end));
    const auto minorLimit = (steep ? maskWidth : maskHeight) - 1;

    int dirtyMinorLow = std::numeric_limits<int>::max(), dirtyMinorHigh = std::numeric_limits<int>::min();
    const auto slope = steep ? dx / dy : dy / dx;
    const auto originMinor = steep ? x1 - y1 * slope : y1 - x1 * slope;
    // The two strides let one loop serve both directions: for a steep line the major step is a
    // whole mask row and the minor step one byte.
    const auto majorStride = steep ? maskWidth : 1;
    const auto minorStride = steep ? 1 : maskWidth;
    auto* const base = coverage.data();

    for (int major = first; major <= last; ++major)
    {
        // The share of this pixel's span along the major axis that the segment covers (butt ends).
        const auto spanStart = std::max ((float) major, start);
        const auto spanEnd = std::min ((float) major + 1.0f, end);
        const auto along = spanEnd - spanStart;
        // An end on a pixel boundary, say 5.0, makes 5 the last pixel although none of it is
        // covered. With an end at 4.5, pixel 4 gets half.
        if (along <= 0.0f)
            continue;

        // Taken at the middle of the covered part, not of the pixel, so the short pieces at the
        // two ends stay on the line.
        const auto centreMinor = originMinor + 0.5f * (spanStart + spanEnd) * slope;
        const auto lo = std::max (0, (int) std::floor (centreMinor - reach));
        const auto hi = std::min (minorLimit, (int) std::floor (centreMinor + reach));
        const auto scaleHere = level * along;
        auto* pixel = base + major * majorStride + lo * minorStride;
        // Signed distance of the first pixel's centre from the line; the loop advances it by
        // normalScale instead of computing it anew.
        auto offset = ((float) lo + 0.5f - centreMinor) * normalScale;

        for (int minor = lo; minor <= hi; ++minor, pixel += minorStride, offset += normalScale)
        {
            // For a 2 px line halfCore is 1: full share up to 0.5 from the centre line, half at
            // 1.0 and none from 1.5.
            const auto share = std::min (1.0f, std::max (0.0f, halfCore + 0.5f - std::abs (offset)));
            blendAt (pixel, (int) (share * scaleHere + 0.5f), blend);
        }

        dirtyMinorLow = std::min (dirtyMinorLow, lo);
        dirtyMinorHigh = std::max (dirtyMinorHigh, hi);
    }

    // Still inverted when the walk was empty or stayed off one side of the mask; dirty must then
    // stay as it is.
    if (dirtyMinorLow > dirtyMinorHigh)
        return;

    const auto area =
        steep ? juce::Rectangle<int> (dirtyMinorLow, first, dirtyMinorHigh - dirtyMinorLow + 1, last - first + 1)
              : juce::Rectangle<int> (first, dirtyMinorLow, last - first + 1, dirtyMinorHigh - dirtyMinorLow + 1);
    dirty = dirty.isEmpty() ? area : dirty.getUnion (area);
}

// Relies on addLine having turned away an empty mask and a width or opacity that is not positive.
void CoverageMask::addRoundLine (float x1, float y1, float x2, float y2, float width, float opacity, Blend blend)
{
    // Device pixels, pixel centres at + 0.5. A pixel takes the share of the capsule around the
    // segment by its centre's distance from the segment: full within half the width less half a
    // pixel, none beyond half the width plus half a pixel. A line under a pixel wide spreads over
    // a pixel at its own share, as addLine's butt-ended lines do.
    x1 *= scale, y1 *= scale, x2 *= scale, y2 *= scale;
    const auto w = width * scale;
    const auto dx = x2 - x1, dy = y2 - y1;
    const auto lengthSquared = dx * dx + dy * dy;
    // The squared length is the divisor for t below, so a segment without length is dropped, round
    // ends included.
    if (! (lengthSquared > 0.0f) || ! std::isfinite (lengthSquared))
        return;

    const auto halfCore = 0.5f * juce::jmax (w, 1.0f);
    const auto reach = halfCore + 0.5f;
    const auto level = juce::jmin (1.0f, w) * juce::jmin (1.0f, opacity) * 255.0f;

    const auto top = juce::jmax (0, (int) std::floor (juce::jmin (y1, y2) - reach));
    const auto bottom = juce::jmin (maskHeight - 1, (int) std::floor (juce::jmax (y1, y2) + reach));
    const auto leftLimit = juce::jmin (x1, x2) - reach, rightLimit = juce::jmax (x1, x2) + reach;
    int dirtyLeft = std::numeric_limits<int>::max(), dirtyRight = std::numeric_limits<int>::min();
    int dirtyTop = std::numeric_limits<int>::max(), dirtyBottom = std::numeric_limits<int>::min();

    for (int y = top; y <= bottom; ++y)
    {
        // The columns whose centres can lie within reach: the band around the segment's line met
        // with this row, cut to the segment's extent widened by the reach.
        const auto py = (float) y + 0.5f;
        auto from = leftLimit, to = rightLimit;
        // For a nearly level segment the division by dy would blow up, so the row keeps the full
        // widened extent.
        if (std::abs (dy) > 1.0e-6f)
        {
            const auto xOnLine = x1 + (py - y1) * dx / dy;
            // Turns the reach, measured at right angles, into a distance along the row: dx = 3, dy
            // = 4 and reach 1.5 give 1.5 * 5 / 4 = 1.875.
            const auto halfSpan = reach * std::sqrt (lengthSquared) / std::abs (dy);
            from = juce::jmax (from, xOnLine - halfSpan);
            to = juce::jmin (to, xOnLine + halfSpan);
        }

        // These limits may take in a column too many on either side; the share test in the loop
        // drops it.
        const auto first = juce::jmax (0, (int) std::floor (from - 0.5f));
        const auto last = juce::jmin (maskWidth - 1, (int) std::floor (to + 0.5f));
        auto* row = coverage.data() + y * maskWidth;
        bool touched = false;

        for (int x = first; x <= last; ++x)
        {
            const auto px = (float) x + 0.5f - x1, ry = py - y1;
            // Position of the nearest point along the segment, 0 at the first end and 1 at the
            // second. Clamping it measures pixels beyond an end from the end point itself, which
            // makes the caps round.
            const auto t = juce::jlimit (0.0f, 1.0f, (px * dx + ry * dy) / lengthSquared);
            const auto ex = px - t * dx, ey = ry - t * dy;
            // For a 3 px line reach is 2: a centre 1 px away is full, 1.5 px gives half and 2 px
            // nothing.
            const auto share = juce::jlimit (0.0f, 1.0f, reach - std::sqrt (ex * ex + ey * ey));
            if (share <= 0.0f)
                continue;

            blendAt (row + x, (int) (share * level + 0.5f), blend);
            dirtyLeft = juce::jmin (dirtyLeft, x);
            dirtyRight = juce::jmax (dirtyRight, x);
            touched = true;
        }

        if (touched)
        {
            dirtyTop = juce::jmin (dirtyTop, y);
            dirtyBottom = y;
        }
    }

    if (dirtyLeft > dirtyRight)
        return;

    const juce::Rectangle<int> area (dirtyLeft, dirtyTop, dirtyRight - dirtyLeft + 1, dirtyBottom - dirtyTop + 1);
    dirty = dirty.isEmpty() ? area : dirty.getUnion (area);
}

// Draws the mask in one colour through the context, under whatever clip and transform it has. The
// coverage is left as it is, so the mask can be filled again or added to.
void CoverageMask::fill (juce::Graphics& g, juce::Colour colour)
{
    if (dirty.isEmpty())
        return;

    // The colour, premultiplied, at each pixel's coverage.
    const auto argb = colour.getPixelARGB();
    {
        // Held in its own scope so that the pixel access has ended before the layer is drawn.
        const juce::Image::BitmapData pixels (layer, dirty.getX(), dirty.getY(), dirty.getWidth(), dirty.getHeight(),
                                              juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < dirty.getHeight(); ++y)
        {
            const auto* source = coverage.data() + (dirty.getY() + y) * maskWidth + dirty.getX();
            auto* target = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));

            for (int x = 0; x < dirty.getWidth(); ++x)
            {
                target[x] = argb;
                // JUCE scales by (coverage + 1) / 256, so 255 keeps the colour unchanged and 0
                // leaves the pixel transparent.
                target[x].multiplyAlpha ((int) source[x]);
            }
        }
    }

    // Only the dirty part is drawn, as the rest of the layer may hold pixels of earlier fills. The
    // transform undoes the mask's scale: at scale 2, column 10 lands at 5 component units.
    g.drawImageTransformed (
        layer.getClippedImage (dirty),
        juce::AffineTransform::translation ((float) dirty.getX(), (float) dirty.getY()).scaled (1.0f / scale));
}

// Measures a path clip once, one byte per pixel, so that blendClipped can apply it without
// clipping again. The opacity is part of the levels; another opacity needs new ones.
CoverageMask::ClipLevels CoverageMask::ClipLevels::of (const juce::Path& path, float width, float height,
                                                       float newScale, juce::uint8 opacity)
{
    ClipLevels clip;
    // Scale and size are derived just as reset does it, because blendClipped turns away levels
    // that differ from the mask in any of the three.
    clip.scale = newScale > 0.0f ? newScale : 1.0f;
    clip.width = juce::jmax (1, juce::roundToInt (width * clip.scale));
    clip.height = juce::jmax (1, juce::roundToInt (height * clip.scale));

    // An opaque white picture drawn at the opacity through the path clip keeps, in each pixel's
    // alpha, the weight the renderer gave that pixel less one (a weight of 1 leaves nothing
    // either way).
    juce::Image white (juce::Image::ARGB, clip.width, clip.height, false, juce::SoftwareImageType());
    white.clear (white.getBounds(), juce::Colours::white);
    juce::Image through (juce::Image::ARGB, clip.width, clip.height, true, juce::SoftwareImageType());
    {
        // The context must be gone before the pixels are read back below. It has no scale of its
        // own, so the path is scaled explicitly and the white picture lands pixel for pixel.
        juce::Graphics g (through);
        g.reduceClipRegion (path, juce::AffineTransform::scale (clip.scale));
        g.setColour (juce::Colours::black.withAlpha (opacity));
        g.drawImageAt (white, 0, 0);
    }

    // Laid out row by row like coverage, so one offset serves both arrays.
    clip.levels.resize ((size_t) clip.width * (size_t) clip.height);
    const juce::Image::BitmapData pixels (through, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < clip.height; ++y)
        for (int x = 0; x < clip.width; ++x)
            clip.levels[(size_t) (y * clip.width + x)] =
                reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getAlpha();

    return clip;
}

// Returns false with nothing drawn when this route cannot be used, leaving the caller to draw
// another way. Each of those exits comes before the first blend, so no pixel is coloured twice.
// True also covers the case where there was nothing to draw.
bool CoverageMask::blendClipped (juce::Graphics& g, juce::Colour colour, const ClipLevels& clip) const
{
    if (clip.width != maskWidth || clip.height != maskHeight || clip.scale != scale || maskWidth == 0)
        return false;

    // The mask is laid on the device pixel for pixel: at its own scale, from a whole pixel.
    const auto state = SoftwareRendererAccess::find (g);
    const auto device = state.has_value() ? state->deviceAt (scale) : std::nullopt;
    if (! device.has_value())
        return false;

    const auto origin = device->origin;

    if (dirty.isEmpty() || state->clip.isEmpty())
        return true;

    // dirty is in mask pixels; adding the origin moves it onto the target, where it is cut to the
    // image and the clip's bounds.
    const auto area =
        (dirty + origin).getIntersection (state->image.getBounds()).getIntersection (state->clip.getBounds());
    if (area.isEmpty())
        return true;

    // The colour at each coverage, as fill's picture holds it.
    std::array<juce::PixelARGB, 256> shades;
    // Coverage has only 256 values, so the premultiplied colour is worked out once for each
    // instead of at every pixel.
    for (int c = 0; c < 256; ++c)
    {
        shades[(size_t) c] = colour.getPixelARGB();
        shades[(size_t) c].multiplyAlpha (c);
    }

    const juce::Image::BitmapData target (state->image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                          juce::Image::BitmapData::readWrite);
    // The rows below are addressed as 4-byte PixelARGB, so an image with another pixel size is
    // refused.
    if (target.pixelStride != 4)
        return false;

    SoftwareRendererAccess::forEachClipRow (*state, area,
                                            [&] (int y, int left, int right)
                                            {
                                                // Pointers to the first pixel of the row's part in the mask, the levels and the
                                                // target; i runs along the part.
                                                const auto maskOffset =
                                                    (size_t) ((y - origin.y) * maskWidth + left - origin.x);
                                                const auto* cover = coverage.data() + maskOffset;
                                                const auto* weight = clip.levels.data() + maskOffset;
                                                auto* line = reinterpret_cast<juce::PixelARGB*> (
                                                    target.getPixelPointer (left - area.getX(), y - area.getY()));
                                                const auto count = right - left;

                                                for (int i = 0; i < count;)
                                                {
                                                    // Most of the plot is empty: pass over eight empty pixels at a time.
                                                    if (i + 8 <= count)
                                                    {
                                                        // Copied with memcpy since i can stand at any byte;
                                                        // the bound above keeps the read within this part of
                                                        // the row.
                                                        std::uint64_t eight;
                                                        std::memcpy (&eight, cover + i, sizeof (eight));
                                                        if (eight == 0)
                                                        {
                                                            i += 8;
                                                            continue;
                                                        }
                                                    }

                                                    const auto c = cover[i];
                                                    // A level is the renderer's weight less one, so the
                                                    // blend adds it back: level 127 blends at 128 / 256,
                                                    // half the shade.
                                                    const auto w = weight[i];
                                                    if (c != 0 && w != 0)
                                                    {
                                                        // As the renderer draws a picture's pixel through a path clip: in full inside
                                                        // it, scaled by the clip's weight along its edge.
                                                        if (w == 255)
                                                            line[i].blend (shades[c]);
                                                        else
                                                            line[i].blend (shades[c], (juce::uint32) w + 1);
                                                    }
                                                    ++i;
                                                }
                                            });

    return true;
}
