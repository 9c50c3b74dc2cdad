// The visualisation engine's processing cost per second of audio (the work of its five threads
// plus the audio thread's pushes, without their rests) and the layout solver's cost for a full
// panel of eight graphs.

#include "ui/graphs/GraphLayoutSolver.h"
#include "ui/graphs/VESKVisualizationEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
using namespace VESKVisualization;

// Small enough for the polar ring, large enough that pauses of the timer stay rare.
constexpr int CHUNK_SAMPLES = 4096;

// Runs the workers' passes one after another on the benchmark's own thread; no worker thread is
// started. An iteration handles as many samples as the rate has per second, so its time is the
// cost of one second of audio: 10 ms would mean 1 % of a core.
void BM_EngineCpuPerSecondOfAudio (benchmark::State& state)
{
    const auto rate = static_cast<int> (state.range (0));

    // The workers below hold raw pointers to these buffers, so the buffers are declared first and
    // destroyed last.
    auto fifo = std::make_unique<LevelFifo>();
    auto waveform = std::make_unique<WaveformRing>();
    auto polarRing = std::make_unique<PolarSampleRing>();
    auto shared = std::make_unique<SharedVisualizationData>();

    PolarProcessingThread polar;
    polar.attach (polarRing.get(), shared.get());

    std::array<std::unique_ptr<MeteringProcessingThread>, 2> metering;
    std::array<std::unique_ptr<WaveformProcessingThread>, 2> waveforms;

    for (size_t i = 0; i < 2; ++i)
    {
        // Both metering workers read the same level FIFO, each under its own reader ID. The rate
        // is set before the windows are prepared.
        metering[i] =
            std::make_unique<MeteringProcessingThread> (VESKVisualizationEngine::METERING_READER_IDS[i], shared.get());
        metering[i]->setLevelFifo (fifo.get());
        metering[i]->setSampleRate (rate);
        metering[i]->prepareWindows();
        waveforms[i] = std::make_unique<WaveformProcessingThread> (VESKVisualizationEngine::WAVEFORM_HISTORY_TYPES[i],
                                                                   shared.get());
    }

    std::vector<float> signal (static_cast<size_t> (CHUNK_SAMPLES));
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = 0.5f * static_cast<float> (std::sin (0.05 * static_cast<double> (i)));

    // Runs on across chunks and iterations, so sample positions never jump back although the
    // signal itself restarts with each chunk.
    std::int64_t sampleIndex = 0;

    for (auto _ : state)
    {
        for (int done = 0; done < rate; done += CHUNK_SAMPLES)
        {
            // The last chunk is shorter: 48,000 samples make 11 chunks of 4,096 and one of 2,944.
            const auto count = std::min (CHUNK_SAMPLES, rate - done);

            // Only the level and waveform writes are left out of the timing; the polar pushes
            // below are timed.
            state.PauseTiming();
            for (int i = 0; i < count; ++i)
            {
                const auto x = signal[static_cast<size_t> (i)];
                LevelFifoEntry entry;
                entry.inputLeft = entry.inputRight = x;
                entry.outputLeft = entry.outputRight = x * 0.8f;
                entry.gainLeft = entry.gainRight = 0.9f;
                fifo->write (entry);
                WaveformFrame frame;
                frame.inputLeft = frame.inputRight = x;
                frame.outputLeft = frame.outputRight = x * 0.8f;
                frame.gainLeft = frame.gainRight = 0.9f;
                // Uses sampleIndex without advancing it. The polar loop below does that, so sample
                // i carries the same index in both rings.
                frame.sampleIndex = sampleIndex + i;
                waveform->write (frame);
            }
            state.ResumeTiming();

            for (int i = 0; i < count; ++i)
                polarRing->push (signal[static_cast<size_t> (i)], -signal[static_cast<size_t> (i)], sampleIndex++);

            // Passes repeat until one finds nothing left, so no backlog reaches the next chunk.
            // This ends because nothing writes to the ring meanwhile.
            while (polar.processBatch() > 0)
            {
            }

            for (auto& thread : metering)
                while (thread->processPass() > 0)
                {
                }

            for (auto& thread : waveforms)
                thread->processPass (*waveform);
        }
    }

    state.counters["sampleRate"] = rate;
}

// Only the kind is set for each entry; the other fields keep their defaults.
GraphLayout::GraphLayoutState eightGraphs (GraphLayout::PanelMode mode)
{
    GraphLayout::GraphLayoutState layoutState;
    layoutState.mode = mode;

    for (int kind = 0; kind < NUM_TILE_GRAPH_KINDS; ++kind)
    {
        GraphLayout::GraphEntry entry;
        entry.kind = static_cast<GraphKind> (kind);
        layoutState.graphs.push_back (entry);
    }

    return layoutState;
}

// The arguments are the mode (0 for full, anything else for split), then the width and height of
// the area to solve.
void BM_LayoutSelectingMacroEightGraphs (benchmark::State& state)
{
    const auto layoutState =
        eightGraphs (state.range (0) == 0 ? GraphLayout::PanelMode::full : GraphLayout::PanelMode::split);
    const GraphLayout::LayoutRect rect { 0, 0, static_cast<int> (state.range (1)), static_cast<int> (state.range (2)) };

    for (auto _ : state)
    {
        auto result = GraphLayout::layoutSelectingMacro (layoutState, rect, { true, true });
        benchmark::DoNotOptimize (result);
    }
}
} // namespace

BENCHMARK (BM_EngineCpuPerSecondOfAudio)->Arg (48000)->Arg (192000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LayoutSelectingMacroEightGraphs)
    ->ArgNames ({ "split", "w", "h" })
    ->Args ({ 0, 1600, 1000 })
    ->Args ({ 0, 2560, 1440 })
    ->Args ({ 0, 800, 500 })
    ->Args ({ 1, 600, 1400 })
    ->Unit (benchmark::kMicrosecond);
