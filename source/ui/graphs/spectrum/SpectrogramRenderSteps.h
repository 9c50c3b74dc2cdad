#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/** The numbers of the spectrogram's drawing, free of any Graphics: the bendable frequency axis,
    the grid and label lists, which history rows become slices, how a row is sampled into columns
    and how opaque a row is drawn. */
namespace SpectrogramRenderSteps
{
/** Rows of age per depth unit. */
inline constexpr float ROWS_PER_DEPTH_UNIT = 179.0f;

/** Grid frequencies in Hz (there is no 2 kHz line). */
inline constexpr std::array<float, 9> GRID_FREQUENCIES_HZ { 20.0f,   50.0f,   100.0f,   200.0f,  500.0f,
                                                            1000.0f, 5000.0f, 10000.0f, 20000.0f };

/** Where 1 kHz lies on the unbent axis, (log10 1000 - log10 20) / 3. */
inline constexpr float KNEE_POSITION = 0.56632334f;

/** The x position (0 … 1) of frequency `f` on the axis bent by `gridWarp` (-1 … 1): a monotone
    cubic through 20 Hz at 0, 1 kHz at 0.35 - 0.34 gridWarp (held within 0.05 … 0.95) and 20 kHz
    at 1. Anything that is not a positive normal number gives 0. */
float frequencyWarp (float f, float gridWarp) noexcept;

/** The x position of 1 kHz for a grid warp. */
float kneeFor (float gridWarp) noexcept;

/** The label of a grid frequency: "20" … "500", then kilohertz with "k" ("1k", "20k"). */
juce::String frequencyLabel (float f);

/** Levels of the grid lines: 0, -20, -40 … while at least `floorDb` (none when the floor is
    above 0). */
std::vector<float> gridLevels (float floorDb);

/** Levels of the amplitude labels: the ceiling, then every 20 dB down while at least the
    reference, then the reference itself when the last one is above it. */
std::vector<float> amplitudeLabelLevels (float referenceDb, float ceilingDb);

/** One history row chosen for drawing. */
struct SlicePlan
{
    /** Index into the shown rows, 0 = oldest. */
    int frameIndex = 0;
    /** Rows behind the newest / 179, at least 0. */
    float ageUnits = 0.0f;
};

/** Chooses min(n, maxSlices) rows spread evenly over n shown rows, oldest first (the newest is
    always among them). */
void planSlices (int shownRows, int maxSlices, std::vector<SlicePlan>& plan);

/** Number of columns a row of `pointCount` points gets on a front edge `edgeLength` pixels long. */
int columnCount (float edgeLength, int pointCount) noexcept;

/** The first point of each column and its x position on the bent axis; point i stands for
    20 x 1000^(i / pointCount) Hz, the frequency it was analysed at. */
void sampleColumns (int pointCount, float edgeLength, float gridWarp, std::vector<int>& firstPoints,
                    std::vector<float>& positions);

/** The opacity factor of a row by its age in depth units: from 1 for the newest to 0.85 at 0.08
    units (about 14 rows), then towards `fadeOpacity` at 1 unit and beyond. */
float ageFade (float ageUnits, float fadeOpacity) noexcept;

/** The opacity of a row whose loudest drawn point is `peakDb`, within 0.1 … 0.96. */
float rowAlpha (float peakDb, float floorDb, float ceilingDb, float ageUnits, float fadeOpacity,
                float intensityAlpha) noexcept;
} // namespace SpectrogramRenderSteps
