#include "ui/backgrounds/BackgroundCanvas.h"

#include "ui/backgrounds/BackgroundShapeCache.h"

#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TESSARY_CANVAS_SSE2 1
#else
#define TESSARY_CANVAS_SSE2 0
#endif

// Where the compiler can build single functions for AVX2 and the processor is asked at run time.
#if TESSARY_CANVAS_SSE2 && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TESSARY_CANVAS_AVX2 1
#else
#define TESSARY_CANVAS_AVX2 0
#endif

namespace
{
/** The fixed-point bits of the linear gradient's position, as the software renderer takes them. */
constexpr int LINEAR_SCALE_BITS = 12;

const juce::PixelARGB TRANSPARENT_PIXEL (0, 0, 0, 0);

//==============================================================================
// Blending, per channel c: min (255, source + (dest × (256 − source alpha)) >> 8), which is
// juce::PixelARGB::blend; four pixels at a time where SSE2 is there.

#if TESSARY_CANVAS_SSE2
/** dest (four pixels) blended with the source (four pixels) whose 256 − alpha is in inverse's
    16-bit lanes, two copies per pixel (as spread by spreadInverse). */
inline __m128i blendFour (__m128i dest, __m128i source, __m128i inverseLo, __m128i inverseHi) noexcept
{
    const auto zero = _mm_setzero_si128();
    const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (dest, zero), inverseLo), 8);
    const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (dest, zero), inverseHi), 8);
    return _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), source);
}

/** 256 − alpha of four source pixels, spread over the channel lanes of the low and high pair. */
inline void spreadInverse (__m128i source, __m128i& inverseLo, __m128i& inverseHi) noexcept
{
    const auto alpha = _mm_srli_epi32 (source, 24);
    const auto inverse = _mm_sub_epi16 (_mm_set1_epi16 (256), _mm_or_si128 (alpha, _mm_slli_epi32 (alpha, 16)));
    inverseLo = _mm_unpacklo_epi32 (inverse, inverse);
    inverseHi = _mm_unpackhi_epi32 (inverse, inverse);
}
#endif

/** Blends a run of source pixels over the destination. */
void blendRun (juce::PixelARGB* dest, const juce::PixelARGB* source, int count) noexcept
{
    int i = 0;

#if TESSARY_CANVAS_SSE2
    for (; i + 4 <= count; i += 4)
    {
        const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i));
        __m128i inverseLo, inverseHi;
        spreadInverse (s, inverseLo, inverseHi);
        auto* d = reinterpret_cast<__m128i*> (dest + i);
        _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), s, inverseLo, inverseHi));
    }
#endif

    for (; i < count; ++i)
        dest[i].blend (source[i]);
}

/** Blends a run of source pixels whose opacity is first scaled by extraAlpha (1 … 256), as
    juce::PixelARGB::blend (src, extraAlpha). A transparent source pixel leaves its destination
    as it is, so four of them in a row are passed over: a picture of sparse grain is mostly such
    pixels. */
void blendRunScaled (juce::PixelARGB* dest, const juce::PixelARGB* source, int count, int extraAlpha) noexcept
{
    int i = 0;

#if TESSARY_CANVAS_SSE2
    const auto zero = _mm_setzero_si128();
    const auto factor = _mm_set1_epi16 (static_cast<short> (extraAlpha));

    for (; i + 4 <= count; i += 4)
    {
        const auto raw = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i));

        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (raw, zero)) == 0xffff)
            continue;

        const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (raw, zero), factor), 8);
        const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (raw, zero), factor), 8);
        const auto s = _mm_packus_epi16 (lo, hi);
        __m128i inverseLo, inverseHi;
        spreadInverse (s, inverseLo, inverseHi);
        auto* d = reinterpret_cast<__m128i*> (dest + i);
        _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), s, inverseLo, inverseHi));
    }
#endif

    for (; i < count; ++i)
        dest[i].blend (source[i], static_cast<juce::uint32> (extraAlpha));
}

/** A solid colour over a run of pixels: replaced when opaque or when what lies beneath is
    transparent (blending over transparent gives the colour itself), blended otherwise. */
void fillRun (juce::PixelARGB* dest, int count, juce::PixelARGB colour, bool replace) noexcept
{
    if (replace || colour.getAlpha() == 255)
    {
        std::fill (dest, dest + count, colour);
        return;
    }

    int i = 0;

#if TESSARY_CANVAS_SSE2
    const auto s = _mm_set1_epi32 (static_cast<int> (colour.getNativeARGB()));
    __m128i inverseLo, inverseHi;
    spreadInverse (s, inverseLo, inverseHi);

    for (; i + 4 <= count; i += 4)
    {
        auto* d = reinterpret_cast<__m128i*> (dest + i);
        _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), s, inverseLo, inverseHi));
    }

    // Short runs are common (a glow's runs are a few pixels long): their last pixels go through
    // the same lanes, two and one at a time.
    if (i + 2 <= count)
    {
        auto* d = reinterpret_cast<__m128i*> (dest + i);
        _mm_storel_epi64 (d, blendFour (_mm_loadl_epi64 (d), s, inverseLo, inverseHi));
        i += 2;
    }

    if (i < count)
    {
        const auto pixel = static_cast<int> (dest[i].getNativeARGB());
        const auto blended = _mm_cvtsi128_si32 (blendFour (_mm_cvtsi32_si128 (pixel), s, inverseLo, inverseHi));
        std::memcpy (static_cast<void*> (dest + i), &blended, sizeof (blended));
        ++i;
    }
#endif

    for (; i < count; ++i)
        dest[i].blend (colour);
}

#if TESSARY_CANVAS_AVX2
/** The radial gradient's pixels x … x1 − 1 (eight at a time, as many as fit) blended over the row,
    each taking table[k] with k from the renderer's formula: ⌊√d · invScale⌉ for a squared
    distance d = (x − gx1)² + dy below maxDist, and the last entry at or beyond it. The same
    double arithmetic as the scalar formula, so the same entries. Returns the first pixel not
    drawn. */
