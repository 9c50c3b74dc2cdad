#include "ui/raster/SpectrogramRowRasteriser.h"

#include "platform/CpuFeatures.h"
#include "ui/raster/BoxCoverage.h"

#include <climits>
#include <cmath>
#include <limits>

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

#if TESSARY_SSE2
inline __m128 selectFloats (__m128 mask, __m128 whenSet, __m128 otherwise) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, whenSet), _mm_andnot_ps (mask, otherwise));
}

inline __m128i selectInts (__m128i mask, __m128i whenSet, __m128i otherwise) noexcept
{
    return _mm_or_si128 (_mm_and_si128 (mask, whenSet), _mm_andnot_si128 (mask, otherwise));
}

inline __m128i maxInts (__m128i a, __m128i b) noexcept
{
    return selectInts (_mm_cmpgt_epi32 (a, b), a, b);
}

inline __m128i minInts (__m128i a, __m128i b) noexcept
{
    return selectInts (_mm_cmplt_epi32 (a, b), a, b);
}

/** (int) std::ceil (v) in each lane, as the scalar conversion gives it for every input: a value
    out of the int range, or NaN, becomes INT_MIN. */
inline __m128i ceilToInts (__m128 v) noexcept
{
    const __m128i truncated = _mm_cvttps_epi32 (v);
    const __m128i below = _mm_castps_si128 (_mm_cmplt_ps (_mm_cvtepi32_ps (truncated), v));
    const __m128i outOfRange = _mm_cmpeq_epi32 (truncated, _mm_set1_epi32 (INT_MIN));
    return _mm_sub_epi32 (truncated, _mm_andnot_si128 (outOfRange, below));
}

/** Four lanes of four values each, stored lane by lane: lane i of a, b, c, d goes to
    to[4 i] … to[4 i + 3]. */
inline void storeLanes (float* to, __m128 a, __m128 b, __m128 c, __m128 d) noexcept
{
    _MM_TRANSPOSE4_PS (a, b, c, d);
    _mm_store_ps (to, a);
    _mm_store_ps (to + 4, b);
    _mm_store_ps (to + 8, c);
    _mm_store_ps (to + 12, d);
}
#endif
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
            gradientPixels[(size_t) i] = colour.getPixelARGB().getNativeARGB();
            gradientLanes[(size_t) i] = spreadChannels (gradientPixels[(size_t) i]);
        }

        tableStops = stops;
        hasTable = true;
    }

    // Room for two steps of every segment of a batch and for the longest segment's steps.
    steps.resize ((size_t) (2 * BATCH + 5 + std::max (clipArea.getWidth(), clipArea.getHeight())));
    batch.shapes[BATCH] = { 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f };
    batch.spans[BATCH] = {};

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

    // Most segments are a pixel long or less, so working them out one by one (a division, a
    // square root and a handful of unpredictable branches each) costs more than their blends.
    // They are prepared a batch at a time instead, their pixels listed in drawing order, and
    // the list blended in one loop.
    const int segments = count - 1;
    for (int start = 0; start < segments; start += BATCH)
    {
        const int n = std::min (BATCH, segments - start);
        prepareSegments (points + start, n, width);
        drawSteps (listSteps (n));
    }
}

