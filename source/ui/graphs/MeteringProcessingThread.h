#pragma once

#include "analysis/AnalysisRings.h"
#include "ui/graphs/MeterRamp.h"
#include "ui/graphs/MeterSnapshot.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <vector>

namespace VESKVisualization
{
struct SharedVisualizationData;

/**
    Condenses the level ring, through its own cursor, into twelve smoothed meter readings and
    publishes them into its snapshot slot: slot 1 for reader 6, slot 2 for any other reader.

    RMS and mean gain come from running sums over a 300 ms window, so a pass costs one step per
    entry whatever the window length. The windows are allocated once when the thread begins; the
    loop allocates nothing.

    While nobody reads its slot (no meter of its kind ticks: the editor is closed, the meters are
    hidden) the thread sleeps until the next read. Going to sleep it puts the slot's readings at
    rest, so a reader that comes back never sees a level from the past; waking it refills the
    windows from the last window's worth of entries the ring holds before the writer (never from
    slots the writer has not reached yet) and reads on from the writer, so that its readings are
    those of a thread that never stopped. Above 204.8 kHz a window is longer than the ring can
    replay (61,440 entries): the part it cannot replay counts as silence until passes fill it.
*/
class MeteringProcessingThread : public juce::Thread
{
public:
    /** Entries one pass reads at most. */
    static constexpr int MAX_ENTRIES_PER_PASS = 2048;
    /** Rest after a pass that emptied the ring (about one display frame). */
    static constexpr int PASS_REST_MS = 16;
    /** Rest while nothing waits. */
    static constexpr int IDLE_REST_MS = 10;

    MeteringProcessingThread (int readerId, SharedVisualizationData* sharedData);
    ~MeteringProcessingThread() override;

    /** Hands over the ring; safe while the thread runs. */
    void setLevelFifo (LevelFifo* fifo) noexcept { levelFifo.store (fifo, std::memory_order_release); }

    /** Sets the rate the window length comes from; before the thread starts. */
    void setSampleRate (double rate) noexcept { sampleRate = rate; }

    /** Puts the twelve ramps at rest on their initial readings with their glide lengths; before
        the thread starts. */
    void resetRamps() noexcept;

    /** The window length for a sample rate: 300 ms, rounded half away from zero, at least 1. */
    static int windowLengthFor (double rate) noexcept;

    /** Allocates and clears the windows for the current sample rate. */
    void prepareWindows();

    /** Reads one pass of at most MAX_ENTRIES_PER_PASS entries, feeds the ramps and publishes.
        Returns the entries read. The thread's loop calls it; tests may call it on a thread that
        was never started, after prepareWindows. */
    int processPass() noexcept;

    /** A pass that read a full budget left the ring behind the writer: go on without resting,
        or a fast stream (176.4 kHz and up) would lap the cursor. */
    static bool shouldRestAfterPass (int entriesRead) noexcept { return entriesRead < MAX_ENTRIES_PER_PASS; }

    /** Puts the ramps and the slot's readings at rest (the slot's ready flag stays as it is). The
        loop calls it before sleeping for want of readers. */
    void restReadings() noexcept;

    /** Refills the windows from the last window of entries written before the writer (as many as
        the ring holds), leaves the cursor at the writer, and puts the RMS and mean-reduction
        ramps at rest on what the refilled windows read. The loop calls it on waking. */
    void replayLastWindow() noexcept;

    /** The reader id (the ring cursor it owns). */
    int getReaderId() const noexcept { return readerId; }

    /** The window length in use; 0 until the windows are allocated. */
    int getWindowLength() const noexcept { return windowLength.load (std::memory_order_acquire); }

    /** A ramp's state (tests). */
    const MeterRamp& getRamp (int index) const noexcept { return ramps[static_cast<size_t> (index)]; }

    void run() override;

    /** Cleared to end the loop. */
    std::atomic<bool> running { false };

private:
    enum Window : size_t
    {
        inputLeftWindow = 0,
        inputRightWindow,
        outputLeftWindow,
        outputRightWindow,
        gainLeftWindow,
        gainRightWindow,
        numWindows
    };

    void clearWindows (int length) noexcept;
    static std::array<float, numWindows> windowValuesOf (const LevelFifoEntry& entry) noexcept;
    void takeIntoWindows (const std::array<float, numWindows>& incoming, int length) noexcept;
    std::array<float, MeterSnapshot::NUM_VALUES> readingsOf (const std::array<float, 4>& peaks,
                                                             const std::array<float, 2>& reductions,
                                                             int length) const noexcept;

    const int readerId;
    std::atomic<LevelFifo*> levelFifo { nullptr };
    SharedVisualizationData* const sharedData;
    double sampleRate = 0.0;
    std::array<MeterRamp, MeterSnapshot::NUM_VALUES> ramps {};

    std::array<std::vector<float>, numWindows> windows;
    std::array<double, numWindows> sums {};
    std::atomic<int> windowLength { 0 };
    int windowPosition = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeteringProcessingThread)
};
} // namespace VESKVisualization
