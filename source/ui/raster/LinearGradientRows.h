#pragma once

#include "platform/CpuFeatures.h"
#include "ui/raster/GradientEqualRuns.h"
#include "ui/raster/LinearGradientPosition.h"
#include "ui/raster/PixelBlend.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

/** A linear gradient's pixels, row by row, for the background canvas, by the renderer's
    arithmetic. */
struct LinearGradientRows
{
    void reset (const juce::ColourGradient& placed, const juce::PixelARGB* lookup, int numEntries)
    {
        position.emplace (placed.point1, placed.point2, juce::AffineTransform(), numEntries);
        table = lookup;

        const auto count = static_cast<size_t> (numEntries) + 1;
        runStart.resize (count);
        runEnd.resize (count);
        GradientEqualRuns::find (table, numEntries, runStart, runEnd);

        int runs = 0;

        for (int k = 0; k <= numEntries; ++k)
            runs += runStart[static_cast<size_t> (k)] == k ? 1 : 0;

        const auto entriesPerPixel =
            std::abs (static_cast<double> (position->scale)) / (1 << LinearGradientPosition::SCALE_BITS);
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

#if TESSARY_SSE2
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
            auto k = _mm_srai_epi32 (positions, LinearGradientPosition::SCALE_BITS);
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
            PixelBlend::blendRun (line + x0, out, x1 - x0);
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
        const auto step =
            static_cast<double> (position->scale) / static_cast<double> (1 << LinearGradientPosition::SCALE_BITS);

        for (int x = x0; x < x1;)
        {
            const int k = entryAt (x);
            int end = x1;

            if (step != 0.0)
            {
                // The entry moves by step per pixel: the run of equal pixels ends about where the
                // entry leaves [first, last].
                const int first = runStart[static_cast<size_t> (k)], last = runEnd[static_cast<size_t> (k)];
                const auto position0 = static_cast<double> (x * position->scale - start)
                                       / static_cast<double> (1 << LinearGradientPosition::SCALE_BITS);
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

            PixelBlend::fillRun (line + x, end - x, table[k], replace);
            x = end;
        }
    }

    std::optional<LinearGradientPosition> position;
    const juce::PixelARGB* table = nullptr;
    juce::PixelARGB pixel;
    int start = 0;
    std::vector<int> runStart, runEnd; ///< per entry, the first and last entry of its equal pixels
    double pixelsPerRun = 0.0;
};