void SpectrogramRowRasteriser::prepareSegments (const juce::Point<float>* points, int n, float width) noexcept
{
    // Each segment walks the axis along which it moves farther (the major axis) over the
    // half-open span of pixel centres between its ends, so that neighbouring segments of a
    // polyline never cover the same column or row twice. A segment that owns no pixel centre,
    // or whose slope is not finite (a point is not), gets a count of 0.
#if TESSARY_SSE2
    const __m128i majorLoX = _mm_set1_epi32 (axes[0].majorLo), majorLoY = _mm_set1_epi32 (axes[1].majorLo);
    const __m128i majorHiX = _mm_set1_epi32 (axes[0].majorHi), majorHiY = _mm_set1_epi32 (axes[1].majorHi);
    const __m128 signMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7FFFFFFF));
    const __m128 half = _mm_set1_ps (0.5f), one = _mm_set1_ps (1.0f), widths = _mm_set1_ps (width);
    const __m128 largest = _mm_set1_ps (std::numeric_limits<float>::max());

    for (int s = 0; s < n; s += 4)
    {
        // Points s … s + 4; past the polyline's end, its last point again (segments of no length).
        alignas (16) float padded[12];
        const float* xy = reinterpret_cast<const float*> (points + s);
        if (s + 4 > n)
        {
            for (int i = 0; i < 5; ++i)
            {
                const auto& p = points[s + std::min (i, n - s)];
                padded[2 * i] = p.x;
                padded[2 * i + 1] = p.y;
            }
            xy = padded;
        }

        const __m128 from01 = _mm_loadu_ps (xy), from23 = _mm_loadu_ps (xy + 4);
        const __m128 to01 = _mm_loadu_ps (xy + 2), to23 = _mm_loadu_ps (xy + 6);
        const __m128 ax = _mm_shuffle_ps (from01, from23, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 ay = _mm_shuffle_ps (from01, from23, _MM_SHUFFLE (3, 1, 3, 1));
        const __m128 bx = _mm_shuffle_ps (to01, to23, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 by = _mm_shuffle_ps (to01, to23, _MM_SHUFFLE (3, 1, 3, 1));

        const __m128 dx = _mm_sub_ps (bx, ax);
        const __m128 dy = _mm_sub_ps (by, ay);
        const __m128 alongX = _mm_cmpge_ps (_mm_and_ps (dx, signMask), _mm_and_ps (dy, signMask));
        const __m128i alongXInts = _mm_castps_si128 (alongX);

        const __m128 major0 = selectFloats (alongX, ax, ay);
        const __m128 major1 = selectFloats (alongX, bx, by);
        const __m128 minor0 = selectFloats (alongX, ay, ax);
        const __m128 slope = _mm_div_ps (selectFloats (alongX, dy, dx), selectFloats (alongX, dx, dy));
        const __m128 finite = _mm_cmple_ps (_mm_and_ps (slope, signMask), largest);

        const __m128 lo = _mm_min_ps (major0, major1);
        const __m128 hi = _mm_max_ps (major0, major1);
        const __m128i first = maxInts (ceilToInts (_mm_sub_ps (lo, half)), selectInts (alongXInts, majorLoX, majorLoY));
        const __m128i last = minInts (ceilToInts (_mm_sub_ps (hi, half)), selectInts (alongXInts, majorHiX, majorHiY));
        const __m128i owns = _mm_and_si128 (_mm_cmplt_epi32 (first, last), _mm_castps_si128 (finite));

        // The line's extent across the minor axis at one major step.
        const __m128 span = _mm_mul_ps (widths, _mm_sqrt_ps (_mm_add_ps (one, _mm_mul_ps (slope, slope))));

        storeLanes (reinterpret_cast<float*> (batch.shapes.data() + s), major0, minor0, slope, _mm_mul_ps (span, half));

        const __m128i count = _mm_and_si128 (_mm_sub_epi32 (last, first), owns);
        storeLanes (reinterpret_cast<float*> (batch.spans.data() + s), _mm_castsi128_ps (first),
                    _mm_castsi128_ps (_mm_sub_epi32 (last, _mm_set1_epi32 (1))),
                    _mm_castsi128_ps (_mm_andnot_si128 (alongXInts, _mm_set1_epi32 (1))), _mm_castsi128_ps (count));
    }
#else
    for (int s = 0; s < n; ++s)
    {
        const auto a = points[s], b = points[s + 1];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const bool alongX = std::abs (dx) >= std::abs (dy);
        const auto& axis = axes[alongX ? 0 : 1];
        const float major0 = alongX ? a.x : a.y;
        const float major1 = alongX ? b.x : b.y;
        const float slope = (alongX ? dy : dx) / (alongX ? dx : dy);

        const int first = std::max ((int) std::ceil (std::min (major0, major1) - 0.5f), axis.majorLo);
        const int last = std::min ((int) std::ceil (std::max (major0, major1) - 0.5f), axis.majorHi);
        const float span = width * std::sqrt (1.0f + slope * slope);

        batch.shapes[(size_t) s] = { major0, alongX ? a.y : a.x, slope, span * 0.5f };
        batch.spans[(size_t) s] = { first, last - 1, alongX ? 0 : 1,
                                    std::isfinite (slope) && first < last ? last - first : 0 };
    }
#endif
}

int SpectrogramRowRasteriser::listSteps (int n) noexcept
{
    // Nearly every segment owns at most two pixels: two steps are written for each without
    // asking, and the list moves on by the segment's real count. begin() made room for a whole
    // batch of those and for the longest segment; a list that would outgrow it is drawn first.
    auto* out = steps.data();
    const int capacity = (int) steps.size() - 3; // drawSteps() pads the list with up to three steps
    int listed = 0;

    for (int s = 0; s < n; ++s)
    {
        const int first = batch.spans[(size_t) s].first;
        const int count = batch.spans[(size_t) s].count;
        out[listed] = { first, s };
        out[listed + 1] = { first + 1, s };

        if (count > 2)
        {
            if (listed + count + 2 * (n - s) > capacity)
            {
                const auto step0 = out[listed], step1 = out[listed + 1];
                drawSteps (listed);
                out[0] = step0;
                out[1] = step1;
                listed = 0;
            }

            for (int j = 2; j < count; ++j)
                out[listed + j] = { first + j, s };
        }

        listed += count;
    }

    return listed;
}

#if TESSARY_SSE2
/** Four listed steps worked out side by side, in the order drawSteps takes them: where the line
    crosses each step's column or row, what that adds to the touched bounds, the opacities of the
    (at most) two pixels it crosses, where those pixels lie and their gradient colours; then the
    pixels are blended one step after another, in the list's order. */
struct SpectrogramRowRasteriser::FourSteps
{
    explicit FourSteps (const SpectrogramRowRasteriser& r) noexcept
        : rasteriser (r)
        , minorLoX (_mm_set1_epi32 (r.axes[0].minorLo))
        , minorLoY (_mm_set1_epi32 (r.axes[1].minorLo))
        , minorHiX (_mm_set1_epi32 (r.axes[0].minorHi))
        , minorHiY (_mm_set1_epi32 (r.axes[1].minorHi))
        , opacity (_mm_set1_ps (r.alpha255))
        , cornerX (_mm_set1_epi32 (r.clipArea.getX()))
        , cornerY (_mm_set1_epi32 (r.clipArea.getY()))
        , columnsAtX (r.columnTerms.data() - r.clipArea.getX())
        , rowsAtY (r.rowTerms.data() - r.clipArea.getY())
        , base (r.pixels)
        , stride (r.lineStride)
    {
    }

    /** Works out the group of four steps from `group` on; false when none of them draws. */
    bool measure (const Step* group) noexcept
    {
        loadSegments (group);
        if (! findCrossings())
            return false;

        addToTouched();
        findOpacities();
        findPixels();
        findColours();
        return true;
    }

    /** Blends the pixels of the group measured last. A step that crosses more than two pixels
        (a wide line) is drawn on its own. */
    void blend (SpectrogramRowRasteriser& r, const Step* group) const noexcept
    {
        for (int j = 0; j < 4; ++j)
        {
            if (kinds[j] == 0)
                continue;

            if (kinds[j] == 2)
            {
                r.drawStep (group[j], false);
                continue;
            }

            // Source-over of the two pixels at once, each lane as mixChannels() does it. The
            // second is stored first: when it is the first pixel again, its opacity is 0 and it
            // must not undo the first's blend.
            auto* pixel0 = reinterpret_cast<juce::uint32*> (base + (ptrdiff_t) y0[j] * stride + (ptrdiff_t) x0[j] * 4);
            auto* pixel1 = reinterpret_cast<juce::uint32*> (base + (ptrdiff_t) y1[j] * stride + (ptrdiff_t) x1[j] * 4);
            const __m128i source = _mm_unpacklo_epi8 (
                _mm_unpacklo_epi32 (_mm_cvtsi32_si128 ((int) r.gradientPixels[(size_t) indices[j]]),
                                    _mm_cvtsi32_si128 ((int) r.gradientPixels[(size_t) indices[j + 4]])),
                none);
            const __m128i destination = _mm_unpacklo_epi8 (
                _mm_unpacklo_epi32 (_mm_cvtsi32_si128 ((int) *pixel0), _mm_cvtsi32_si128 ((int) *pixel1)), none);
            const __m128i alpha = _mm_unpacklo_epi64 (_mm_set1_epi16 (opacities[j]), _mm_set1_epi16 (opacities[j + 4]));
            const __m128i sum =
                _mm_add_epi16 (_mm_add_epi16 (_mm_mullo_epi16 (source, alpha),
                                              _mm_mullo_epi16 (destination, _mm_sub_epi16 (full, alpha))),
                               rounding);
            const __m128i mixed =
                _mm_srli_epi16 (_mm_add_epi16 (_mm_add_epi16 (sum, lanesOfOne), _mm_srli_epi16 (sum, 8)), 8);
            const __m128i packed = _mm_packus_epi16 (mixed, mixed);
            *pixel1 = (juce::uint32) _mm_cvtsi128_si32 (_mm_srli_si128 (packed, 4));
            *pixel0 = (juce::uint32) _mm_cvtsi128_si32 (packed);
        }
    }

    /** Adds the bounds gathered over every group to the rasteriser's touched area. */
    void foldTouched (SpectrogramRowRasteriser& r) const noexcept
    {
        alignas (16) int bounds[4][4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (bounds[0]), left);
        _mm_store_si128 (reinterpret_cast<__m128i*> (bounds[1]), top);
        _mm_store_si128 (reinterpret_cast<__m128i*> (bounds[2]), right);
        _mm_store_si128 (reinterpret_cast<__m128i*> (bounds[3]), bottom);
        for (int j = 0; j < 4; ++j)
        {
            r.touchedLeft = std::min (r.touchedLeft, bounds[0][j]);
            r.touchedTop = std::min (r.touchedTop, bounds[1][j]);
            r.touchedRight = std::max (r.touchedRight, bounds[2][j]);
            r.touchedBottom = std::max (r.touchedBottom, bounds[3][j]);
        }
    }

private:
    /** The four steps' segments across the lanes, and each step's major coordinate. */
    void loadSegments (const Step* group) noexcept
    {
        const auto& batch = rasteriser.batch;
        shape0 = _mm_load_ps (reinterpret_cast<const float*> (batch.shapes.data() + group[0].segment));
        shape1 = _mm_load_ps (reinterpret_cast<const float*> (batch.shapes.data() + group[1].segment));
        shape2 = _mm_load_ps (reinterpret_cast<const float*> (batch.shapes.data() + group[2].segment));
        shape3 = _mm_load_ps (reinterpret_cast<const float*> (batch.shapes.data() + group[3].segment));
        _MM_TRANSPOSE4_PS (shape0, shape1, shape2, shape3); // major0, minor0, slope, halfSpan
        __m128 span0 = _mm_load_ps (reinterpret_cast<const float*> (batch.spans.data() + group[0].segment));
        __m128 span1 = _mm_load_ps (reinterpret_cast<const float*> (batch.spans.data() + group[1].segment));
        __m128 span2 = _mm_load_ps (reinterpret_cast<const float*> (batch.spans.data() + group[2].segment));
        __m128 span3 = _mm_load_ps (reinterpret_cast<const float*> (batch.spans.data() + group[3].segment));
        _MM_TRANSPOSE4_PS (span0, span1, span2, span3); // first, last, axis, count
        first = _mm_castps_si128 (span0);
        last = _mm_castps_si128 (span1);
        alongX = _mm_cmpeq_epi32 (_mm_castps_si128 (span2), none);

        const __m128i steps01 = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (group));
        const __m128i steps23 = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (group + 2));
        major = _mm_castps_si128 (
            _mm_shuffle_ps (_mm_castsi128_ps (steps01), _mm_castsi128_ps (steps23), _MM_SHUFFLE (2, 0, 2, 0)));
    }

    /** The line's extent across each step and the first and last pixel it crosses inside the
        clip; false when it crosses none in any of the four. */
    bool findCrossings() noexcept
    {
        const __m128 centre =
            _mm_add_ps (shape1, _mm_mul_ps (_mm_sub_ps (_mm_add_ps (_mm_cvtepi32_ps (major), half), shape0), shape2));
        lineTop = _mm_sub_ps (centre, shape3);
        lineBottom = _mm_add_ps (centre, shape3);
        // Truncation is the floor here: the clip starts at 0 or later, so a negative value ends
        // up at the clip's edge either way.
        row0 = maxInts (_mm_cvttps_epi32 (lineTop), selectInts (alongX, minorLoX, minorLoY));
        row1 = minInts (_mm_cvttps_epi32 (lineBottom), selectInts (alongX, minorHiX, minorHiY));
        drawn = _mm_xor_si128 (_mm_cmpgt_epi32 (row0, row1), _mm_set1_epi32 (-1));
        return _mm_movemask_ps (_mm_castsi128_ps (drawn)) != 0;
    }

    /** The bounds of what a segment may have blended: its whole major span (all of it lies in
        the clip) and the pixels crossed at each of its steps. */
    void addToTouched() noexcept
    {
        left = minInts (left, selectInts (drawn, selectInts (alongX, first, row0), highest));
        right = maxInts (right, selectInts (drawn, selectInts (alongX, last, row1), lowest));
        top = minInts (top, selectInts (drawn, selectInts (alongX, row0, first), highest));
        bottom = maxInts (bottom, selectInts (drawn, selectInts (alongX, row1, last), lowest));
    }

    /** A pixel the line does not reach gets a coverage of 0 or less, which blends nothing; the
        second pixel gets no opacity when it is the first again. What each step draws: nothing,
        one or two pixels, or more. */
    void findOpacities() noexcept
    {
        const __m128 r0 = _mm_cvtepi32_ps (row0);
        const __m128 r1 = _mm_add_ps (r0, one);
        const __m128 coverage0 = _mm_min_ps (one, BoxCoverage::overlapFour (r0, r1, lineTop, lineBottom));
        const __m128 coverage1 =
            _mm_min_ps (one, BoxCoverage::overlapFour (r1, _mm_add_ps (r1, one), lineTop, lineBottom));
        const __m128i alpha0 = _mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (opacity, coverage0), half));
        const __m128i alpha1 = _mm_and_si128 (_mm_cvttps_epi32 (_mm_add_ps (_mm_mul_ps (opacity, coverage1), half)),
                                              _mm_cmpgt_epi32 (row1, row0));
        // Saturating to 16 bits keeps the order of values, so clamping after it is the same.
        const __m128i alphas =
            _mm_min_epi16 (_mm_max_epi16 (_mm_packs_epi32 (alpha0, alpha1), _mm_setzero_si128()), _mm_set1_epi16 (255));
        _mm_store_si128 (reinterpret_cast<__m128i*> (opacities), alphas);

        const __m128i wide = _mm_cmpgt_epi32 (_mm_sub_epi32 (row1, row0), ones);
        _mm_store_si128 (reinterpret_cast<__m128i*> (kinds),
                         _mm_and_si128 (drawn, _mm_add_epi32 (ones, _mm_and_si128 (wide, ones))));
    }

    /** The two pixels of each step. Where a step draws nothing, they are moved to the clip's
        corner, so that looking up their gradient terms stays inside the tables. */
    void findPixels() noexcept
    {
        _mm_store_si128 (reinterpret_cast<__m128i*> (x0),
                         selectInts (drawn, selectInts (alongX, major, row0), cornerX));
        _mm_store_si128 (reinterpret_cast<__m128i*> (y0),
                         selectInts (drawn, selectInts (alongX, row0, major), cornerY));
        _mm_store_si128 (reinterpret_cast<__m128i*> (x1),
                         selectInts (drawn, selectInts (alongX, major, row1), cornerX));
        _mm_store_si128 (reinterpret_cast<__m128i*> (y1),
                         selectInts (drawn, selectInts (alongX, row1, major), cornerY));
    }

    /** The gradient's position is the sum of the column's and the row's terms, whichever axis the
        step walks; held in float first so that a far-off position cannot overflow the conversion. */
    void findColours() noexcept
    {
        const __m128 t0 =
            _mm_add_ps (_mm_setr_ps (columnsAtX[x0[0]], columnsAtX[x0[1]], columnsAtX[x0[2]], columnsAtX[x0[3]]),
                        _mm_setr_ps (rowsAtY[y0[0]], rowsAtY[y0[1]], rowsAtY[y0[2]], rowsAtY[y0[3]]));
        const __m128 t1 =
            _mm_add_ps (_mm_setr_ps (columnsAtX[x1[0]], columnsAtX[x1[1]], columnsAtX[x1[2]], columnsAtX[x1[3]]),
                        _mm_setr_ps (rowsAtY[y1[0]], rowsAtY[y1[1]], rowsAtY[y1[2]], rowsAtY[y1[3]]));
        const auto indexOf = [this] (__m128 t)
        {
            return _mm_cvttps_epi32 (
                _mm_add_ps (_mm_mul_ps (_mm_min_ps (_mm_max_ps (t, lowestPosition), highestPosition), steps255), half));
        };
        _mm_store_si128 (reinterpret_cast<__m128i*> (indices),
                         _mm_min_epi16 (_mm_max_epi16 (_mm_packs_epi32 (indexOf (t0), indexOf (t1)), none),
                                        _mm_set1_epi16 (GRADIENT_STEPS - 1)));
    }

    const SpectrogramRowRasteriser& rasteriser;

    const __m128 half = _mm_set1_ps (0.5f), one = _mm_set1_ps (1.0f);
    const __m128i minorLoX, minorLoY, minorHiX, minorHiY;
    const __m128 opacity;
    const __m128i ones = _mm_set1_epi32 (1), none = _mm_setzero_si128();
    const __m128i lowest = _mm_set1_epi32 (INT_MIN), highest = _mm_set1_epi32 (INT_MAX);
    const __m128i cornerX, cornerY;
    const __m128 lowestPosition = _mm_set1_ps (-1.0f), highestPosition = _mm_set1_ps (2.0f);
    const __m128 steps255 = _mm_set1_ps ((float) (GRADIENT_STEPS - 1));
    const __m128i full = _mm_set1_epi16 (255), rounding = _mm_set1_epi16 (127), lanesOfOne = _mm_set1_epi16 (1);
    const float* const columnsAtX;
    const float* const rowsAtY;
    juce::uint8* const base;
    const ptrdiff_t stride;

    /** The touched bounds, over every group measured. */
    __m128i left = highest, top = highest, right = lowest, bottom = lowest;

    /** The group being measured. */
    __m128 shape0, shape1, shape2, shape3;
    __m128i first, last, alongX, major;
    __m128 lineTop, lineBottom;
    __m128i row0, row1, drawn;

    /** What the group's blend takes. */
    alignas (16) int x0[4], y0[4], x1[4], y1[4], kinds[4];
    alignas (16) juce::int16 opacities[8], indices[8];
};
#endif

