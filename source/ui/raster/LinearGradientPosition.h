#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

/**
    A linear gradient's position along each pixel, as JUCE's software renderer works it out: a
    fixed-point position per pixel (SCALE_BITS fraction bits) whose whole part is the entry of the
    gradient's look-up table. The points are in the device pixels the gradient is drawn in, with
    the renderer's half-pixel shift already applied; a transform other than the identity is
    applied as the renderer applies one.
*/
struct LinearGradientPosition
{
    /** The fraction bits of a position. */
    static constexpr int SCALE_BITS = 12;

    LinearGradientPosition (juce::Point<float> point1, juce::Point<float> point2,
                            const juce::AffineTransform& transform, int lastEntry)
        : entries (lastEntry)
    {
        auto p1 = point1;
        auto p2 = point2;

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
        const auto range = static_cast<double> (static_cast<juce::int64> (lastEntry) << SCALE_BITS);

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

    /** The position of pixel 0 of row y, subtracted from x × scale (the horizontal and diagonal
        cases). */
    int rowStart (int y) const noexcept { return horizontal ? start : juce::roundToInt ((y - yTerm) * grad); }

    /** The table entry of a position, limited to the table. */
    int indexAt (int position) const noexcept { return juce::jlimit (0, entries, position >> SCALE_BITS); }

    /** The entry of every pixel of row y, in the vertical case. */
    int rowIndex (int y) const noexcept { return indexAt (y * scale - start); }

    int entries; ///< the last entry of the table
    int start = 0, scale = 0;
    double grad = 0.0, yTerm = 0.0;
    bool vertical = false, horizontal = false;
};