__attribute__ ((target ("avx2"))) int blendRadialPixelsAvx2 (juce::PixelARGB* line, int x, int x1, const void* table,
                                                             double gx1, double dy, double maxDist, double invScale,
                                                             int numEntries) noexcept
{
    const auto centreX = _mm256_set1_pd (gx1);
    const auto rowTerm = _mm256_set1_pd (dy);
    const auto limit = _mm256_set1_pd (maxDist);
    const auto scale = _mm256_set1_pd (invScale);
    const auto roundingBias = _mm256_set1_pd (6755399441055744.0); // as juce::roundToInt rounds
    const auto lastEntry = _mm256_set1_epi32 (numEntries);
    const auto lowWords = _mm256_setr_epi32 (0, 2, 4, 6, 1, 3, 5, 7);
    const auto zero = _mm256_setzero_si256();
    const auto full = _mm256_set1_epi16 (256);

    for (; x + 8 <= x1; x += 8)
    {
        const auto fx = static_cast<double> (x);
        auto dLo = _mm256_sub_pd (_mm256_setr_pd (fx, fx + 1.0, fx + 2.0, fx + 3.0), centreX);
        auto dHi = _mm256_sub_pd (_mm256_setr_pd (fx + 4.0, fx + 5.0, fx + 6.0, fx + 7.0), centreX);
        dLo = _mm256_add_pd (_mm256_mul_pd (dLo, dLo), rowTerm);
        dHi = _mm256_add_pd (_mm256_mul_pd (dHi, dHi), rowTerm);
        const auto rLo = _mm256_add_pd (_mm256_mul_pd (_mm256_sqrt_pd (dLo), scale), roundingBias);
        const auto rHi = _mm256_add_pd (_mm256_mul_pd (_mm256_sqrt_pd (dHi), scale), roundingBias);

        // The low 32 bits of each double, in pixel order.
        const auto kLo = _mm256_castsi256_si128 (_mm256_permutevar8x32_epi32 (_mm256_castpd_si256 (rLo), lowWords));
        const auto kHi = _mm256_castsi256_si128 (_mm256_permutevar8x32_epi32 (_mm256_castpd_si256 (rHi), lowWords));
        const auto bLo = _mm256_castsi256_si128 (
            _mm256_permutevar8x32_epi32 (_mm256_castpd_si256 (_mm256_cmp_pd (dLo, limit, _CMP_GE_OQ)), lowWords));
        const auto bHi = _mm256_castsi256_si128 (
            _mm256_permutevar8x32_epi32 (_mm256_castpd_si256 (_mm256_cmp_pd (dHi, limit, _CMP_GE_OQ)), lowWords));
        auto k = _mm256_inserti128_si256 (_mm256_castsi128_si256 (kLo), kHi, 1);
        const auto beyond = _mm256_or_si256 (_mm256_inserti128_si256 (_mm256_castsi128_si256 (bLo), bHi, 1),
                                             _mm256_cmpgt_epi32 (k, lastEntry));
        k = _mm256_blendv_epi8 (k, lastEntry, beyond);

        const auto source = _mm256_i32gather_epi32 (static_cast<const int*> (table), k, 4);

        // As blendFour, in both halves.
        const auto alpha = _mm256_srli_epi32 (source, 24);
        const auto inverse = _mm256_sub_epi16 (full, _mm256_or_si256 (alpha, _mm256_slli_epi32 (alpha, 16)));
        const auto inverseLo = _mm256_unpacklo_epi32 (inverse, inverse);
        const auto inverseHi = _mm256_unpackhi_epi32 (inverse, inverse);
        auto* d = reinterpret_cast<__m256i*> (line + x);
        const auto dest = _mm256_loadu_si256 (d);
        const auto lo = _mm256_srli_epi16 (_mm256_mullo_epi16 (_mm256_unpacklo_epi8 (dest, zero), inverseLo), 8);
        const auto hi = _mm256_srli_epi16 (_mm256_mullo_epi16 (_mm256_unpackhi_epi8 (dest, zero), inverseHi), 8);
        _mm256_storeu_si256 (d, _mm256_adds_epu8 (_mm256_packus_epi16 (lo, hi), source));
    }

    return x;
}

/** True where the processor runs AVX2 code. */
bool hasAvx2() noexcept
{
    static const bool supported = __builtin_cpu_supports ("avx2") != 0;
    return supported;
}
#endif

/** A run of the frame with a colour blended over it, as fillRun would leave it, written to out
    (or, with ontoOut, blended over what out holds). */
void blendColourOver (juce::PixelARGB* out, const juce::PixelARGB* source, int count, juce::PixelARGB colour,
                      bool ontoOut) noexcept
{
    int i = 0;

#if TESSARY_CANVAS_SSE2
    const auto s = _mm_set1_epi32 (static_cast<int> (colour.getNativeARGB()));
    __m128i inverseLo, inverseHi;
    spreadInverse (s, inverseLo, inverseHi);

    for (; i + 4 <= count; i += 4)
    {
        const auto covered =
            blendFour (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + i)), s, inverseLo, inverseHi);
        auto* d = reinterpret_cast<__m128i*> (out + i);

        if (ontoOut)
        {
            __m128i coveredLo, coveredHi;
            spreadInverse (covered, coveredLo, coveredHi);
            _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), covered, coveredLo, coveredHi));
        }
        else
        {
            _mm_storeu_si128 (d, covered);
        }
    }
#endif

    for (; i < count; ++i)
    {
        auto covered = source[i];
        covered.blend (colour);

        if (ontoOut)
            out[i].blend (covered);
        else
            out[i] = covered;
    }
}

//==============================================================================
/** Reaches the current state of JUCE's software renderer: the image it draws into, its clip and
    its transform. The member pointer is taken through this class, which may name the protected
    stack; it is applied to the renderer itself, so nothing is cast. */
struct SoftwareRendererAccess : juce::LowLevelGraphicsSoftwareRenderer
{
    using State = juce::RenderingHelpers::SoftwareRendererSavedState;
    using RectangleListRegion = juce::RenderingHelpers::ClipRegions<State>::RectangleListRegion;

    static State* stateOf (juce::LowLevelGraphicsContext& context)
    {
        auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context);

        if (renderer == nullptr)
            return nullptr;

        constexpr auto stackMember = &SoftwareRendererAccess::stack;
        return (renderer->*stackMember).operator->();
    }
};

/** Puts a row of the frame on an RGB row, as the renderer blends an opaque pixel onto an RGB
    one: its colour is taken as it is. */
void copyOpaqueRow (juce::uint8* dest, const juce::PixelARGB* source, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        reinterpret_cast<juce::PixelRGB*> (dest + 3 * i)->set (source[i]);
}
} // namespace

//==============================================================================
// The renderer's gradient arithmetic. Not in the anonymous namespace: the canvas's own row types
// hold these.
namespace BackgroundCanvasGradient
{
/** The linear gradient's position along each pixel, as the software renderer computes it. */
struct LinearPosition
{
    LinearPosition (const juce::ColourGradient& gradient, const juce::AffineTransform& transform, int numEntries)
        : entries (numEntries)
    {
        auto p1 = gradient.point1;
        auto p2 = gradient.point2;

        if (! transform.isIdentity())
        {
            auto p3 = juce::Line<float> (p2, p1).getPointAlongLine (0.0f, 100.0f);
            p1.applyTransform (transform);
            p2.applyTransform (transform);
            p3.applyTransform (transform);
            p2 = juce::Line<float> (p2, p3).findNearestPointTo (p1);
        }

        vertical = std::abs (p1.x - p2.x) < 0.001f;
        horizontal = std::abs (p1.y - p2.y) < 0.001f;
        const auto range = static_cast<double> (static_cast<juce::int64> (numEntries) << LINEAR_SCALE_BITS);

        if (vertical)
        {
            scale = juce::roundToInt (range / static_cast<double> (p2.y - p1.y));
            start = juce::roundToInt (p1.y * static_cast<float> (scale));
        }
        else if (horizontal)
        {
            scale = juce::roundToInt (range / static_cast<double> (p2.x - p1.x));
            start = juce::roundToInt (p1.x * static_cast<float> (scale));
        }
        else
        {
            grad = (p2.getY() - p1.y) / static_cast<double> (p1.x - p2.x);
            yTerm = p1.getY() - p1.x / grad;
            scale = juce::roundToInt (range / (yTerm * grad - (p2.y * grad - p2.x)));
            grad *= scale;
        }
    }

