/*
 * Thins incoming stereo samples to every second one and keeps the stored ones in a fixed ring,
 * overwriting the oldest. Single and block pushes share take(), so the cadence carries on across
 * both.
 */
#include "ui/graphs/stereo/VectorscopePointRing.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace
{
constexpr float ROTATION_COS = 0.70710677f;
constexpr float ROTATION_SIN = 0.70710677f;
// Together with the turn this brings (1, 1) to the corner: 1.4142 * 0.7071 is about 1.
constexpr float DIAMOND_SCALE = 0.7071f;
constexpr float MIN_DRAWN_POINT_MAGNITUDE = 1.0e-5f;
} // namespace

bool VectorscopePointRing::setEnabled (bool shouldBeEnabled) noexcept
{
    if (shouldBeEnabled == enabled)
        return false;

    enabled = shouldBeEnabled;
    points.fill ({});
    writeIndex = 0;
    decimationCounter = 0;
    return true;
}

void VectorscopePointRing::pushSample (float left, float right) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    if (enabled)
        take (left, right);
}

void VectorscopePointRing::pushSamples (const float* left, const float* right, int count) noexcept
{
    if (! enabled || count <= 0)
        return;

    juce::ScopedNoDenormals noDenormals;

    for (int i = 0; i < count; ++i)
        take (left[i], right[i]);
}

void VectorscopePointRing::take (float left, float right) noexcept
{
    // The counter starts at 0, so the first sample after a switch is dropped and the second is
    // stored.
    if (decimationCounter == 0)
    {
        decimationCounter = 1;
        return;
    }

    decimationCounter = 0;

    // Has to come before the limiting: comparisons with NaN are false, so jlimit would pass it
    // through. Infinities need no such test and end at -1 or 1.
    if (std::isnan (left) || std::isnan (right))
        left = right = 0.0f;

    points[(size_t) writeIndex] = { juce::jlimit (-1.0f, 1.0f, left), juce::jlimit (-1.0f, 1.0f, right) };
    writeIndex = (writeIndex + 1) % SIZE;
}

bool VectorscopePointRing::isDrawn (Point p) noexcept
{
    return std::abs (p.x) + std::abs (p.y) >= MIN_DRAWN_POINT_MAGNITUDE;
}

juce::Point<float> VectorscopePointRing::mapToDiamond (Point p, float centreX, float centreY, float radius) noexcept
{
    const auto x = p.x * ROTATION_COS - p.y * ROTATION_SIN;
    const auto y = p.x * ROTATION_SIN + p.y * ROTATION_COS;
    return { centreX + x * radius * DIAMOND_SCALE, centreY + y * radius * DIAMOND_SCALE };
}
