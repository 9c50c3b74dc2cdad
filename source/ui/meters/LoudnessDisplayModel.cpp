#include "ui/meters/LoudnessDisplayModel.h"

#include <algorithm>
#include <cmath>

namespace
{
// The processor's true-peak channels in the order of the displayed values.
constexpr int TRUE_PEAK_INDICES[PublishedTruePeaks::NUM_CHANNELS] = {
    PublishedLoudness::input (PublishedLoudness::TRUE_PEAK_LEFT),
    PublishedLoudness::input (PublishedLoudness::TRUE_PEAK_RIGHT),
    PublishedLoudness::output (PublishedLoudness::TRUE_PEAK_LEFT),
    PublishedLoudness::output (PublishedLoudness::TRUE_PEAK_RIGHT),
};
} // namespace

void LoudnessDisplayModel::tick (const std::array<float, NUM_VALUES>& readings, int ticks) noexcept
{
    for (int i = 0; i < NUM_VALUES; ++i)
    {
        const float reading = readings[(size_t) i];
        const float target = std::isfinite (reading) ? reading : replacementFor (i);

        if (isTruePeak (i))
        {
            tickTruePeak (i, target, ticks);
            continue;
        }

        // The target is set once: the same reading again on the later ticks is no new target.
        auto& smoother = smoothers[(size_t) i];
        smoother.setTarget (target);

        for (int step = 0; step < ticks; ++step)
            displayValues[(size_t) i] = smoother.advance();
    }
}

void LoudnessDisplayModel::tickTruePeak (int index, float reading, int ticks) noexcept
{
    auto& shown = displayValues[(size_t) index];
    auto& smoother = smoothers[(size_t) index];
    auto& holdLeft = holdTicksLeft[(size_t) index];

    // A peak lasts a moment: gliding up to it would show a sixth of it, and a short click not at
    // all. Only a higher one starts the hold again: the latest peak stays published until the next
    // measurement, and a steady tone shows steadily either way.
    if (reading > shown)
    {
        shown = reading;
        smoother.setCurrentAndTarget (reading);
        holdLeft = PEAK_HOLD_TICKS;
        return;
    }

    const int held = std::min (holdLeft, ticks);
    holdLeft -= held;

    if (held == ticks)
        return;

    smoother.setTarget (reading);

    for (int step = held; step < ticks; ++step)
        shown = smoother.advance();
}

void LoudnessDisplayModel::tick (const PublishedLoudness::Values& published, int ticks) noexcept
{
    std::array<float, NUM_VALUES> readings {};
    for (int i = 0; i < NUM_VALUES; ++i)
        readings[(size_t) i] = published[(size_t) i].load (std::memory_order_relaxed);

    tick (readings, ticks);
}

void LoudnessDisplayModel::tick (const PublishedLoudness::Values& published, const PublishedTruePeaks& truePeaks,
                                 int ticks) noexcept
{
    std::array<float, NUM_VALUES> readings {};
    for (int i = 0; i < NUM_VALUES; ++i)
        readings[(size_t) i] = published[(size_t) i].load (std::memory_order_relaxed);

    // The latest published value may come from a block after the newest peak taken here.
    if (const auto newPeaks = truePeakReader.takeNew (truePeaks))
        for (size_t c = 0; c < PublishedTruePeaks::NUM_CHANNELS; ++c)
        {
            auto& reading = readings[(size_t) TRUE_PEAK_INDICES[c]];
            reading = std::isnan (reading) ? (*newPeaks)[c] : std::max (reading, (*newPeaks)[c]);
        }

    tick (readings, ticks);
}

void LoudnessDisplayModel::reset() noexcept
{
    for (int i = 0; i < NUM_VALUES; ++i)
    {
        displayValues[(size_t) i] = replacementFor (i);
        smoothers[(size_t) i].setCurrentAndTarget (replacementFor (i));
    }

    holdTicksLeft.fill (0);
    truePeakReader.restart();
}
