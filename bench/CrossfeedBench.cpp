// Cost of the crossfeed stage per second of stereo audio. Each iteration processes one second at the
// given host rate, so "x_realtime" is how many times faster than real time the stage runs and "core_%"
// the share of one core it needs. Arguments: host rate, block size, target choice, vector path (1 = AVX2
// where available, 0 = plain x86-64).

#include "dsp/crossfeed/CrossfeedKernels.h"
#include "dsp/crossfeed/CrossfeedParameterManager.h"
#include "dsp/crossfeed/CrossfeedProcessor.h"
#include "dsp/crossfeed/CrossfeedValueTreeState.h"

#include "support/BareAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using BenchHost = TessaryTest::BareAudioProcessor;

void BM_CrossfeedStage (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const int rate = int (state.range (0));
    const int blockSize = int (state.range (1));
    const int choice = int (state.range (2));
    const bool vector = state.range (3) != 0;

    if (vector && ! CrossfeedDsp::Kernels::isVectorPathAvailable())
    {
        state.SkipWithError ("no AVX2 on this machine");
        return;
    }

    CrossfeedDsp::Kernels::setVectorPathEnabled (vector);

    BenchHost host;
    auto tree = CrossfeedValueTreeState::create (host);
    CrossfeedParameterManager manager;
    manager.initializeFromVTS (*tree);
    CrossfeedProcessor stage (*tree, manager);

    auto* target = tree->getParameter ("cf_targetSampleRate");
    target->setValueNotifyingHost (target->convertTo0to1 (float (choice)));
    stage.prepare (double (rate), blockSize);

    // One second of noise, copied into the block buffer as a host would hand it over.
    const int blocksPerSecond = (rate + blockSize - 1) / blockSize;
    juce::AudioBuffer<float> source (2, blocksPerSecond * blockSize);
    juce::Random random (1);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);

    juce::AudioBuffer<float> buffer (2, blockSize);
    double seconds = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();

        for (int b = 0; b < blocksPerSecond; ++b)
        {
            buffer.copyFrom (0, 0, source, 0, b * blockSize, blockSize);
            buffer.copyFrom (1, 0, source, 1, b * blockSize, blockSize);
            stage.processBlock (buffer);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    const double perAudioSecond = seconds / double (state.iterations());
    state.counters["x_realtime"] = 1.0 / perAudioSecond;
    state.counters["core_%"] = 100.0 * perAudioSecond;
    CrossfeedDsp::Kernels::setVectorPathEnabled (true);
}
} // namespace

BENCHMARK (BM_CrossfeedStage)
    ->ArgNames ({ "rate", "block", "choice", "avx2" })
    ->ArgsProduct ({ { 44100, 48000, 96000, 192000 }, { 64, 512 }, { 0, 1 }, { 0, 1 } })
    ->Unit (benchmark::kMillisecond);
