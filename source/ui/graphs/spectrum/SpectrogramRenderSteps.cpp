/*
 * Works out the numbers behind the spectrogram as plain functions of their arguments, with no
 * state kept between calls. sampleColumns takes its column count from columnCount and places each
 * column with frequencyWarp, whose bend comes from kneeFor. planSlices gives each chosen row an
 * age, and rowAlpha turns such an age, through ageFade, and the row's peak into an opacity.
 */
#include "ui/graphs/spectrum/SpectrogramRenderSteps.h"

#include <cmath>

namespace SpectrogramRenderSteps
{
namespace
{
constexpr float LOG10_LOWEST_FREQUENCY = 1.30103f; // log10 20
constexpr float DECADES = 3.0f;
constexpr float UPPER_SPAN = 1.0f - KNEE_POSITION;
constexpr float GRID_STEP_DB = 20.0f;
} // namespace

float kneeFor (float gridWarp) noexcept
{
    // A warp of 1 would give 0.01 and is held at 0.05; keeping the knee off 0 and 1 leaves both
    // segments a positive slope.
    return juce::jlimit (0.05f, 0.95f, 0.35f - 0.34f * gridWarp);
}

float frequencyWarp (float f, float gridWarp) noexcept
{
    if (! std::isnormal (f) || f <= 0.0f)
        return 0.0f;

    const float u = (std::log10 (f) - LOG10_LOWEST_FREQUENCY) / DECADES;
    const float k = kneeFor (gridWarp);
    const float s0 = k / KNEE_POSITION;
    const float s1 = (1.0f - k) / UPPER_SPAN;
    // Slope shared by both cubics at the knee, the harmonic mean of the two segments' slopes, so
    // the curve passes 1 kHz without a kink. Unwarped, 0.618 and 1.499 give about 0.875.
    const float m = (s0 > 0.0f && s1 > 0.0f) ? 2.0f * s0 * s1 / (s0 + s1) : 1.0f;

    float x;
    if (u <= KNEE_POSITION)
    {
        const float t = u / KNEE_POSITION;
        const float t2 = t * t;
        const float t3 = t2 * t;
        x = (t3 - 2.0f * t2 + t) * KNEE_POSITION * s0 + (3.0f * t2 - 2.0f * t3) * k + (t3 - t2) * KNEE_POSITION * m;
    }
    else
    {
        const float t = (u - KNEE_POSITION) / UPPER_SPAN;
        const float t2 = t * t;
        const float t3 = t2 * t;
        x = (2.0f * t3 - 3.0f * t2 + 1.0f) * k + (t3 - 2.0f * t2 + t) * UPPER_SPAN * m + (3.0f * t2 - 2.0f * t3)
            + (t3 - t2) * UPPER_SPAN * s1;
    }

    if (! std::isfinite (x))
        return 0.0f;

    return juce::jlimit (0.0f, 1.0f, x);
}

juce::String frequencyLabel (float f)
{
    if (f >= 1000.0f)
        return juce::String (juce::roundToInt (f / 1000.0f)) + "k";

    return juce::String (juce::roundToInt (f));
}

std::vector<float> gridLevels (float floorDb)
{
    std::vector<float> levels;
    for (float level = 0.0f; level >= floorDb; level -= GRID_STEP_DB)
        levels.push_back (level);

    return levels;
}

std::vector<float> amplitudeLabelLevels (float referenceDb, float ceilingDb)
{
    std::vector<float> levels;
    float level = ceilingDb;
    for (; level >= referenceDb; level -= GRID_STEP_DB)
        levels.push_back (level);

    // From a ceiling of -10 and a reference of -100 the loop stops after -90, so -100 is added
    // here; a ceiling below the reference leaves just the reference.
    if (levels.empty() || levels.back() > referenceDb)
        levels.push_back (referenceDb);

    return levels;
}

void planSlices (int shownRows, int maxSlices, std::vector<SlicePlan>& plan)
{
    plan.clear();
    const int n = shownRows;
    const int count = std::min (n, maxSlices);
    if (count <= 0)
        return;

    for (int s = 0; s < count; ++s)
    {
        const float position = count == 1 ? (float) (n - 1) : (float) s * (float) (n - 1) / (float) (count - 1);

        SlicePlan slice;
        // Of 4 rows in 3 slices the middle one lies at 1.5: it shows row 2 but keeps the age of
        // 1.5, so depths stay evenly spaced.
        slice.frameIndex = juce::jlimit (0, n - 1, juce::roundToInt (position));
        slice.ageUnits = n > 1 ? std::max (((float) (n - 1) - position) / ROWS_PER_DEPTH_UNIT, 0.0f) : 0.0f;
        plan.push_back (slice);
    }
}

int columnCount (float edgeLength, int pointCount) noexcept
{
    if (! std::isfinite (edgeLength))
        return pointCount;

    const int rounded = juce::roundToInt (edgeLength);
    return rounded > 0 ? std::min (rounded + 1, pointCount) : 2;
}

void sampleColumns (int pointCount, float edgeLength, float gridWarp, std::vector<int>& firstPoints,
                    std::vector<float>& positions)
{
    firstPoints.clear();
    positions.clear();
    if (pointCount < 2)
        return;

    const int columns = columnCount (edgeLength, pointCount);
    // Whole steps can give more columns than asked for: 1024 points and 301 columns make a step of
    // 3 and 342 columns.
    const int step = std::max (1, pointCount / columns);

    for (int i = 0; i < pointCount; i += step)
    {
        const double f = 20.0 * std::pow (1000.0, (double) i / (double) pointCount);
        firstPoints.push_back (i);
        positions.push_back (frequencyWarp ((float) juce::jlimit (20.0, 20000.0, f), gridWarp));
    }
}

float ageFade (float ageUnits, float fadeOpacity) noexcept
{
    const float a = juce::jlimit (0.0f, 1.0f, ageUnits);
    if (a <= 0.08f)
        return 1.0f - 0.15f * a / 0.08f;

    // 0.92 is what remains of the unit after 0.08, so the line ends on fadeOpacity at 1.
    return 0.85f + (a - 0.08f) * (fadeOpacity - 0.85f) / 0.92f;
}

float rowAlpha (float peakDb, float floorDb, float ceilingDb, float ageUnits, float fadeOpacity,
                float intensityAlpha) noexcept
{
    // Equal floor and ceiling divide by zero; the non-finite result counts as 0.
    float peakNorm = (peakDb - floorDb) / (ceilingDb - floorDb);
    peakNorm = std::isfinite (peakNorm) ? juce::jlimit (0.0f, 1.0f, peakNorm) : 0.0f;

    const float alpha = (peakNorm * intensityAlpha + 0.16f) * ageFade (ageUnits, fadeOpacity);
    return juce::jlimit (0.1f, 0.96f, alpha);
}
} // namespace SpectrogramRenderSteps
