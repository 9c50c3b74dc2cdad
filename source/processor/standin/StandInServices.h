#pragma once

#include "processor/AnalysisRings.h"

#include <atomic>

// Temporary stand-ins for the visualisation engine and the migration registry: the engine takes
// the rings and a start, the registry holds nothing. They go once those subsystems land.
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

struct MigrationRegistry
{
};
} // namespace ProcessorStandIn