    /** The start of row y (for the horizontal and diagonal cases). */
    int rowStart (int y) const noexcept { return horizontal ? start : juce::roundToInt ((y - yTerm) * grad); }

    int indexAt (int position) const noexcept { return juce::jlimit (0, entries, position >> LINEAR_SCALE_BITS); }

    int entries;
    int start = 0, scale = 0;
    double grad = 0.0, yTerm = 0.0;
    bool vertical = false, horizontal = false;
};

//==============================================================================
/** The radial gradient's entry for a squared distance, as the software renderer computes it. */
struct RadialIndex
{
    double maxDist = 0.0, invScale = 0.0;
    int numEntries = 0;

    int operator() (double squaredDistance) const noexcept
    {
        return squaredDistance >= maxDist ? numEntries : juce::roundToInt (std::sqrt (squaredDistance) * invScale);
    }
};
} // namespace BackgroundCanvasGradient

namespace
{
/** For each entry k, the least squared distance whose entry is beyond k: a pixel takes entry k
    exactly when its squared distance lies below limit[k] and not below limit[k − 1]. The entry
    only grows with the distance, so the limits are found from an estimate by stepping to the
    exact boundary of the renderer's own formula. */
void findRadialLimits (const BackgroundCanvasGradient::RadialIndex& index, int lastEntry, std::vector<double>& limits)
{
    limits.resize (static_cast<size_t> (lastEntry) + 1);
    constexpr auto INF = std::numeric_limits<double>::infinity();

    for (int k = 0; k <= lastEntry; ++k)
    {
        if (k == index.numEntries)
        {
            limits[static_cast<size_t> (k)] = INF;
            continue;
        }

        const auto estimate = (k + 0.5) / index.invScale;
        auto limit = juce::jmin (estimate * estimate, index.maxDist);

        for (int step = 0; step < 64 && limit > 0.0 && index (std::nextafter (limit, 0.0)) > k; ++step)
            limit = std::nextafter (limit, 0.0);

        for (int step = 0; step < 64 && index (limit) <= k; ++step)
            limit = std::nextafter (limit, INF);

        if (index (limit) <= k) // the estimate was far off: fall back on a search
        {
            double lo = limit, hi = index.maxDist;

            for (int step = 0; step < 200 && lo < hi; ++step)
            {
                const auto mid = lo + (hi - lo) / 2.0;

                if (mid <= lo || mid >= hi)
                    break;

                (index (mid) <= k ? lo : hi) = mid;
            }

            limit = hi;
        }

        limits[static_cast<size_t> (k)] = limit;
    }
}

/** Blends runs of one colour each over a row, in any order: a long run at once, short ones
    gathered in a scratch row (indexed from origin) while they adjoin and blended together. */
struct RunBlender
{
    /** From about this length a run is quicker blended as one colour. */
    static constexpr int LONG_RUN = 12;

    juce::PixelARGB* line;
    juce::PixelARGB* scratch;
    int origin;
    int pendingStart = 0, pendingEnd = 0;

    void run (int start, int end, juce::PixelARGB colour) noexcept
    {
        if (end <= start)
            return;

        if (end - start >= LONG_RUN)
        {
            fillRun (line + start, end - start, colour, false);
            return;
        }

        std::fill (scratch + (start - origin), scratch + (end - origin), colour);

        if (pendingEnd <= pendingStart)
        {
            pendingStart = start;
            pendingEnd = end;
        }
        else if (end == pendingStart)
        {
            pendingStart = start;
        }
        else if (start == pendingEnd)
        {
            pendingEnd = end;
        }
        else
        {
            flush();
            pendingStart = start;
            pendingEnd = end;
        }
    }

    void flush() noexcept
    {
        if (pendingEnd > pendingStart)
            blendRun (line + pendingStart, scratch + (pendingStart - origin), pendingEnd - pendingStart);

        pendingStart = pendingEnd = 0;
    }
};

/** Fills an edge table's spans with a colour, as the renderer's solid filler does. */
struct PathColourFiller
{
    const juce::Image::BitmapData& pixels;
    juce::PixelARGB colour;
    juce::PixelARGB* line = nullptr;

    void setEdgeTableYPos (int y) noexcept { line = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y)); }
    void handleEdgeTablePixel (int x, int alphaLevel) noexcept
    {
        line[x].blend (colour, static_cast<juce::uint32> (alphaLevel));
    }
    void handleEdgeTablePixelFull (int x) noexcept { line[x].blend (colour); }

    void handleEdgeTableLine (int x, int width, int alphaLevel) noexcept
    {
        auto scaled = colour;
        scaled.multiplyAlpha (alphaLevel);
        fillRun (line + x, width, scaled, false);
    }

    void handleEdgeTableLineFull (int x, int width) noexcept { fillRun (line + x, width, colour, false); }
};

/** Fills an edge table's spans with a gradient's pixels, as the renderer's gradient filler does,
    with the gradient's rows made by the canvas's own loops. */
template <typename Rows>
struct PathGradientFiller
{
    const juce::Image::BitmapData& pixels;
    Rows& rows;
    std::vector<juce::PixelARGB>& row;
    juce::PixelARGB* line = nullptr;

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
        rows.setRow (y);
    }

    void handleEdgeTablePixel (int x, int alphaLevel) noexcept
    {
        rows.make (x, 1, row.data());
        line[x].blend (row[0], static_cast<juce::uint32> (alphaLevel));
    }

    void handleEdgeTablePixelFull (int x) noexcept
    {
        rows.make (x, 1, row.data());
        line[x].blend (row[0]);
    }

    void handleEdgeTableLine (int x, int width, int alphaLevel) noexcept
    {
        if (alphaLevel >= 0xff)
        {
            handleEdgeTableLineFull (x, width);
            return;
        }

        rows.make (x, width, row.data());

        for (int i = 0; i < width; ++i)
            line[x + i].blend (row[static_cast<size_t> (i)], static_cast<juce::uint32> (alphaLevel));
    }

    void handleEdgeTableLineFull (int x, int width) noexcept
    {
        if (rows.hasLongRuns())
        {
            rows.blendRuns (line, x, x + width, row.data());
            return;
        }

        rows.make (x, width, row.data());
        blendRun (line + x, row.data(), width);
    }
};

/** For entries 0..last of a gradient's table: the first and last entry of each entry's run of equal
    pixels. The vectors must hold at least last + 1 values. */
