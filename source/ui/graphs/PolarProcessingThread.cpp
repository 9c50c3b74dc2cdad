/*
 * Condenses stereo samples popped from a ring into a small summary of relaxed atomics: the latest
 * sample pair with its mid, decaying peaks and a block RMS. The thread's loop works batch by batch
 * while the summary is wanted. Otherwise it zeroes the summary, parks until a reader returns, and
 * drops what piled up before reading on. Peaks and sums carry over from batch to batch, so the
 * ring and shared data have to be attached before the thread starts.
 */
#include "ui/graphs/PolarProcessingThread.h"

#include "ui/graphs/SharedVisualizationData.h"

#include <algorithm>
#include <cmath>

namespace VESKVisualization
{
namespace
{
// Applied per sample, not per batch: after 1000 silent samples a peak of 1.0 has fallen to about
// 0.37.
constexpr float PEAK_DECAY_PER_SAMPLE = 0.999f;
constexpr float AUDIBLE_THRESHOLD = 1.0e-4f;
constexpr int RMS_MIN_SAMPLES = 1024;

// An infinity would hold the decaying peak for good, and a NaN would spoil the RMS sum it falls
// into.
float finitePolarSample (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}
} // namespace

PolarProcessingThread::PolarProcessingThread()
    : juce::Thread ("PolarProcessing")
{
}

PolarProcessingThread::~PolarProcessingThread()
{
    running.store (false);
    // Waits for the pass in hand however long a loaded machine takes to run it: a thread killed by
    // force leaves its locks behind and ends the host's process.
    stopThread (-1);

    // run() registered this thread with the demand; it is withdrawn only once the loop has ended.
    if (sharedData != nullptr)
        sharedData->polarDemand.forgetConsumer (this);
}

void PolarProcessingThread::attach (PolarSampleRing* ring, SharedVisualizationData* data) noexcept
{
    polarRing = ring;
    sharedData = data;
}

void PolarProcessingThread::resetStatistics() noexcept
{
    peak = {};
    sumOfSquares = {};
    sampleCount = 0;
}

int PolarProcessingThread::processBatch() noexcept
{
    if (polarRing == nullptr || sharedData == nullptr)
        return 0;

    const auto count = polarRing->pop (batch.data(), MAX_ENTRIES_PER_BATCH);

    if (count == 0)
        return 0;

    float mid = 0.0f, left = 0.0f, right = 0.0f;

    for (int i = 0; i < count; ++i)
    {
        const auto l = finitePolarSample (batch[static_cast<size_t> (i)].left);
        const auto r = finitePolarSample (batch[static_cast<size_t> (i)].right);

        peak[0] = std::max (peak[0] * PEAK_DECAY_PER_SAMPLE, std::abs (l));
        peak[1] = std::max (peak[1] * PEAK_DECAY_PER_SAMPLE, std::abs (r));
        sumOfSquares[0] += l * l;
        sumOfSquares[1] += r * r;
        ++sampleCount;

        // Each pass overwrites these three, so the batch's last pair is what gets published. One
        // audible side is enough: 0.5 and 0 give a mid of 0.25, while two quiet sides give zeros.
        if (std::abs (l) > AUDIBLE_THRESHOLD || std::abs (r) > AUDIBLE_THRESHOLD)
        {
            mid = (l + r) * 0.5f;
            left = l;
            right = r;
        }
        else
        {
            mid = left = right = 0.0f;
        }
    }

    auto& summary = sharedData->polarSummary;
    summary.mid.store (mid, std::memory_order_relaxed);
    summary.left.store (left, std::memory_order_relaxed);
    summary.right.store (right, std::memory_order_relaxed);
    summary.peakLeft.store (peak[0], std::memory_order_relaxed);
    summary.peakRight.store (peak[1], std::memory_order_relaxed);

    // Shorter batches add up first: three of 400 samples publish once, over 1200. Until then the
    // summary keeps its previous RMS values.
    if (sampleCount >= RMS_MIN_SAMPLES)
    {
        const auto rmsLeft = std::sqrt (sumOfSquares[0] / static_cast<float> (sampleCount));
        const auto rmsRight = std::sqrt (sumOfSquares[1] / static_cast<float> (sampleCount));
        summary.rmsLeft.store (rmsLeft, std::memory_order_relaxed);
        summary.rmsRight.store (rmsRight, std::memory_order_relaxed);
        // The mean needs both sides audible; a signal on one side alone reads 0.
        summary.rmsMean.store (rmsLeft > AUDIBLE_THRESHOLD && rmsRight > AUDIBLE_THRESHOLD ? (rmsLeft + rmsRight) * 0.5f
                                                                                           : 0.0f,
                               std::memory_order_relaxed);
        sumOfSquares = {};
        sampleCount = 0;
    }

    // Release order, so a reader that loads the flag with acquire order and sees it set also sees
    // the values stored above.
    summary.ready.store (true, std::memory_order_release);
    return count;
}

// Leaves the ready flag and the thread's own peaks and sums as they are; discardBacklog resets the
// latter on waking.
void PolarProcessingThread::restSummary() noexcept
{
    if (sharedData == nullptr)
        return;

    auto& summary = sharedData->polarSummary;

    for (auto* value : { &summary.mid, &summary.left, &summary.right, &summary.peakLeft, &summary.peakRight,
                         &summary.rmsLeft, &summary.rmsRight, &summary.rmsMean })
        value->store (0.0f, std::memory_order_relaxed);
}

// Counting at least one entry per round ends the loop even if a pop returns nothing.
void PolarProcessingThread::discardBacklog() noexcept
{
    // The entries waiting when this began, a batch at a time; the producer goes on meanwhile.
    if (polarRing != nullptr)
        for (auto waiting = polarRing->getNumWaiting(); waiting > 0;)
            waiting -= juce::jmax (1, polarRing->pop (batch.data(), juce::jmin (waiting, MAX_ENTRIES_PER_BATCH)));

    resetStatistics();
}

void PolarProcessingThread::run()
{
    auto* demand = sharedData != nullptr ? &sharedData->polarDemand : nullptr;

    if (demand != nullptr)
        demand->setConsumer (this);

    // `running` must already be true when the thread starts, or the loop ends at once.
    while (! threadShouldExit() && running.load (std::memory_order_acquire))
    {
        if (demand != nullptr && ! demand->isWanted())
        {
            // Zeroed before parking, so a returning reader does not meet old levels.
            restSummary();
            demand->parkWhileUnread (*this);
            discardBacklog();
            continue;
        }

        if (processBatch() == 0)
            wait (IDLE_REST_MS);
    }
}
} // namespace VESKVisualization
