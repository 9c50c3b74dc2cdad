#include "processor/VESKLimiterAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_ProcessorConstruction (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    for (auto _ : state)
    {
        VESKLimiterAudioProcessor processor;
        benchmark::DoNotOptimize (&processor);
    }
}
} // namespace

BENCHMARK (BM_ProcessorConstruction)->Unit (benchmark::kMillisecond);