void findEqualRuns (const juce::PixelARGB* table, int last, std::vector<int>& runStart, std::vector<int>& runEnd)
{
    const auto same = [table] (int a, int b) { return table[a].getNativeARGB() == table[b].getNativeARGB(); };

    for (int k = 0; k <= last; ++k)
        runStart[static_cast<size_t> (k)] = k > 0 && same (k, k - 1) ? runStart[static_cast<size_t> (k - 1)] : k;

    for (int k = last; k >= 0; --k)
        runEnd[static_cast<size_t> (k)] = k < last && same (k, k + 1) ? runEnd[static_cast<size_t> (k + 1)] : k;
}
} // namespace

//==============================================================================
/** A linear gradient's pixels, row by row, by the renderer's arithmetic. */
struct BackgroundCanvas::LinearRows
{
    void reset (const juce::ColourGradient& placed, const juce::PixelARGB* lookup, int numEntries)
    {
        position.emplace (placed, juce::AffineTransform(), numEntries);
        table = lookup;

        const auto count = static_cast<size_t> (numEntries) + 1;
        runStart.resize (count);
        runEnd.resize (count);
        findEqualRuns (table, numEntries, runStart, runEnd);

        int runs = 0;

        for (int k = 0; k <= numEntries; ++k)
            runs += runStart[static_cast<size_t> (k)] == k ? 1 : 0;

        const auto entriesPerPixel = std::abs (static_cast<double> (position->scale)) / (1 << LINEAR_SCALE_BITS);
        pixelsPerRun = entriesPerPixel > 0.0 ? (numEntries + 1.0) / runs / entriesPerPixel : 1.0e9;
    }

    void setRow (int y) noexcept
    {
        if (position->vertical)
            pixel = table[position->indexAt (y * position->scale - position->start)];
        else
            start = position->rowStart (y);
    }

    bool isConstantRow() const noexcept { return position->vertical; }
    juce::PixelARGB rowPixel() const noexcept { return pixel; }

    void make (int x, int count, juce::PixelARGB* out) const noexcept
    {
        if (position->vertical)
        {
            std::fill_n (out, count, pixel);
            return;
        }

        int i = 0;

#if TESSARY_CANVAS_SSE2
        // The renderer's positions, x · scale − start, four at a time (the same wrapping integer
        // arithmetic), shifted and limited to the table as indexAt does.
        const auto positionScale = position->scale;
        const auto stepFour = _mm_set1_epi32 (4 * positionScale);
        const auto lastEntry = _mm_set1_epi32 (position->entries);
        auto positions = _mm_add_epi32 (_mm_set1_epi32 (x * positionScale - start),
                                        _mm_set_epi32 (3 * positionScale, 2 * positionScale, positionScale, 0));
        alignas (16) int entries[4];

        for (; i + 4 <= count; i += 4)
        {
            auto k = _mm_srai_epi32 (positions, LINEAR_SCALE_BITS);
            k = _mm_andnot_si128 (_mm_srai_epi32 (k, 31), k);
            const auto beyond = _mm_cmpgt_epi32 (k, lastEntry);
            k = _mm_or_si128 (_mm_and_si128 (beyond, lastEntry), _mm_andnot_si128 (beyond, k));
            _mm_store_si128 (reinterpret_cast<__m128i*> (entries), k);
            positions = _mm_add_epi32 (positions, stepFour);

            for (int j = 0; j < 4; ++j)
                out[i + j] = table[entries[j]];
        }
#endif

        for (; i < count; ++i)
            out[i] = table[position->indexAt ((x + i) * position->scale - start)];
    }

    void blendRuns (juce::PixelARGB* line, int x0, int x1, juce::PixelARGB*) const noexcept
    {
        fillRuns (line, x0, x1, false);
    }

    /** Where a run would be shorter than about 16 pixels, pixel by pixel is quicker. */
    void fillPixels (juce::PixelARGB* line, int x0, int x1, bool replace, juce::PixelARGB* scratch) const noexcept
    {
        auto* out = replace ? line + x0 : scratch;
        make (x0, x1 - x0, out);

        if (! replace)
            blendRun (line + x0, out, x1 - x0);
    }

    bool hasLongRuns() const noexcept
    {
        return pixelsPerRun >= 16.0;
    }

    /** Draws the row's pixels x0 … x1 − 1 a run of equal pixels at a time: a wash changes its
        entry every few pixels and its pixel more slowly still. Each run's end is estimated from
        the row's straight-line position and settled by the exact entries. */
    void fillRuns (juce::PixelARGB* line, int x0, int x1, bool replace) const noexcept
    {
        const auto same = [this] (int a, int b) { return table[a].getNativeARGB() == table[b].getNativeARGB(); };
        const auto entryAt = [this] (int px) { return position->indexAt (px * position->scale - start); };
        const auto step = static_cast<double> (position->scale) / static_cast<double> (1 << LINEAR_SCALE_BITS);

        for (int x = x0; x < x1;)
        {
            const int k = entryAt (x);
            int end = x1;

            if (step != 0.0)
            {
                // The entry moves by step per pixel: the run of equal pixels ends about where the
                // entry leaves [first, last].
                const int first = runStart[static_cast<size_t> (k)], last = runEnd[static_cast<size_t> (k)];
                const auto position0 =
                    static_cast<double> (x * position->scale - start) / static_cast<double> (1 << LINEAR_SCALE_BITS);
                const auto runTarget = step > 0.0 ? (last >= position->entries ? 1.0e12 : last + 1.0)
                                                  : (first <= 0 ? -1.0e12 : static_cast<double> (first));
                const auto runPixels = std::ceil ((runTarget - position0) / step);
                end = static_cast<int> (juce::jlimit (static_cast<double> (x + 1), static_cast<double> (x1),
                                                      static_cast<double> (x) + runPixels));

                while (end < x1 && same (entryAt (end), k))
                    ++end;

                while (end > x + 1 && ! same (entryAt (end - 1), k))
                    --end;
            }

            fillRun (line + x, end - x, table[k], replace);
            x = end;
        }
    }

    std::optional<BackgroundCanvasGradient::LinearPosition> position;
    const juce::PixelARGB* table = nullptr;
    juce::PixelARGB pixel;
    int start = 0;
    std::vector<int> runStart, runEnd; ///< per entry, the first and last entry of its equal pixels
    double pixelsPerRun = 0.0;
};

/** A radial gradient's pixels, row by row: the renderer's squared distances, compared with the
    exact limits of each table entry instead of taking a square root per pixel. Pixels beyond
    the last visible entry come out transparent. */
