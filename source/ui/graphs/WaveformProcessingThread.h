#pragma once

#include "analysis/AnalysisRings.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace VESKVisualization
{
struct SharedVisualizationData;

/** Turns the waveform ring, through its own cursor, into one history point per pass: the loudest
    input, output and gain level of the pass in dB. Reader 3 writes history 0, reader 4 history 1.

    While nobody reads its history the thread sleeps until the next read; waking, it drops what
    the ring gathered meanwhile, so the next point holds only frames from after the read. */
class WaveformProcessingThread : public juce::Thread
{
public:
    /** Frames one pass reads at most. */
    static constexpr int MAX_FRAMES_PER_PASS = 16384;
    /** Rest after every pass, empty or not. */
    static constexpr int PASS_REST_MS = 16;

    WaveformProcessingThread (int historyType, SharedVisualizationData* sharedData);
    ~WaveformProcessingThread() override;

    /** Hands over the ring; stored atomically. */
    void setWaveformRing (WaveformRing* ring) noexcept { waveformRing.store (ring, std::memory_order_release); }

    /** Reads one pass from the ring and appends a history point when it read anything; returns
        the frames read. The thread's loop calls it; tests may call it on a thread that was never
        started. */
    int processPass (WaveformRing& ring) noexcept;

    /** Moves the cursor to the writer, dropping the frames that wait. The loop calls it on waking;
        tests may call it on a thread never started. */
    void skipToNewest (WaveformRing& ring) noexcept { ring.setCursor (historyType, ring.getWriteIndex()); }

    /** The ring cursor it owns. */
    int getHistoryType() const noexcept { return historyType; }

    void run() override;

    /** Cleared to end the loop. */
    std::atomic<bool> running { false };

private:
    const int historyType;
    SharedVisualizationData* const sharedData;
    std::atomic<WaveformRing*> waveformRing { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformProcessingThread)
};
} // namespace VESKVisualization
