#pragma once

#include "ui/raster/GradientEqualRuns.h"
#include "ui/raster/PixelBlend.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

/** A radial gradient's pixels, row by row, for the background canvas: the renderer's squared
    distances, compared with the exact limits of each table entry instead of taking a square root
    per pixel. Pixels beyond the last visible entry come out transparent. */
struct RadialGradientRows
{
    /** The radial gradient's entry for a squared distance, as the software renderer computes it. */
    struct Index
    {
        double maxDist = 0.0, invScale = 0.0;
        int numEntries = 0;

        int operator() (double squaredDistance) const noexcept
        {
            return squaredDistance >= maxDist ? numEntries : juce::roundToInt (std::sqrt (squaredDistance) * invScale);
        }
    };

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
                PixelBlend::fillRun (line + start, end - start, colour, false);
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
                PixelBlend::blendRun (line + pendingStart, scratch + (pendingStart - origin),
                                      pendingEnd - pendingStart);

            pendingStart = pendingEnd = 0;
        }
    };

    /** For each entry k, the least squared distance whose entry is beyond k: a pixel takes entry k
        exactly when its squared distance lies below limit[k] and not below limit[k − 1]. The entry
        only grows with the distance, so the limits are found from an estimate by stepping to the
        exact boundary of the renderer's own formula. */
    static void findRadialLimits (const Index& index, int lastEntry, std::vector<double>& limits)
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

#if TESSARY_AVX2
    /** The radial gradient's pixels x … x1 − 1 (eight at a time, as many as fit) blended over the row,
        each taking table[k] with k from the renderer's formula: ⌊√d · invScale⌉ for a squared
        distance d = (x − gx1)² + dy below maxDist, and the last entry at or beyond it. The same
        double arithmetic as the scalar formula, so the same entries. Returns the first pixel not
        drawn. */
    __attribute__ ((target ("avx2"))) static int blendRadialPixelsAvx2 (juce::PixelARGB* line, int x, int x1,
                                                                        const void* table, double gx1, double dy,
                                                                        double maxDist, double invScale,
                                                                        int numEntries) noexcept
    {
        const auto centreX = _mm256_set1_pd (gx1);
        const auto rowTerm = _mm256_set1_pd (dy);
        const auto limit = _mm256_set1_pd (maxDist);
        const auto scale = _mm256_set1_pd (invScale);
        const auto roundingBias = _mm256_set1_pd (6755399441055744.0); // as juce::roundToInt rounds
        const auto lastEntry = _mm256_set1_epi32 (numEntries);
        const auto lowWords = _mm256_setr_epi32 (0, 2, 4, 6, 1, 3, 5, 7);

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
            auto* d = reinterpret_cast<__m256i*> (line + x);
            _mm256_storeu_si256 (d, PixelBlend::blendEight (_mm256_loadu_si256 (d), source));
        }

        return x;
    }
#endif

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
        GradientEqualRuns::find (table, lastVisible, runStart, runEnd);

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
            std::fill_n (out, count, juce::PixelARGB (0, 0, 0, 0));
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

            out[i] = d < limits[k] ? table[k] : juce::PixelARGB (0, 0, 0, 0);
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

#if TESSARY_AVX2
        if (PixelBlend::isWidePathEnabled())
            x = blendRadialPixelsAvx2 (line, x, x1, table, gx1, dy, index.maxDist, index.invScale, index.numEntries);
#endif

#if TESSARY_SSE2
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
            auto* d = reinterpret_cast<__m128i*> (line + x);
            _mm_storeu_si128 (d, PixelBlend::blendFour (_mm_loadu_si128 (d), source));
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
    Index index;
    bool shortRuns = false;
    double gx1 = 0.0, gy1 = 0.0, dy = 0.0, visibleLimit = 0.0;
    const double* limits = nullptr;
    int lastVisible = -1;
    std::vector<int> runStart, runEnd; ///< per entry, the first and last entry of its equal pixels
};