struct BackgroundCanvas::RadialRows
{
    void reset (const juce::ColourGradient& placed, const juce::PixelARGB* lookup, int numEntries,
                std::vector<double>& limitStore)
    {
        table = lookup;
        const auto diff = placed.point1 - placed.point2;
        index.maxDist = diff.x * diff.x + diff.y * diff.y;
        index.invScale = numEntries / std::sqrt (index.maxDist);
        index.numEntries = numEntries;
        gx1 = placed.point1.x;
        gy1 = placed.point1.y;
        lastVisible = numEntries;

        while (lastVisible >= 0 && table[lastVisible].getAlpha() == 0)
            --lastVisible;

        if (! (index.maxDist > 0.0))
            lastVisible = -1;

        if (lastVisible < 0)
            return;

        findRadialLimits (index, lastVisible, limitStore);
        limits = limitStore.data();
        visibleLimit = limits[lastVisible];

        const auto count = static_cast<size_t> (lastVisible) + 2;
        runStart.resize (count);
        runEnd.resize (count);
        findEqualRuns (table, lastVisible, runStart, runEnd);

        // Past the visible entries: a run of its own, reaching down to them.
        runStart[static_cast<size_t> (lastVisible + 1)] = lastVisible + 1;
        runEnd[static_cast<size_t> (lastVisible + 1)] = lastVisible + 1;

        // How long a run of equal pixels is, about, along a radius.
        int groups = 0;

        for (int k = 0; k <= lastVisible; ++k)
            groups += runStart[static_cast<size_t> (k)] == k ? 1 : 0;

        const auto radius = std::sqrt (std::isfinite (visibleLimit) ? visibleLimit : index.maxDist);
        shortRuns = radius < SHORT_RUN * groups;
    }

    void setRow (int y) noexcept
    {
        dy = y - gy1;
        dy *= dy;
    }

    /** Narrows [x0, x1) to the row's visible chord (widened by a pixel); false when empty. */
    bool chord (int& x0, int& x1) const noexcept
    {
        if (lastVisible < 0 || dy >= visibleLimit)
            return false;

        if (std::isfinite (visibleLimit))
        {
            const auto halfChord = std::sqrt (visibleLimit - dy);
            x0 = juce::jmax (x0, static_cast<int> (juce::jmax (-1.0e9, std::floor (gx1 - halfChord))) - 1);
            x1 = juce::jmin (x1, static_cast<int> (juce::jmin (1.0e9, std::ceil (gx1 + halfChord))) + 2);
        }

        return x0 < x1;
    }

    void make (int x, int count, juce::PixelARGB* out) const noexcept
    {
        if (lastVisible < 0)
        {
            std::fill_n (out, count, TRANSPARENT_PIXEL);
            return;
        }

        const auto distanceAt = [this] (int px)
        {
            // The same arithmetic as the renderer's, so that the limits apply exactly.
            auto d = px - gx1;
            d *= d;
            return d + dy;
        };

        int k = juce::jmin (lastVisible, index (distanceAt (x)));

        for (int i = 0; i < count; ++i)
        {
            const auto d = distanceAt (x + i);

            while (k > 0 && d < limits[k - 1])
                --k;

            while (k < lastVisible && d >= limits[k])
                ++k;

            out[i] = d < limits[k] ? table[k] : TRANSPARENT_PIXEL;
        }
    }

    /** Blends the row's pixels x0 … x1 − 1 over line, a run of equal pixels at a time: the
        entries of a glow change slowly and many neighbours share a pixel. Each side of the
        centre is walked outwards, where the distance only grows, one group of equal entries
        after another: a group's run ends where the distance reaches the limit of its last entry
        (an estimate by square root, settled by the exact distances). The estimates do not wait
        on each other, and short runs are gathered in scratch (one pixel per column from x0) and
        blended together. */
    void fillRuns (juce::PixelARGB* line, int x0, int x1, juce::PixelARGB* scratch) const noexcept
    {
        if (lastVisible < 0 || x0 >= x1)
            return;

        if (shortRuns)
        {
            blendPixels (line, x0, x1);
            return;
        }

        const auto distanceAt = [this] (int px)
        {
            auto d = px - gx1;
            d *= d;
            return d + dy;
        };

        const int centre = juce::jlimit (x0, x1, static_cast<int> (std::ceil (gx1)));
        RunBlender out { line, scratch, x0 };

        // Right of the centre the distance grows with x.
        if (centre < x1)
        {
            int x = centre;

            for (int k = entryAt (distanceAt (x)); k <= lastVisible;)
            {
                const int last = runEnd[static_cast<size_t> (k)];
                const auto ceiling = limits[last];
                int end = x1; // one past the run's last pixel

                if (std::isfinite (ceiling))
                {
                    end = static_cast<int> (juce::jlimit (static_cast<double> (x), static_cast<double> (x1),
                                                          std::ceil (gx1 + std::sqrt (ceiling - dy))));

                    while (end < x1 && distanceAt (end) < ceiling)
                        ++end;

                    while (end > x && distanceAt (end - 1) >= ceiling)
                        --end;
                }

                out.run (x, end, table[k]);

                if (end >= x1)
                    break;

                x = end;
                k = last + 1;
            }
        }

        // Left of it the distance grows as x falls.
        if (x0 < centre)
        {
            int x = centre; // one past the run's last pixel

            for (int k = entryAt (distanceAt (centre - 1)); k <= lastVisible;)
            {
                const int last = runEnd[static_cast<size_t> (k)];
                const auto ceiling = limits[last];
                int start = x0;

                if (std::isfinite (ceiling))
                {
                    start = static_cast<int> (juce::jlimit (static_cast<double> (x0), static_cast<double> (x),
                                                            std::floor (gx1 - std::sqrt (ceiling - dy)) + 1.0));

                    while (start > x0 && distanceAt (start - 1) < ceiling)
                        --start;

                    while (start < x && distanceAt (start) >= ceiling)
                        ++start;
                }

                out.run (start, x, table[k]);

                if (start <= x0)
                    break;

                x = start;
                k = last + 1;
            }
        }

        out.flush();
    }

    void blendRuns (juce::PixelARGB* line, int x0, int x1, juce::PixelARGB* scratch) const noexcept
    {
        fillRuns (line, x0, x1, scratch);
    }

