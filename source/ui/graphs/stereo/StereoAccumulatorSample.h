#pragma once

#include <cmath>

namespace SharedMetering
{
/** The largest magnitude a sample keeps in the accumulators' windows. Far above any real level, yet
    small enough that a window of products and squares cannot overflow a double. */
inline constexpr double WINDOW_SAMPLE_LIMIT = 1.0e6;

/** A sample as the accumulators' windows take it: infinities and NaN count as silence, and finite
    values are limited to ±WINDOW_SAMPLE_LIMIT. */
inline double sanitiseWindowSample (float value) noexcept
{
    if (! std::isfinite (value))
        return 0.0;

    const auto v = static_cast<double> (value);
    return v > WINDOW_SAMPLE_LIMIT ? WINDOW_SAMPLE_LIMIT : (v < -WINDOW_SAMPLE_LIMIT ? -WINDOW_SAMPLE_LIMIT : v);
}

/** The accumulators' glide step: moves `shown` towards `target` over `elapsedMs` with the time
    constant `tauMs`, the first step of an accumulator's life counting 16 ms and any step at most
    100 ms. `previousMs` is the time of the previous step (0 before the first); differences
    below 1e-4 snap. */
inline float glideTowards (float shown, float target, double nowMs, double previousMs, double tauMs) noexcept
{
    constexpr double SNAP_DIFFERENCE = 1.0e-4;
    constexpr double FIRST_STEP_MS = 16.0;
    constexpr double MIN_STEP_MS = 1.0;
    constexpr double MAX_STEP_MS = 100.0;

    const auto difference = target - shown;
    if (std::abs (difference) < SNAP_DIFFERENCE)
        return target;

    auto dt = previousMs > 0.0 ? nowMs - previousMs : FIRST_STEP_MS;
    dt = dt < MIN_STEP_MS ? MIN_STEP_MS : (dt > MAX_STEP_MS ? MAX_STEP_MS : dt);

    return shown + difference * static_cast<float> (1.0 - std::exp (-dt / tauMs));
}

/** A block of `count` samples into a window of `size` slots written from `writeIndex`, whose
    sums are formed again from the slots whenever the index wraps to 0. Only the samples the block
    leaves in the window are stored (`store (slot, sample, updateSums)`); the sums are updated only
    for those after the block's last wrap, since that wrap's `resum()` replaces whatever came
    before. The window ends as it would after `count` single samples. Returns the new write index. */
template <typename Store, typename Resum>
int addWindowBlock (int writeIndex, int size, int count, Store&& store, Resum&& resum) noexcept
{
    const int untilWrap = size - writeIndex;
    int sample = 0;

    if (count >= untilWrap)
    {
        const int lastWrap = untilWrap + ((count - untilWrap) / size) * size;
        sample = lastWrap > size ? lastWrap - size : 0;

        for (int slot = (writeIndex + sample) % size; sample < lastWrap; ++sample)
        {
            store (slot, sample, false);
            slot = slot + 1 == size ? 0 : slot + 1;
        }

        writeIndex = 0;
        resum();
    }

    for (; sample < count; ++sample)
        store (writeIndex++, sample, true);

    return writeIndex;
}
} // namespace SharedMetering
