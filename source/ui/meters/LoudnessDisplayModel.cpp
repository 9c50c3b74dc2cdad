#include "ui/meters/LoudnessDisplayModel.h"

#include <cmath>

void LoudnessDisplayModel::tick (const std::array<float, NUM_VALUES>& readings, int ticks) noexcept
{
    for (int i = 0; i < NUM_VALUES; ++i)
    {
        const float reading = readings[(size_t) i];
        auto& smoother = smoothers[(size_t) i];

        // The target is set once: the same reading again on the later ticks is no new target.
        smoother.setTarget (std::isfinite (reading) ? reading : replacementFor (i));

        for (int step = 0; step < ticks; ++step)
            displayValues[(size_t) i] = smoother.advance();
    }
}

void LoudnessDisplayModel::tick (const PublishedLoudness::Values& published, int ticks) noexcept
{
    std::array<float, NUM_VALUES> readings {};
    for (int i = 0; i < NUM_VALUES; ++i)
        readings[(size_t) i] = published[(size_t) i].load (std::memory_order_relaxed);

    tick (readings, ticks);
}

void LoudnessDisplayModel::reset() noexcept
{
    for (int i = 0; i < NUM_VALUES; ++i)
    {
        displayValues[(size_t) i] = replacementFor (i);
        smoothers[(size_t) i].setCurrentAndTarget (replacementFor (i));
    }
}
