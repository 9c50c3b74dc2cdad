#pragma once

/**
    A linear glide of one displayed loudness value: a new target is reached in six equal steps, one
    per tick; a target that keeps moving restarts the six steps from the value shown. Targets equal
    within float tolerance are not new (JUCE 7's smoothed value compares exactly, which restarts the
    glide on every rounding difference).
*/
class LoudnessRamp
{
public:
    static constexpr int STEPS = 6;

    LoudnessRamp() noexcept = default;
    explicit LoudnessRamp (float initial) noexcept { setCurrentAndTarget (initial); }

    /** Puts the ramp at rest on a value. */
    void setCurrentAndTarget (float value) noexcept
    {
        current = target = value;
        countdown = 0;
        step = 0.0f;
    }

    /** Starts a glide to v, unless v is the target already (within tolerance). */
    void setTarget (float v) noexcept;

    /** Advances one tick and returns the value to show. */
    float advance() noexcept;

    float getCurrent() const noexcept { return current; }
    float getTarget() const noexcept { return target; }
    int getCountdown() const noexcept { return countdown; }

    /** Equal within float tolerance: a difference of at most the smallest normal float, or at most
        one float epsilon times the larger magnitude; non-finite values only when exactly equal. */
    static bool approximatelyEqual (float a, float b) noexcept;

private:
    float current = 0.0f;
    float target = 0.0f;
    int countdown = 0;
    float step = 0.0f;
};
