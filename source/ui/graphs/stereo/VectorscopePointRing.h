#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/**
    The vectorscope's points: the last 2048 stored samples (every second one pushed while
    enabled), each limited to the square [-1, 1] × [-1, 1], and the 45 degree turn that puts
    identical channels on the vertical axis and opposite channels on the horizontal one.
    Message thread only; no lock, no allocation.
*/
class VectorscopePointRing
{
public:
    /** Points the ring holds. */
    static constexpr int SIZE = 2048;

    /** A stored point: x is the left sample, y the right one. */
    struct Point
    {
        float x = 0.0f, y = 0.0f;
    };

    /** Switches the intake on or off; a change empties the ring. Returns true when it changed. */
    bool setEnabled (bool shouldBeEnabled) noexcept;
    bool isEnabled() const noexcept { return enabled; }

    /** One raw sample; ignored while disabled, and only every second one is stored. A sample that
        is not a number is stored as silence, so the cadence holds and nothing undrawable is kept. */
    void pushSample (float left, float right) noexcept;

    /** A block of raw samples: the same points as that many pushSample calls. */
    void pushSamples (const float* left, const float* right, int count) noexcept;

    const std::array<Point, SIZE>& getPoints() const noexcept { return points; }
    int getWriteIndex() const noexcept { return writeIndex; }

    /** True for a point that is drawn (silence is not). */
    static bool isDrawn (Point p) noexcept;

    /** The pixel of a point in a diamond of half-diagonal `radius` centred at (centreX, centreY):
        (1, 1) lands on the bottom corner, (1, -1) on the right one. */
    static juce::Point<float> mapToDiamond (Point p, float centreX, float centreY, float radius) noexcept;

private:
    /** One sample of an enabled ring: every second one is stored. */
    void take (float left, float right) noexcept;

    std::array<Point, SIZE> points {};
    int writeIndex = 0;
    int decimationCounter = 0;
    bool enabled = false;
};
