#pragma once

#include "ui/graphs/stereo/StereoAccumulatorSample.h"

#include <array>
#include <cstddef>

namespace SharedMetering
{
/**
    The sums over a window of the last `Size` stereo samples, and the smoothed value a readout
    shows of them: the common part of the correlation and balance accumulators.

    Each sample is kept as `NumTerms` terms in double (its products or squares, which
    `Derived::termsOf (l, r)` gives for the sanitised sample), with a running sum of each. Running
    sums pick up rounding with every replaced sample, so each time the write index wraps the sums
    are formed again from the window itself: after a full lap of silence they are exactly zero,
    however long the programme ran before.

    `Derived` derives from this class and gives `getTarget()` (from sums()) and
    `timeConstantMs (difference)`, the glide's time constant for a move of that size.
*/
template <typename Derived, int Size, size_t NumTerms>
class SlidingSumsAccumulator
{
public:
    /** Samples in the window. */
    static constexpr int SIZE = Size;

    /** Takes one stereo sample; it replaces the oldest one in the window. */
    void addSample (float left, float right) noexcept
    {
        store ((size_t) writeIndex, left, right, true);

        if (++writeIndex == SIZE)
        {
            writeIndex = 0;
            resum();
        }

        hasNewSamples = true;
    }

    /** Takes `count` stereo samples in order: the same window and sums as that many addSample
        calls, without the work for samples that a later one in the block replaces. */
    void addSamples (const float* left, const float* right, int count) noexcept
    {
        if (count <= 0)
            return;

        writeIndex = addWindowBlock (
            writeIndex, SIZE, count,
            [this, left, right] (int slot, int sample, bool updateSums)
            { store ((size_t) slot, left[sample], right[sample], updateSums); },
            [this] { resum(); });

        hasNewSamples = true;
    }

    /** The smoothed value shown. */
    float getShownValue() const noexcept { return shown; }

    /** True when samples arrived since the last smoothing step. */
    bool hasPendingSamples() const noexcept { return hasNewSamples; }

    /** One smoothing step at the given high-resolution millisecond time; does nothing unless
        samples arrived since the previous step. */
    void step (double nowMs) noexcept
    {
        if (! hasNewSamples)
            return;

        const auto target = static_cast<const Derived&> (*this).getTarget();
        const auto previousMs = lastSmoothingMs;
        lastSmoothingMs = nowMs;

        shown = glideTowards (shown, target, nowMs, previousMs, Derived::timeConstantMs (target - shown));
        hasNewSamples = false;
    }

protected:
    /** The sum of each term over the window. */
    const std::array<double, NumTerms>& sums() const noexcept { return termSums; }

private:
    void store (size_t index, float left, float right, bool updateSums) noexcept
    {
        const std::array<double, NumTerms> sample =
            Derived::termsOf (sanitiseWindowSample (left), sanitiseWindowSample (right));

        for (size_t term = 0; term < NumTerms; ++term)
        {
            if (updateSums)
                termSums[term] += sample[term] - terms[term][index];

            terms[term][index] = sample[term];
        }
    }

    void resum() noexcept
    {
        for (size_t term = 0; term < NumTerms; ++term)
        {
            double sum = 0.0;

            for (size_t i = 0; i < (size_t) SIZE; ++i)
                sum += terms[term][i];

            termSums[term] = sum;
        }
    }

    std::array<std::array<double, (size_t) SIZE>, NumTerms> terms {};
    std::array<double, NumTerms> termSums {};
    int writeIndex = 0;
    float shown = 0.0f;
    double lastSmoothingMs = 0.0;
    bool hasNewSamples = false;
};
} // namespace SharedMetering
