#include "theme/FactoryThemePresets.h"
#include "theme/ThemeEngine.h"
#include "theme/ThemeManager.h"

#include <benchmark/benchmark.h>

namespace
{
// One colour-panel edit: palette rebuild plus every pass over the live constants. Alternates
// between a dark and a light preset so each iteration is an effective change (the light one
// runs all three passes).
void BM_SetSeedsDarkLight (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    auto& manager = Theme::ThemeManager::getInstance();
    const Theme::ThemeSeeds presets[] = { Theme::FactoryThemePresets::get (6), Theme::FactoryThemePresets::get (7) };
    size_t next = 0;

    for (auto _ : state)
    {
        manager.setSeeds (presets[next]);
        next ^= 1u;
    }

    manager.setSeeds (Theme::ThemeSeeds::factory());
}

void BM_BuildPalette (benchmark::State& state)
{
    const auto seeds = Theme::FactoryThemePresets::get (6);

    for (auto _ : state)
        benchmark::DoNotOptimize (Theme::ThemeEngine::buildPalette (seeds));
}
} // namespace

BENCHMARK (BM_SetSeedsDarkLight)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_BuildPalette)->Unit (benchmark::kMicrosecond);
