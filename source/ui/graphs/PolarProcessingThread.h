#pragma once

#include "ui/graphs/PolarSampleRing.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace VESKVisualization
{
struct SharedVisualizationData;

/** Drains the engine's polar ring and keeps the polar summary of the unprocessed input.

    While nobody reads the summary the thread sleeps until the next read (the ring fills and
    refuses pushes meanwhile). Going to sleep it puts the summary at rest; waking, it drops what
    waits in the ring and starts its statistics afresh. */
class PolarProcessingThread : public juce::Thread
{
public:
    /** Entries one batch takes at most. */
    static constexpr int MAX_ENTRIES_PER_BATCH = 256;
    /** Rest while the ring is empty. */
    static constexpr int IDLE_REST_MS = 10;

    PolarProcessingThread();
    ~PolarProcessingThread() override;

    /** Hands over the ring and the results; before the thread starts. */
    void attach (PolarSampleRing* ring, SharedVisualizationData* data) noexcept;

    /** Zeroes the peaks, sums and count; before the thread starts. */
    void resetStatistics() noexcept;

    /** Takes one batch from the ring and updates the summary; returns the entries taken. The
        thread's loop calls it; tests may call it on a thread that was never started. */
    int processBatch() noexcept;

    /** Puts the summary's values at rest (0; its ready flag stays as it is). */
    void restSummary() noexcept;

    /** Drops every entry waiting in the ring and zeroes the statistics. The loop calls it on
        waking; tests may call it on a thread never started. */
    void discardBacklog() noexcept;

    void run() override;

    /** Cleared to end the loop. */
    std::atomic<bool> running { false };

private:
    PolarSampleRing* polarRing = nullptr;
    SharedVisualizationData* sharedData = nullptr;
    std::array<float, 2> peak {};
    std::array<float, 2> sumOfSquares {};
    int sampleCount = 0;
    std::array<PolarSampleRing::Entry, MAX_ENTRIES_PER_BATCH> batch {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarProcessingThread)
};
} // namespace VESKVisualization
