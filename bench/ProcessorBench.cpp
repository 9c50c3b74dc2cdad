#include "processor/VESKLimiterAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
constexpr double SAMPLE_RATE_HZ = 48000.0;

/** Keeps benchmark runs out of the real home, where the processor's migration store lives. */
void useTemporaryHome()
{
    static const auto home = []
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessary-bench-home");
        (void) folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TESSARY_LOGIN_HOME", folder.getFullPathName().toRawUTF8(), 1);
        return folder;
    }();
    juce::ignoreUnused (home);
}

void setSwitch (VESKLimiterAudioProcessor& processor, const char* id, bool on)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
}

/** Construction and destruction together, as a host's plug-in scan does them. */
void BM_ProcessorConstructionAndDestruction (benchmark::State& state)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    for (auto _ : state)
    {
        auto processor = std::make_unique<VESKLimiterAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());
        processor.reset();
    }
}

/** The whole processBlock at 48 kHz: range(0) is the block size, range(1) the performance view. */
void BM_ProcessBlock (benchmark::State& state)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto blockSize = (int) state.range (0);
    const bool performanceView = state.range (1) != 0;

    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    setSwitch (*processor, "nav4_button", performanceView);
    setSwitch (*processor, "loudnessMeterEnabled", true);
    processor->setRateAndBufferSizeDetails (SAMPLE_RATE_HZ, blockSize);
    processor->prepareToPlay (SAMPLE_RATE_HZ, blockSize);

    // A second of test signal, copied in block by block as a host's buffer would arrive.
    const int sourceLength = (int) SAMPLE_RATE_HZ;
    juce::AudioBuffer<float> source (2, sourceLength);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < sourceLength; ++i)
            source.setSample (c, i, 0.3f * (float) std::sin ((double) i * (c == 0 ? 0.031 : 0.047)));

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int position = 0;

    const auto loopStart = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        if (position + blockSize > sourceLength)
            position = 0;
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, source, c, position, blockSize);
        position += blockSize;

        processor->processBlock (buffer, midi);
        benchmark::ClobberMemory();
    }

    // Share of one core at real time, in percent: wall time per block over the block's duration
    // (the loop's input copy included, as a host would deliver it).
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - loopStart;
    const double audioSeconds = (double) state.iterations() * blockSize / SAMPLE_RATE_HZ;
    state.counters["core_percent"] = audioSeconds > 0.0 ? elapsed.count() / audioSeconds * 100.0 : 0.0;
    processor->releaseResources();
}
} // namespace

BENCHMARK (BM_ProcessorConstructionAndDestruction)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_ProcessBlock)
    ->ArgNames ({ "block", "perf_view" })
    ->Args ({ 64, 0 })
    ->Args ({ 64, 1 })
    ->Args ({ 512, 0 })
    ->Args ({ 512, 1 })
    ->Unit (benchmark::kMicrosecond)
    ->UseRealTime();

namespace
{
void BM_ConstructionOnly (benchmark::State& state)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    for (auto _ : state)
    {
        auto processor = std::make_unique<VESKLimiterAudioProcessor>();
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}
void BM_DestructionOnly (benchmark::State& state)
{
    useTemporaryHome();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = std::make_unique<VESKLimiterAudioProcessor>();
        state.ResumeTiming();
        processor.reset();
    }
}
} // namespace
BENCHMARK (BM_ConstructionOnly)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_DestructionOnly)->Unit (benchmark::kMillisecond)->UseRealTime();
