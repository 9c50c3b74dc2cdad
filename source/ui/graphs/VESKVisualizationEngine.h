#pragma once

#include "analysis/AnalysisRings.h"
#include "ui/graphs/MeteringProcessingThread.h"
#include "ui/graphs/PolarProcessingThread.h"
#include "ui/graphs/PolarSampleRing.h"
#include "ui/graphs/SharedVisualizationData.h"
#include "ui/graphs/WaveformProcessingThread.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace VESKVisualization
{
/**
    Condenses the processor's level ring into smoothed meter snapshots on threads of its own, so
    that a meter copies twelve numbers per tick instead of draining hundreds of ring entries. It
    also keeps a summary of the unprocessed input (fed by the audio thread through the polar ring)
    and two waveform histories.

    The processor owns one engine: its constructor attaches the rings, every prepareToPlay attaches
    them again and calls start (which acts only the first time), processBlock pushes the input, and
    the destructor stops the five threads. Readers reach every result through `sharedData`.
*/
class VESKVisualizationEngine
{
public:
    /** The level-ring cursors of the two metering threads. */
    static constexpr std::array<int, 2> METERING_READER_IDS { 6, 7 };
    /** The waveform-ring cursors of the two waveform threads. */
    static constexpr std::array<int, 2> WAVEFORM_HISTORY_TYPES { 3, 4 };

    /** Allocates the polar ring, the results and the (idle) polar thread. */
    VESKVisualizationEngine();

    /** Stops the five threads (up to 1000 ms each) and frees everything. */
    ~VESKVisualizationEngine();

    /** Hands the level ring to the engine and to each metering thread that exists; safe while
        the threads run. */
    void attachLevelFifo (LevelFifo* fifo) noexcept;

    /** Hands the waveform ring to the engine and to each waveform thread that exists. */
    void attachWaveformRing (WaveformRing* ring) noexcept;

    /** Starts the five threads for a sample rate; does nothing while the engine runs, so the
        threads keep the rate of the first start. */
    void start (double sampleRate);

    /** Audio thread: queues one frame of the unprocessed input. Never blocks or allocates; a full
        ring refuses the frame and counts it in droppedPolarSamples. */
    void pushPolarSample (float left, float right) noexcept;

    /** The metering thread for reader 6 (index 0) or 7 (index 1); null before the first start. */
    const MeteringProcessingThread* getMeteringThread (int index) const noexcept;

    /** The waveform thread for history type 3 (index 0) or 4 (index 1); null before the first start. */
    const WaveformProcessingThread* getWaveformThread (int index) const noexcept;

    /** The polar thread. */
    const PolarProcessingThread& getPolarThread() const noexcept { return *polarThread; }

    /** The polar ring (its positions are public for diagnostics). */
    const PolarSampleRing& getPolarRing() const noexcept { return *polarRing; }

private:
    std::unique_ptr<PolarSampleRing> polarRing;

public:
    /** Every published result; never moved while the engine lives. */
    const std::unique_ptr<SharedVisualizationData> sharedData;

private:
    std::unique_ptr<PolarProcessingThread> polarThread;
    std::array<std::unique_ptr<MeteringProcessingThread>, 2> meteringThreads;
    std::array<std::unique_ptr<WaveformProcessingThread>, 2> waveformThreads;
    std::atomic<LevelFifo*> levelFifo { nullptr };
    std::atomic<WaveformRing*> waveformRing { nullptr };

public:
    /** Pushes are accepted only while this and running are set. */
    std::atomic<bool> enabled { true };
    /** Set by the first start, cleared only on destruction. */
    std::atomic<bool> running { false };
    /** Pushes refused because the polar ring was full. */
    std::atomic<std::int64_t> droppedPolarSamples { 0 };
    /** Push attempts since the start. */
    std::atomic<std::int64_t> polarSampleCounter { 0 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VESKVisualizationEngine)
};
} // namespace VESKVisualization
