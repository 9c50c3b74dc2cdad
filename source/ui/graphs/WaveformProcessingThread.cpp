#include "ui/graphs/WaveformProcessingThread.h"

#include "ui/graphs/SharedVisualizationData.h"

#include <algorithm>
#include <cmath>

namespace VESKVisualization
{
namespace
{
constexpr float SILENCE_DB = -100.0f;
constexpr int STOP_TIMEOUT_MS = 1000;
constexpr int FIRST_HISTORY_TYPE = 3;

float finiteOrZero (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}

float pairLevelDb (float a, float b) noexcept
{
    const auto mean = (std::abs (finiteOrZero (a)) + std::abs (finiteOrZero (b))) * 0.5f;
    return mean > 0.0f ? 20.0f * std::log10 (mean) : SILENCE_DB;
}

// A gain that is not a number means "no gain change", as in the meters.
float gainOrUnity (float g) noexcept
{
    return std::isnan (g) ? 1.0f : g;
}

float gainLevelDb (float a, float b) noexcept
{
    const auto mean = (gainOrUnity (a) + gainOrUnity (b)) * 0.5f;
    return mean > 0.0f && mean < 1.0f ? 20.0f * std::log10 (mean) : 0.0f;
}
} // namespace

WaveformProcessingThread::WaveformProcessingThread (int type, SharedVisualizationData* data)
    : juce::Thread ("WaveformProcessing"), historyType (type), sharedData (data)
{
}

WaveformProcessingThread::~WaveformProcessingThread()
{
    running.store (false);
    stopThread (STOP_TIMEOUT_MS);
}

int WaveformProcessingThread::processPass (WaveformRing& ring) noexcept
{
    float input = SILENCE_DB, output = SILENCE_DB, gain = SILENCE_DB;

    const auto read = ring.read (historyType, MAX_FRAMES_PER_PASS, [&] (const WaveformFrame& frame)
    {
        input = std::max (input, pairLevelDb (frame.inputLeft, frame.inputRight));
        output = std::max (output, pairLevelDb (frame.outputLeft, frame.outputRight));
        gain = std::max (gain, gainLevelDb (frame.gainLeft, frame.gainRight));
    });

    if (read > 0 && sharedData != nullptr)
    {
        auto& history = sharedData->waveformHistories[historyType == FIRST_HISTORY_TYPE ? 0u : 1u];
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

    while (! threadShouldExit() && running.load (std::memory_order_acquire))
    {
        processPass (*ring);
        wait (PASS_REST_MS);
    }
}
} // namespace VESKVisualization
