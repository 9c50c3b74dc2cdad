#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Where a gradient's look-up table repeats itself: the fast gradient rows draw a run of equal
    table entries as one colour. */
struct GradientEqualRuns
{
    /** For entries 0..last of a gradient's table: the first and last entry of each entry's run of equal
        pixels. The vectors must hold at least last + 1 values. */
    static void find (const juce::PixelARGB* table, int last, std::vector<int>& runStart, std::vector<int>& runEnd)
    {
        const auto same = [table] (int a, int b) { return table[a].getNativeARGB() == table[b].getNativeARGB(); };

        for (int k = 0; k <= last; ++k)
            runStart[static_cast<size_t> (k)] = k > 0 && same (k, k - 1) ? runStart[static_cast<size_t> (k - 1)] : k;

        for (int k = last; k >= 0; --k)
            runEnd[static_cast<size_t> (k)] = k < last && same (k, k + 1) ? runEnd[static_cast<size_t> (k + 1)] : k;
    }
};