    /** Blends the row's pixels x0 … x1 − 1 one by one, each taking the entry of the renderer's
        own formula (a square root per pixel, four pixels at a time): where the runs of equal
        pixels are only a few pixels long, finding them costs more than this. Entries past the
        visible ones are transparent, and blending them changes nothing. */
    void blendPixels (juce::PixelARGB* line, int x0, int x1) const noexcept
    {
        int x = x0;

#if TESSARY_CANVAS_AVX2
        if (hasAvx2())
            x = blendRadialPixelsAvx2 (line, x, x1, table, gx1, dy, index.maxDist, index.invScale, index.numEntries);
#endif

#if TESSARY_CANVAS_SSE2
        const auto centreX = _mm_set1_pd (gx1);
        const auto rowTerm = _mm_set1_pd (dy);
        const auto maxDist = _mm_set1_pd (index.maxDist);
        const auto invScale = _mm_set1_pd (index.invScale);
        const auto roundingBias = _mm_set1_pd (6755399441055744.0); // as juce::roundToInt rounds
        const auto lastEntry = _mm_set1_epi32 (index.numEntries);

        // The low 32 bits of both doubles, side by side in the low half.
        const auto lowWords = [] (__m128d v)
        { return _mm_shuffle_epi32 (_mm_castpd_si128 (v), _MM_SHUFFLE (3, 1, 2, 0)); };
        const auto entriesOf = [&] (__m128d px)
        {
            auto d = _mm_sub_pd (px, centreX);
            d = _mm_add_pd (_mm_mul_pd (d, d), rowTerm);
            const auto rounded = _mm_add_pd (_mm_mul_pd (_mm_sqrt_pd (d), invScale), roundingBias);
            return std::pair (lowWords (rounded), lowWords (_mm_cmpge_pd (d, maxDist)));
        };

        alignas (16) int entries[4];

        for (; x + 4 <= x1; x += 4)
        {
            const auto fx = static_cast<double> (x);
            const auto [lowEntries, lowBeyond] = entriesOf (_mm_set_pd (fx + 1.0, fx));
            const auto [highEntries, highBeyond] = entriesOf (_mm_set_pd (fx + 3.0, fx + 2.0));
            auto k = _mm_unpacklo_epi64 (lowEntries, highEntries);

            // At or beyond the gradient's end, and (never, by the formula) past it: the last entry.
            const auto beyond =
                _mm_or_si128 (_mm_unpacklo_epi64 (lowBeyond, highBeyond), _mm_cmpgt_epi32 (k, lastEntry));
            k = _mm_or_si128 (_mm_and_si128 (beyond, lastEntry), _mm_andnot_si128 (beyond, k));
            _mm_store_si128 (reinterpret_cast<__m128i*> (entries), k);

            const auto source = _mm_set_epi32 (static_cast<int> (table[entries[3]].getNativeARGB()),
                                               static_cast<int> (table[entries[2]].getNativeARGB()),
                                               static_cast<int> (table[entries[1]].getNativeARGB()),
                                               static_cast<int> (table[entries[0]].getNativeARGB()));
            __m128i inverseLo, inverseHi;
            spreadInverse (source, inverseLo, inverseHi);
            auto* d = reinterpret_cast<__m128i*> (line + x);
            _mm_storeu_si128 (d, blendFour (_mm_loadu_si128 (d), source, inverseLo, inverseHi));
        }
#endif

        for (; x < x1; ++x)
        {
            auto d = x - gx1;
            d *= d;
            line[x].blend (table[juce::jmin (index.numEntries, index (d + dy))]);
        }
    }

    static bool hasLongRuns() noexcept
    {
        return true;
    }

    /** The entry of a squared distance, or lastVisible + 1 beyond the visible ones. */
    int entryAt (double d) const noexcept
    {
        const int k = juce::jmin (lastVisible + 1, index (d));

        // The formula and the limits agree; stepping keeps them so at the limits' own rounding.
        int e = juce::jlimit (0, lastVisible + 1, k);

        while (e > 0 && d < limits[e - 1])
            --e;

        while (e <= lastVisible && d >= limits[e])
            ++e;

        return e;
    }

    /** Runs shorter than this along a radius are drawn pixel by pixel. */
    static constexpr double SHORT_RUN = 12.0;

    const juce::PixelARGB* table = nullptr;
    BackgroundCanvasGradient::RadialIndex index;
    bool shortRuns = false;
    double gx1 = 0.0, gy1 = 0.0, dy = 0.0, visibleLimit = 0.0;
    const double* limits = nullptr;
    int lastVisible = -1;
    std::vector<int> runStart, runEnd; ///< per entry, the first and last entry of its equal pixels
};

//==============================================================================
BackgroundCanvas::BackgroundCanvas (juce::Image& frameImage, juce::Graphics& targetContext, int width, int height)
    : frame (frameImage)
    , target (targetContext)
    , bounds (0, 0, juce::jmax (0, width), juce::jmax (0, height))
{
    if (bounds.isEmpty())
        return;

    scale = target.getInternalContext().getPhysicalPixelScaleFactor();

    if (! (scale > 0.0f) || ! std::isfinite (scale))
        scale = 1.0f;

    frameBounds = (bounds.toFloat() * scale).getSmallestIntegerContainer();
    region = (target.getClipBounds().toFloat() * scale).getSmallestIntegerContainer().getIntersection (frameBounds);

    if (region.isEmpty())
        return;

    if (! frame.isValid() || frame.getWidth() != frameBounds.getWidth() || frame.getHeight() != frameBounds.getHeight()
        || frame.getFormat() != juce::Image::ARGB)
        frame = juce::Image (juce::Image::ARGB, frameBounds.getWidth(), frameBounds.getHeight(), false,
                             juce::SoftwareImageType());

    // As the renderer places a gradient: in device pixels, sampled half a pixel up and left.
    gradientTransform = juce::AffineTransform::scale (scale).translated (-0.5f, -0.5f);
    pixels.emplace (frame, juce::Image::BitmapData::readWrite);
    row.resize (static_cast<size_t> (region.getWidth()));
}

BackgroundCanvas::~BackgroundCanvas()
{
    if (! started)
        return;

    context.reset();

    if (drawOntoRenderer())
    {
        pixels.reset();
        return;
    }

    applyLastLayer();
    pixels.reset();

    const juce::Graphics::ScopedSaveState saved (target);
    target.setOpacity (1.0f);

    if (scale == 1.0f)
        target.drawImageAt (frame, 0, 0);
    else
        target.drawImageTransformed (frame, juce::AffineTransform::scale (1.0f / scale));
}

bool BackgroundCanvas::drawOntoRenderer()
{
    // The renderer draws an image at the origin by blending each of its pixels inside the clip
    // (juce::PixelARGB::blend, which leaves the source itself where it is opaque). On a software
    // renderer with a plain clip and no scaling the same blend is done here, row by row, straight
    // into its image; anything else is left to drawImageAt.
    auto* state = SoftwareRendererAccess::stateOf (target.getInternalContext());

    if (state == nullptr || scale != 1.0f || ! state->transform.isOnlyTranslated || state->clip == nullptr)
        return false;

    const auto* clipList = dynamic_cast<const SoftwareRendererAccess::RectangleListRegion*> (state->clip.get());
    const auto format = state->image.getFormat();

    if (clipList == nullptr || ! (format == juce::Image::ARGB || (format == juce::Image::RGB && opaque)))
        return false;

    const auto offset = state->transform.offset;
    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    const auto last = lastLayer;
    lastLayer.reset();
    const auto destBounds = juce::Rectangle<int> (dest.width, dest.height);

    for (const auto& clipRect : clipList->clip)
    {
        const auto area = (clipRect.getIntersection (destBounds) - offset).getIntersection (region);

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            const auto* source = linePixels (area.getX(), y);
            auto* out = dest.getPixelPointer (area.getX() + offset.x, y + offset.y);

            auto* outPixels = reinterpret_cast<juce::PixelARGB*> (out);

            if (last.has_value())
            {
                // The last layer on the way: over the frame's row, then onto the target's.
                if (format == juce::Image::RGB)
                {
                    blendColourOver (row.data(), source, area.getWidth(), *last, false);
                    copyOpaqueRow (out, row.data(), area.getWidth());
                }
                else
                {
                    blendColourOver (outPixels, source, area.getWidth(), *last, ! opaque);
                }
            }
            else if (format == juce::Image::RGB)
                copyOpaqueRow (out, source, area.getWidth());
            else if (opaque)
                std::memcpy (out, source, static_cast<size_t> (area.getWidth()) * sizeof (juce::PixelARGB));
            else
                blendRun (outPixels, source, area.getWidth());
        }
    }

    return true;
}

