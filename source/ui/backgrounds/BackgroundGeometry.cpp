/*
 * Computes index ranges, positions and colour indices for the background patterns from a size in
 * pixels. Ranges are inclusive and several begin below zero, so that shapes cut by the left or top
 * edge are still covered. The index functions therefore have to cope with negative input, where
 * the C++ remainder keeps the sign. Nothing is stored between calls: grainColumns feeds
 * grainBands, whose result is the numBands that grainBandBins expects.
 */
#include "ui/backgrounds/BackgroundGeometry.h"

#include <cmath>

namespace BackgroundGeometry
{
namespace
{
constexpr float STRIPE_PITCH = 40.0f;
constexpr int DOT_PITCH = 24;
constexpr int SCAN_PITCH = 6;
constexpr float GRAIN_COLUMN_SCALE = 0.03125f;
constexpr int FFT_BINS = 512;
constexpr float BIN_WIDTH_HZ = 43.066406f;      // 44100 / 1024, whatever the actual rate
constexpr float LOWEST_BAND_LOG10 = 2.0791812f; // log10 (120)
constexpr float BAND_DECADES = 2.0f;            // 120 Hz to 12 kHz
} // namespace

Range hexagonRows (int height) noexcept
{
    // One row beyond each end covers partly visible hexagons: a height of 600 gives 16 whole
    // pitches, so rows -1 to 17.
    return { -1, static_cast<int> (static_cast<float> (height) / HEX_ROW_PITCH) + 1 };
}

Range hexagonColumns (int width) noexcept
{
    return { -1, static_cast<int> (static_cast<float> (width) / HEX_COLUMN_PITCH) + 1 };
}

juce::Point<float> hexagonCentre (int column, int row) noexcept
{
    const auto shift = static_cast<float> (row % 2) * HEX_ROW_SHIFT;
    return { HEX_COLUMN_PITCH * static_cast<float> (column) + shift, HEX_ROW_PITCH * static_cast<float> (row) };
}

juce::Path hexagonOutline (juce::Point<float> c)
{
    juce::Path p;
    p.startNewSubPath (c.x + 19.485571f, c.y - 11.25f);
    p.lineTo (c.x + 19.485571f, c.y + 11.25f);
    p.lineTo (c.x, c.y + 22.5f);
    p.lineTo (c.x - 19.485575f, c.y + 11.249996f);
    p.lineTo (c.x - 19.485569f, c.y - 11.250004f);
    p.lineTo (c.x, c.y - 22.5f);
    p.closeSubPath();
    return p;
}

int hexagonColourIndex (int column, int row) noexcept
{
    // The inner remainder can be negative, so 4 is added before the second one: column -1, row -1
    // gives -2, then 2.
    return ((column + row) % 4 + 4) % 4;
}

StripeSpan stripeSpan (int width, int height) noexcept
{
    StripeSpan span;
    const auto w = static_cast<float> (width), h = static_cast<float> (height);
    span.diagonal = std::sqrt (w * w + h * h);
    span.n = static_cast<int> (span.diagonal / STRIPE_PITCH);
    // Integer division truncates towards zero. For 300 by 400 the diagonal is 500 and n is 12, so
    // the main stripes run from -8 to 7 and the cross lines from -4 to 3.
    span.mainStripes = { (-4 - span.n) / 2, (span.n + 4) / 2 - 1 };
    span.crossLines = { (-4 - span.n) / 4, (span.n + 4) / 4 - 1 };
    return span;
}

int stripeColourIndex (int k) noexcept
{
    // 100 is a multiple of 5 and leaves the result unchanged; the added 5 covers k below -100. For
    // k = -8, 92 gives 2.
    return ((k + 100) % 5 + 5) % 5;
}

DotGrid dotGrid (int width, int height) noexcept
{
    return { { 0, width / DOT_PITCH }, { 0, height / DOT_PITCH } };
}

Range scanLines (int height) noexcept
{
    return { -1, height / SCAN_PITCH + 1 };
}

int highlightedScanLine (float t) noexcept
{
    return static_cast<int> (2.0f * t) % 8;
}

bool isHighlightedScanLine (int k, int highlighted) noexcept
{
    return k % 8 == highlighted;
}

int grainColumns (int width) noexcept
{
    return static_cast<int> (static_cast<float> (width) * GRAIN_COLUMN_SCALE);
}

int grainBands (int columns) noexcept
{
    return juce::jmin (columns, GRAIN_MAX_BANDS - 1) + 1;
}

int grainRows (int height) noexcept
{
    return static_cast<int> (static_cast<float> (height) * 0.5f / static_cast<float> (GRAIN_TILE_PITCH));
}

Range grainBandBins (int band, int numBands) noexcept
{
    const auto n = static_cast<float> (numBands);
    // Band edges are evenly spaced in log10, so each band spans the same frequency ratio.
    const auto low = std::pow (10.0f, BAND_DECADES * static_cast<float> (band) / n + LOWEST_BAND_LOG10);
    const auto high = std::pow (10.0f, BAND_DECADES * static_cast<float> (band + 1) / n + LOWEST_BAND_LOG10);
    const auto lo = juce::jlimit (0, FFT_BINS - 1, static_cast<int> (low / BIN_WIDTH_HZ));
    auto hi = juce::jlimit (lo, FFT_BINS - 1, static_cast<int> (high / BIN_WIDTH_HZ));

    // Narrow low bands can fall inside one bin and are widened to two: band 0 of 64 runs from 120
    // to about 129 Hz, both in bin 2, and becomes 2 to 3. At the last bin the cap keeps hi at 511.
    if (hi == lo)
        hi = juce::jmin (lo, FFT_BINS - 2) + 1;

    return { lo, hi };
}
} // namespace BackgroundGeometry
