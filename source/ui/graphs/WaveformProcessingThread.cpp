#include "ui/graphs/WaveformProcessingThread.h"

#include "ui/graphs/SharedVisualizationData.h"

#include <algorithm>
#include <cmath>

namespace VESKVisualization
{
namespace
{
constexpr float WAVEFORM_SILENCE_DB = -100.0f;
constexpr int FIRST_HISTORY_TYPE = 3;

size_t historySlot (int historyType) noexcept
{
    return historyType == FIRST_HISTORY_TYPE ? 0u : 1u;
}

float finiteWaveformSample (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}

float pairMean (float a, float b) noexcept
{
    return (std::abs (finiteWaveformSample (a)) + std::abs (finiteWaveformSample (b))) * 0.5f;
}

// A gain that is not a number means "no gain change", as in the meters.
float gainOrUnity (float g) noexcept
{
    return std::isnan (g) ? 1.0f : g;
}

float levelDb (float largestMean) noexcept
{
    return largestMean > 0.0f ? std::max (WAVEFORM_SILENCE_DB, 20.0f * std::log10 (largestMean)) : WAVEFORM_SILENCE_DB;
}
} // namespace

WaveformProcessingThread::WaveformProcessingThread (int type, SharedVisualizationData* data)
    : juce::Thread ("WaveformProcessing")
    , historyType (type)
    , sharedData (data)
{
}

WaveformProcessingThread::~WaveformProcessingThread()
{
    running.store (false);
    // Waits for the pass in hand however long a loaded machine takes to run it: a thread killed by
    // force leaves its locks behind and ends the host's process.
    stopThread (-1);

    if (sharedData != nullptr)
        sharedData->waveformDemands[historySlot (historyType)].forgetConsumer (this);
}

int WaveformProcessingThread::processPass (WaveformRing& ring) noexcept
{
    // Levels are converted once per pass: the logarithm is monotonic, so the largest mean of
    // the pass gives its loudest level. A gain mean outside (0, 1) reads 0 dB, which beats any
    // reduction inside it.
    float largestInput = 0.0f, largestOutput = 0.0f, largestReducingGain = 0.0f;
    auto anyUnreducedGain = false;

    const auto read =
        ring.read (historyType, MAX_FRAMES_PER_PASS,
                   [&] (const WaveformFrame& frame)
                   {
                       largestInput = std::max (largestInput, pairMean (frame.inputLeft, frame.inputRight));
                       largestOutput = std::max (largestOutput, pairMean (frame.outputLeft, frame.outputRight));
                       const auto gainMean = (gainOrUnity (frame.gainLeft) + gainOrUnity (frame.gainRight)) * 0.5f;

                       if (gainMean > 0.0f && gainMean < 1.0f)
                           largestReducingGain = std::max (largestReducingGain, gainMean);
                       else
                           anyUnreducedGain = true;
                   });

    const auto input = levelDb (largestInput);
    const auto output = levelDb (largestOutput);
    const auto gain = anyUnreducedGain ? 0.0f : levelDb (largestReducingGain);

    if (read > 0 && sharedData != nullptr)
    {
        auto& history = sharedData->waveformHistories[historySlot (historyType)];
        const auto index = history.writeIndex.load (std::memory_order_relaxed);
        const auto slot = static_cast<size_t> (index);
        history.inputLevel[slot].store (input, std::memory_order_relaxed);
        history.outputLevel[slot].store (output, std::memory_order_relaxed);
        history.gainLevel[slot].store (gain, std::memory_order_relaxed);
        history.writeIndex.store ((index + 1) % WaveformHistory::LENGTH, std::memory_order_release);
        history.appendCount.fetch_add (1, std::memory_order_release);
        history.ready.store (true, std::memory_order_release);
    }

    return read;
}

void WaveformProcessingThread::run()
{
    auto* ring = waveformRing.load (std::memory_order_acquire);

    if (ring == nullptr)
        return;

    auto* demand = sharedData != nullptr ? &sharedData->waveformDemands[historySlot (historyType)] : nullptr;

    if (demand != nullptr)
        demand->setConsumer (this);

    while (! threadShouldExit() && running.load (std::memory_order_acquire))
    {
        if (demand != nullptr && demand->parkWhileUnread (*this))
        {
            skipToNewest (*ring);
            continue;
        }

        processPass (*ring);
        wait (PASS_REST_MS);
    }
}
} // namespace VESKVisualization
