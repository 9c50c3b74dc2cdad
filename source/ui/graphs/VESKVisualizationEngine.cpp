#include "ui/graphs/VESKVisualizationEngine.h"

namespace VESKVisualization
{
VESKVisualizationEngine::VESKVisualizationEngine()
    : polarRing (std::make_unique<PolarSampleRing>())
    , sharedData (std::make_unique<SharedVisualizationData>())
    , polarThread (std::make_unique<PolarProcessingThread>())
{
}

VESKVisualizationEngine::~VESKVisualizationEngine()
{
    if (running.load())
    {
        enabled.store (false);

        const auto stop = [] (juce::Thread& thread, std::atomic<bool>& threadRunning)
        {
            threadRunning.store (false);
            // However long a loaded machine takes to end the pass in hand: a thread killed by force
            // leaves its locks behind and ends the host's process.
            thread.stopThread (-1);
        };

        stop (*polarThread, polarThread->running);

        for (auto& thread : meteringThreads)
            if (thread != nullptr)
                stop (*thread, thread->running);

        for (auto& thread : waveformThreads)
            if (thread != nullptr)
                stop (*thread, thread->running);

        polarRing->reset();
        sharedData->clearReadyFlags();
        running.store (false);
    }

    // Members go in reverse order: waveform threads 4 then 3, metering 7 then 6, the polar
    // thread, the results and the ring.
}

void VESKVisualizationEngine::attachLevelFifo (LevelFifo* fifo) noexcept
{
    levelFifo.store (fifo, std::memory_order_release);

    for (auto& thread : meteringThreads)
        if (thread != nullptr)
            thread->setLevelFifo (fifo);
}

void VESKVisualizationEngine::attachWaveformRing (WaveformRing* ring) noexcept
{
    waveformRing.store (ring, std::memory_order_release);

    for (auto& thread : waveformThreads)
        if (thread != nullptr)
            thread->setWaveformRing (ring);
}

void VESKVisualizationEngine::start (double sampleRate)
{
    if (running.load())
        return;

    polarSampleCounter.store (0);
    droppedPolarSamples.store (0);
    polarRing->reset();
    sharedData->clearReadyFlags();

    polarThread->attach (polarRing.get(), sharedData.get());
    polarThread->running.store (true);
    polarThread->resetStatistics();
    polarThread->startThread();

    for (size_t i = 0; i < meteringThreads.size(); ++i)
    {
        auto& thread = meteringThreads[i];

        if (thread == nullptr)
            thread = std::make_unique<MeteringProcessingThread> (METERING_READER_IDS[i], sharedData.get());

        thread->setLevelFifo (levelFifo.load (std::memory_order_acquire));
        thread->setSampleRate (sampleRate);
        thread->running.store (true);
        thread->resetRamps();
        thread->startThread();
    }

    for (size_t i = 0; i < waveformThreads.size(); ++i)
    {
        auto& thread = waveformThreads[i];

        if (thread == nullptr)
            thread = std::make_unique<WaveformProcessingThread> (WAVEFORM_HISTORY_TYPES[i], sharedData.get());

        thread->setWaveformRing (waveformRing.load (std::memory_order_acquire));
        thread->running.store (true);
        thread->startThread();
    }

    running.store (true);
    enabled.store (true);
}

void VESKVisualizationEngine::pushPolarSample (float left, float right) noexcept
{
    if (! enabled.load (std::memory_order_acquire) || ! running.load (std::memory_order_acquire))
        return;

    // The audio thread is the only writer of both counts once the engine runs (start resets them
    // before it lets pushes in), so a plain load and store counts as a locked add would, without
    // the cost of one on every sample frame.
    const auto index = polarSampleCounter.load (std::memory_order_relaxed);
    polarSampleCounter.store (index + 1, std::memory_order_relaxed);

    if (! polarRing->push (left, right, index))
        droppedPolarSamples.store (droppedPolarSamples.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

const MeteringProcessingThread* VESKVisualizationEngine::getMeteringThread (int index) const noexcept
{
    return index >= 0 && index < 2 ? meteringThreads[static_cast<size_t> (index)].get() : nullptr;
}

const WaveformProcessingThread* VESKVisualizationEngine::getWaveformThread (int index) const noexcept
{
    return index >= 0 && index < 2 ? waveformThreads[static_cast<size_t> (index)].get() : nullptr;
}
} // namespace VESKVisualization
