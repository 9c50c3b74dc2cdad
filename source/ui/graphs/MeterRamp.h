#pragma once

namespace VESKVisualization
{
/**
    Smooths one meter reading across publishes. A rising peak shows at once; everything else
    glides to its new value over `length` publishes, restarting from the value shown whenever the
    target changes.
*/
struct MeterRamp
{
    float current = 0.0f;
    float target = 0.0f;
    int remaining = 0;
    float step = 0.0f;
    /** Publishes a glide takes. */
    int length = 0;

    /** Puts the ramp at rest on a value. */
    void reset (float value, int glideLength) noexcept;

    /** Takes one publish's new value and advances the ramp by one publish. */
    void feed (float newValue, bool peakKind) noexcept;

    /** Float comparison used to decide whether a new value is a new target. */
    static bool approximatelyEqual (float a, float b) noexcept;
};
} // namespace VESKVisualization
