#pragma once

#include <juce_graphics/juce_graphics.h>

/** The counts and grids the procedural backgrounds are drawn on, as functions of the size: the
    paints call them, and the tests check them without painting. */
namespace BackgroundGeometry
{
/** An inclusive range of integers. */
struct Range
{
    int first = 0;
    int last = -1;

    int size() const noexcept { return last >= first ? last - first + 1 : 0; }
};

//==============================================================================
// Hexagons: pointy-topped, circumradius 22.5 on a tiling of radius 25.
constexpr float HEX_COLUMN_PITCH = 43.30127f;
constexpr float HEX_ROW_PITCH = 37.5f;
constexpr float HEX_ROW_SHIFT = 21.650635f;

/** Rows -1 … trunc (h / 37.5) + 1. */
Range hexagonRows (int height) noexcept;

/** Columns -1 … trunc (w / 43.30127) + 1. */
Range hexagonColumns (int width) noexcept;

/** The centre of the hexagon in column c, row r (odd rows shift by half a pitch; row -1 left). */
juce::Point<float> hexagonCentre (int column, int row) noexcept;

/** The hexagon's outline about its centre. */
juce::Path hexagonOutline (juce::Point<float> centre);

/** Index 0 … 3 of the hexagon's colour: the non-negative remainder of (c + r) / 4. */
int hexagonColourIndex (int column, int row) noexcept;

//==============================================================================
// Diagonal stripes: a 40-pixel pitch, cross lines 80 apart.

/** The stripes' span: the diagonal D = sqrt (w² + h²) and n = trunc (D / 40). */
struct StripeSpan
{
    float diagonal = 0.0f;
    int n = 0;
    Range mainStripes; ///< k from (-4 - n) / 2 up to, not including, (n + 4) / 2 (truncating)
    Range crossLines;  ///< k from (-4 - n) / 4 up to, not including, (n + 4) / 4
};

StripeSpan stripeSpan (int width, int height) noexcept;

/** Entry (k + 100) mod 5 of the stripe colour list. */
int stripeColourIndex (int k) noexcept;

//==============================================================================
/** The dot matrix: columns 0 … trunc (w / 24), rows 0 … trunc (h / 24), dots at 24 i + 12. */
struct DotGrid
{
    Range columns;
    Range rows;
};

DotGrid dotGrid (int width, int height) noexcept;

//==============================================================================
/** Scan lines: pitch 6, lines k = -1 … trunc (h / 6) + 1 are considered. */
Range scanLines (int height) noexcept;

/** The highlighted line index trunc (2 t) mod 8 for t = 2π·phase. */
int highlightedScanLine (float t) noexcept;

/** True when line k is the highlighted one (its remainder by 8 takes k's sign, so a negative
    line never is). */
bool isHighlightedScanLine (int k, int highlighted) noexcept;

//==============================================================================
// The "Grain B" spectrum: one column per 32 pixels, one band per column up to 64 bands.
constexpr int GRAIN_MAX_BANDS = 64;
constexpr int GRAIN_TILE_PITCH = 13;

/** C = trunc (w × 0.03125); C + 1 columns are drawn. */
int grainColumns (int width) noexcept;

/** N = min (C, 63) + 1. */
int grainBands (int columns) noexcept;

/** R = trunc ((h / 2) / 13); R + 1 tiles per half-stack. */
int grainRows (int height) noexcept;

/** The first and last FFT bin (of 512) of band j of n, 120 Hz to 12 kHz in a log split. */
Range grainBandBins (int band, int numBands) noexcept;
} // namespace BackgroundGeometry