void BackgroundCanvas::fillLast (juce::Colour colour)
{
    if (! started || lastLayer.has_value())
    {
        fill (colour);
        return;
    }

    if (! region.isEmpty() && colour.getAlpha() != 0)
        lastLayer = colour.getPixelARGB();
}

void BackgroundCanvas::applyLastLayer()
{
    if (! lastLayer.has_value())
        return;

    const auto colour = *lastLayer;
    lastLayer.reset();

    for (int y = region.getY(); y < region.getBottom(); ++y)
        fillRun (linePixels (region.getX(), y), region.getWidth(), colour, false);
}

bool BackgroundCanvas::prepare (juce::Rectangle<int> firstArea)
{
    applyLastLayer();

    if (started)
        return false;

    started = true;

    // What lies beneath the first layer is transparent, as on a fresh target. A first layer over
    // the whole region may simply write its pixels.
    if (firstArea == region)
        return true;

    clear (region);
    return false;
}

juce::PixelARGB* BackgroundCanvas::linePixels (int x, int y) const noexcept
{
    return reinterpret_cast<juce::PixelARGB*> (pixels->getPixelPointer (x, y));
}

juce::Graphics& BackgroundCanvas::graphics()
{
    applyLastLayer();

    if (! context.has_value())
    {
        if (region.isEmpty())
        {
            // Nothing shows: a context that draws nowhere.
            nowhere = juce::Image (juce::Image::ARGB, 1, 1, true, juce::SoftwareImageType());
            context.emplace (nowhere);
            context->reduceClipRegion (juce::Rectangle<int>());
            return *context;
        }

        prepare ({});
        context.emplace (frame);
        context->reduceClipRegion (region);
        context->addTransform (juce::AffineTransform::scale (scale));
    }

    return *context;
}

juce::Rectangle<int> BackgroundCanvas::toFrame (juce::Rectangle<int> area) const
{
    return (area.toFloat() * scale).getSmallestIntegerContainer().getIntersection (region);
}

void BackgroundCanvas::fillRect (juce::Rectangle<int> area, juce::Colour colour)
{
    const auto r = toFrame (area);

    if (r.isEmpty())
        return;

    const bool replace = prepare (r);

    // Blending over opaque pixels leaves them opaque: a frame that starts opaque stays so.
    if (replace && colour.getAlpha() == 255)
        opaque = true;

    if (! replace && colour.getAlpha() == 0)
        return;

    const auto pixel = colour.getPixelARGB();

    for (int y = r.getY(); y < r.getBottom(); ++y)
        fillRun (linePixels (r.getX(), y), r.getWidth(), pixel, replace);
}

void BackgroundCanvas::fillRect (juce::Rectangle<int> area, const juce::ColourGradient& gradient)
{
    const auto r = toFrame (area);

    if (r.isEmpty() || gradient.getNumColours() < 2)
        return;

    fillGradient (r, gradient, prepare (r));
}

void BackgroundCanvas::fillShape (const BackgroundShapeCache& shapes, int shape, juce::Colour colour)
{
    if (region.isEmpty() || colour.getAlpha() == 0 || shape < 0 || shape >= shapes.size())
        return;

    prepare ({});
    const auto source = colour.getPixelARGB();
    const int left = region.getX(), right = region.getRight();

    // As the renderer's solid filler treats each kind of span.
    for (const auto* span = shapes.begin (shape); span != shapes.end (shape); ++span)
    {
        if (span->y < region.getY() || span->y >= region.getBottom())
            continue;

        const int x0 = juce::jmax (left, static_cast<int> (span->x));
        const int x1 = juce::jmin (right, span->x + span->width);

        if (x0 >= x1)
            continue;

        auto* line = linePixels (0, span->y);

        switch (span->kind)
        {
            case BackgroundShapeCache::pixel: line[x0].blend (source, span->level); break;
            case BackgroundShapeCache::fullPixel: line[x0].blend (source); break;
            case BackgroundShapeCache::line:
            {
                auto scaled = source;
                scaled.multiplyAlpha (span->level);
                fillRun (line + x0, x1 - x0, scaled, false);
                break;
            }
            case BackgroundShapeCache::fullLine:
            default: fillRun (line + x0, x1 - x0, source, false); break;
        }
    }
}

void BackgroundCanvas::drawImage (const juce::Image& image, float opacity)
{
    // As the renderer draws an image at the origin with an opacity: the opacity as a channel
    // value, a scaled blend below 253 and a plain one above.
    const int alpha = juce::Colours::black.withAlpha (opacity).getAlpha();

    if (region.isEmpty() || alpha == 0 || ! image.isValid())
        return;

    if (scale != 1.0f || image.getFormat() != juce::Image::ARGB)
    {
        auto& g = graphics();
        const juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (opacity);
        g.drawImageAt (image, 0, 0);
        return;
    }

    const auto r = region.getIntersection (image.getBounds());

    if (r.isEmpty())
        return;

    prepare ({});
    const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);

    // The renderer walks the image's area as an edge table: the first pixel of a row comes as a
    // full pixel, blended with alpha + 1, and the rest as a run at level 255, whose opacity is
    // (255 × (alpha + 1)) >> 8, blended plainly from 254 up.
    const int extraAlpha = alpha + 1;
    const int runAlpha = (255 * extraAlpha) >> 8;

    for (int y = r.getY(); y < r.getBottom(); ++y)
    {
        const auto* from = reinterpret_cast<const juce::PixelARGB*> (source.getPixelPointer (r.getX(), y));
        auto* dest = linePixels (r.getX(), y);
        dest->blend (*from, static_cast<juce::uint32> (extraAlpha));

        blendRunScaled (dest + 1, from + 1, r.getWidth() - 1, runAlpha < 0xfe ? runAlpha : 256);
    }
}

bool BackgroundCanvas::makeRows (const juce::ColourGradient& gradient, LinearRows& linear, RadialRows& radial)
{
    // As the renderer prepares a gradient: an untransformed one has its points moved into device
    // space; its table spans the points' distance there.
    auto g2 = gradient;
    auto transform = gradientTransform;

    if (! transform.isOnlyTranslation())
        return false;

    g2.point1.applyTransform (transform);
    g2.point2.applyTransform (transform);
    transform = {};

    const int numEntries = g2.createLookupTable (transform, lookupTable) - 1;

    if (g2.isRadial)
        radial.reset (g2, lookupTable.get(), numEntries, radialLimits);
    else
        linear.reset (g2, lookupTable.get(), numEntries);

    return true;
}