void SpectrogramRowRasteriser::drawSteps (int count) noexcept
{
#if TESSARY_SSE2
    for (int j = 0; j < 3; ++j)
        steps[(size_t) (count + j)] = { 0, BATCH }; // pads the last group with the segment that never draws

    FourSteps four (*this);
    for (int k = 0; k < count; k += 4)
        if (four.measure (steps.data() + k))
            four.blend (*this, steps.data() + k);

    four.foldTouched (*this);
#else
    for (int k = 0; k < count; ++k)
        drawStep (steps[(size_t) k], true);
#endif
}

void SpectrogramRowRasteriser::drawStep (const Step& step, bool updateTouched) noexcept
{
    const int m = step.major;
    const auto& shape = batch.shapes[(size_t) step.segment];
    const auto& span = batch.spans[(size_t) step.segment];
    const auto& axis = axes[(size_t) span.axis];

    const float centre = shape.minor0 + ((float) m + 0.5f - shape.major0) * shape.slope;
    const float lineTop = centre - shape.halfSpan;
    const float lineBottom = centre + shape.halfSpan;
    const int row0 = std::max ((int) lineTop, axis.minorLo);
    const int row1 = std::min ((int) lineBottom, axis.minorHi);
    if (row0 > row1)
        return;

    if (updateTouched)
    {
        const bool alongX = span.axis == 0;
        touchedLeft = std::min (touchedLeft, alongX ? span.first : row0);
        touchedRight = std::max (touchedRight, alongX ? span.last : row1);
        touchedTop = std::min (touchedTop, alongX ? row0 : span.first);
        touchedBottom = std::max (touchedBottom, alongX ? row1 : span.last);
    }

    auto* line = pixels + (ptrdiff_t) m * axis.majorStride;
    const float majorTerm = axis.majorTerms[m];
    const auto coverageOf = [lineTop, lineBottom] (float r)
    { return std::min (BoxCoverage::overlap (lineTop, lineBottom, r, r + 1.0f), 1.0f); };

    if (row1 - row0 <= 1)
    {
        const float r0 = (float) row0;
        const auto alpha0 = alphaOf (coverageOf (r0));
        const auto alpha1 = row1 > row0 ? alphaOf (coverageOf (r0 + 1.0f)) : 0u;
        blend (line + (ptrdiff_t) row0 * axis.minorStride, majorTerm + axis.minorTerms[row0], alpha0);
        blend (line + (ptrdiff_t) row1 * axis.minorStride, majorTerm + axis.minorTerms[row1], alpha1);
        return;
    }

    for (int r = row0; r <= row1; ++r)
        blend (line + (ptrdiff_t) r * axis.minorStride, majorTerm + axis.minorTerms[r],
               alphaOf (coverageOf ((float) r)));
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
