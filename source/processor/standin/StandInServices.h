#pragma once

#include "processor/AnalysisRings.h"

#include <atomic>

// Temporary stand-in for the visualisation engine: it takes the rings and a start. It goes once
// the graph subsystem lands.
namespace ProcessorStandIn
{
class VESKVisualizationEngine
{
public:
    void setRings (LevelFifo& levels, WaveformRing& waveform) noexcept
    {
        levelFifo = &levels;
        waveformRing = &waveform;
    }
    void start (double rate) noexcept
    {
        sampleRate = rate;
        running = true;
    }
    bool isRunning() const noexcept { return running; }

    LevelFifo* levelFifo = nullptr;
    WaveformRing* waveformRing = nullptr;
    double sampleRate = 0.0;
    std::atomic<bool> running { false };
};
} // namespace ProcessorStandIn