void BackgroundCanvas::fillPath (const juce::Path& path, juce::Colour colour, const juce::AffineTransform& transform)
{
    if (region.isEmpty() || path.isEmpty() || colour.getAlpha() == 0)
        return;

    // The renderer makes a shape's edge table as tall as its whole clip; one that spans only the
    // shape (and a pixel around it) holds the same levels, as the shape lies inside it either way.
    const auto trans = transform.followedBy (juce::AffineTransform::scale (scale));
    const auto area =
        path.getBoundsTransformed (trans).getSmallestIntegerContainer().expanded (1).getIntersection (region);

    if (area.isEmpty())
        return;

    prepare ({});
    const juce::EdgeTable edges (area, path, trans);
    PathColourFiller filler { *pixels, colour.getPixelARGB() };
    edges.iterate (filler);
}

void BackgroundCanvas::fillRect (juce::Rectangle<float> area, juce::Colour colour,
                                 const juce::AffineTransform& transform)
{
    // The renderer fills a rotated rectangle as a path through the whole transform; others it
    // snaps to the pixel grid, which its own context does here.
    const auto trans = transform.followedBy (juce::AffineTransform::scale (scale));

    if (trans.mat01 != 0.0f || trans.mat10 != 0.0f || trans.mat00 < 0.0f || trans.mat11 < 0.0f)
    {
        juce::Path rectangle;
        rectangle.addRectangle (area);
        fillPath (rectangle, colour, transform);
        return;
    }

    auto& g = graphics();
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (transform);
    g.setColour (colour);
    g.fillRect (area);
}

void BackgroundCanvas::strokePath (const juce::Path& path, const juce::PathStrokeType& stroke, juce::Colour colour)
{
    // As juce::Graphics::strokePath: the outline made at the device's scale, then filled.
    juce::Path outline;
    stroke.createStrokedPath (outline, path, {}, scale);
    fillPath (outline, colour);
}

void BackgroundCanvas::fillPath (const juce::Path& path, const juce::ColourGradient& gradient)
{
    if (region.isEmpty() || gradient.getNumColours() < 2)
        return;

    LinearRows linear;
    RadialRows radial;

    if (! makeRows (gradient, linear, radial))
    {
        auto& g = graphics();
        g.setGradientFill (gradient);
        g.fillPath (path);
        return;
    }

    const auto trans = juce::AffineTransform::scale (scale);

    if (! path.getBoundsTransformed (trans).getSmallestIntegerContainer().intersects (region))
        return;

    prepare ({});
    const juce::EdgeTable edges (region, path, trans);

    if (gradient.isRadial)
    {
        PathGradientFiller<RadialRows> filler { *pixels, radial, row };
        edges.iterate (filler);
    }
    else
    {
        PathGradientFiller<LinearRows> filler { *pixels, linear, row };
        edges.iterate (filler);
    }
}

void BackgroundCanvas::fillGradient (juce::Rectangle<int> r, const juce::ColourGradient& gradient, bool replace)
{
    LinearRows linear;
    RadialRows radial;

    if (! makeRows (gradient, linear, radial))
    {
        if (replace)
            clear (r);

        fillTransformed (r, gradient);
        return;
    }

    const int width = r.getWidth();

    if (! gradient.isRadial)
    {
        for (int y = r.getY(); y < r.getBottom(); ++y)
        {
            auto* dest = linePixels (r.getX(), y);
            linear.setRow (y);

            if (linear.isConstantRow())
            {
                fillRun (dest, width, linear.rowPixel(), replace);
                continue;
            }

            if (linear.hasLongRuns())
                linear.fillRuns (linePixels (0, y), r.getX(), r.getRight(), replace);
            else
                linear.fillPixels (linePixels (0, y), r.getX(), r.getRight(), replace, row.data());
        }

        return;
    }

    if (replace)
        clear (r);

    if (radial.lastVisible < 0)
        return;

    for (int y = r.getY(); y < r.getBottom(); ++y)
    {
        radial.setRow (y);
        int x0 = r.getX(), x1 = r.getRight();

        if (! radial.chord (x0, x1))
            continue;

        radial.fillRuns (linePixels (0, y), x0, x1, row.data());
    }
}

void BackgroundCanvas::fillTransformed (juce::Rectangle<int> r, const juce::ColourGradient& gradient)
{
    // A scaled device: the renderer's transformed arithmetic, pixel by pixel.
    auto g2 = gradient;
    const auto transform = gradientTransform;
    const int numEntries = g2.createLookupTable (transform, lookupTable) - 1;
    const auto* table = lookupTable.get();

    if (! gradient.isRadial)
    {
        const BackgroundCanvasGradient::LinearPosition position (g2, transform, numEntries);

        for (int y = r.getY(); y < r.getBottom(); ++y)
        {
            const int start = position.vertical ? 0 : position.rowStart (y);

            for (int i = 0, x = r.getX(); i < r.getWidth(); ++i, ++x)
                row[static_cast<size_t> (i)] = position.vertical
                                                   ? table[position.indexAt (y * position.scale - position.start)]
                                                   : table[position.indexAt (x * position.scale - start)];

            blendRun (linePixels (r.getX(), y), row.data(), r.getWidth());
        }

        return;
    }

    const auto diff = g2.point1 - g2.point2;
    const double maxDist = diff.x * diff.x + diff.y * diff.y;
    const double invScale = numEntries / std::sqrt (maxDist);
    const double gx1 = g2.point1.x, gy1 = g2.point1.y;
    const auto inverse = transform.inverted();
    const double tM10 = inverse.mat10, tM00 = inverse.mat00;

    for (int y = r.getY(); y < r.getBottom(); ++y)
    {
        const auto floatY = static_cast<float> (y);
        const double lineYM01 = inverse.mat01 * floatY + inverse.mat02 - gx1;
        const double lineYM11 = inverse.mat11 * floatY + inverse.mat12 - gy1;

        for (int i = 0, x = r.getX(); i < r.getWidth(); ++i, ++x)
        {
            double px = x;
            const auto py = tM10 * px + lineYM11;
            px = tM00 * px + lineYM01;
            px *= px;
            px += py * py;

            row[static_cast<size_t> (i)] =
                px >= maxDist ? table[numEntries]
                              : table[juce::jmin (numEntries, juce::roundToInt (std::sqrt (px) * invScale))];
        }

        blendRun (linePixels (r.getX(), y), row.data(), r.getWidth());
    }
}

void BackgroundCanvas::clear (juce::Rectangle<int> r)
{
    for (int y = r.getY(); y < r.getBottom(); ++y)
        std::fill_n (linePixels (r.getX(), y), r.getWidth(), TRANSPARENT_PIXEL);
}

#undef TESSARY_CANVAS_AVX2
#undef TESSARY_CANVAS_SSE2
