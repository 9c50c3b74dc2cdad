#pragma once

#include "dsp/loudness/CoderArray.h"
#include "dsp/loudness/LoudnessMeterPlugin.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/** Measures the loudness of one stereo signal off the audio thread.

    The audio thread pushes blocks into a lock-free ring of interleaved floats; a worker thread
    drains it in passes of 512 frames, runs the BS.1770 measurement and the true-peak measurement
    on each pass and publishes the results as atomic floats that any thread may read at any time.
    A block that does not fit into the ring is dropped whole and counted.
*/
class LoudnessMeterModule
{
public:
    /** How the measurement passes are driven. */
    enum class Drive
    {
        /** prepare starts a worker thread of the module's own (the normal case). */
        workerThread,
        /** No thread: the owner runs the passes with drainQueue (tests and benchmarks). */
        manual
    };

    static constexpr int RING_CAPACITY_FLOATS = 96000;
    static constexpr int FRAMES_PER_PASS = 512;
    static constexpr float DEFAULT_LOUDNESS_LUFS = -60.0f;
    static constexpr float DEFAULT_RANGE_LU = 0.0f;
    static constexpr float NO_VALUE = -100.0f;
    /** Passes a caught-up worker lets gather before it wakes (about 32 ms at 48 kHz). */
    static constexpr int PASSES_PER_WAKE = 3;
    /** Bounds of a caught-up worker's rest. */
    static constexpr std::chrono::milliseconds SHORTEST_REST { 2 };
    static constexpr std::chrono::milliseconds LONGEST_REST { 40 };

    /** How long a caught-up worker rests with queuedFloats floats queued at the sample rate: until
        PASSES_PER_WAKE passes are queued, within [SHORTEST_REST, LONGEST_REST]; SHORTEST_REST
        before the first prepare (rate 0). */
    static std::chrono::microseconds restBeforeNextWake (int queuedFloats, double rate) noexcept;

    /** Builds the module; no thread runs until prepare. */
    explicit LoudnessMeterModule (Drive drive = Drive::workerThread);

    /** Stops the worker and ends the measurement. */
    ~LoudnessMeterModule();

    /** Restarts the measurement for the rate, empties the ring, writes the default results and
        starts the worker. Must not run at the same time as pushSamples.
    */
    void prepare (double sampleRate, int blockSize);

    /** Queues n frames for measurement (audio thread). right may equal left for a one-channel
        block. Never blocks, locks or allocates; a block that does not fit is dropped whole.
    */
    void pushSamples (const float* left, const float* right, int numSamples);

    /** Stops and joins the worker and marks the measurement released, so that the next prepare
        starts it from scratch. The results keep their last values.
    */
    void release();

    /** Writes the default results at once and asks the worker to discard the queued samples and
        restart the measurement before its next pass. A pass already under way when the reset is
        asked for publishes nothing. Callable from any thread.
    */
    void requestReset();

    /** Runs passes on the calling thread until fewer than 512 frames are queued, serving a pending
        reset first; returns the number of passes. Only for a module driven manually.
    */
    int drainQueue();

    /** The points inside a pass where runOnePass calls its hook. */
    enum class PassPoint
    {
        measured,    ///< the pass has measured and not yet looked for a reset
        aboutToStore ///< the pass found no reset and is about to store its results
    };

    /** Serves a pending reset, then runs one pass when 512 frames are queued; returns whether a
        pass ran. The hook, when given, is called at each PassPoint of the pass (a test places a
        reset there). Only for a module driven manually.
    */
    bool runOnePass (const std::function<void (PassPoint)>& hook = nullptr);

    /** Blocks dropped because the ring was full, since the last prepare. */
    std::uint64_t getDroppedBlockCount() const noexcept { return droppedBlocks.load (std::memory_order_relaxed); }

    /** Frames measured since the last prepare or served reset. */
    std::uint64_t getMeasuredFrameCount() const noexcept { return measuredFrames.load (std::memory_order_acquire); }

    /** The measurement itself, for tests and benchmarks that inspect or pre-load its history;
        touch it only while no worker runs.
    */
    LoudnessMeterPluginPersistentData& getMeasurementForTesting() noexcept { return *persistentData; }

    /** A channel's (0 left, 1 right) true peak in dBTP: the largest of the passes since it was
        last taken, or since prepare or a reset; −100 until the first pass after those. Any thread.
    */
    float getTruePeakDbtp (int channel) const noexcept;

    /** What a take found: the held value, and whether a pass has measured it since the last take
        (false for a value already taken, and for the defaults of prepare and a reset). */
    struct TakenTruePeak
    {
        float dbtp;
        bool isNew;
    };

    /** The reader's side of getTruePeakDbtp: the same value, after which the next pass starts a
        new maximum. The processor takes both channels once per block, so a peak that lasts one
        pass of a burst still shows once. One reader only; never blocks. */
    TakenTruePeak takeTruePeak (int channel) noexcept;

    /** takeTruePeak's value alone. */
    float takeTruePeakDbtp (int channel) noexcept { return takeTruePeak (channel).dbtp; }

    /** Results: LUFS and LU, −100 for no value. Each value is written to both slots of its pair.
    */
    std::atomic<float> momentaryLufs[2];
    std::atomic<float> shortTermLufs[2];
    std::atomic<float> integratedLufs[2];
    std::atomic<float> loudnessRangeLu[2];

private:
    void processingThreadMain();
    int runPendingPasses();
    void serveResetIfRequested();
    bool runPass (const std::function<void (PassPoint)>* hook);
    void publishPass (const std::function<void (PassPoint)>* hook);
    void stopWorker();
    void writeDefaultResults();
    void holdTruePeak (int channel, float dbtp) noexcept;
    int queuedFloats (int read, int write) const noexcept;

    const Drive drive;
    std::unique_ptr<LoudnessMeterPluginStackData> stackData;
    std::unique_ptr<LoudnessMeterPluginPersistentData> persistentData;
    bool isPrepared = false;
    std::unique_ptr<std::thread> workerThread;
    std::atomic<bool> stopRequested { false };
    /** The worker rests on the condition; stopWorker sets the flag under the mutex and wakes it. */
    std::mutex stopMutex;
    std::condition_variable stopCondition;
    const int ringCapacity = RING_CAPACITY_FLOATS;
    std::atomic<int> readIndex { 0 };
    std::atomic<int> writeIndex { 0 };
    std::vector<float> ring;
    /** One pass's frames, de-interleaved: column 0 left, column 1 right. */
    coder::array<double, 2> passBlock;
    std::vector<double> discardedLeft, discardedRight;
    coder::array<double, 2> truePeakResult;
    double sampleRate = 48000.0;
    int blockSize = 512;
    std::atomic<bool> resetRequested { false };
    std::atomic<std::uint64_t> droppedBlocks { 0 };
    std::atomic<std::uint64_t> measuredFrames { 0 };
    /** Per channel, the held true peak's float bits, with TRUE_PEAK_TAKEN set once the reader has
        taken it: one word, so that a take and a pass's merge never cross. */
    std::atomic<std::uint64_t> truePeakWords[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessMeterModule)
};
