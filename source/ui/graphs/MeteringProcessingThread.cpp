#include "ui/graphs/MeteringProcessingThread.h"

#include "ui/graphs/SharedVisualizationData.h"

#include <algorithm>
#include <cmath>

namespace VESKVisualization
{
namespace
{
constexpr double WINDOW_SECONDS = 0.3;
constexpr float METER_SILENCE_DB = -100.0f;
constexpr float FULL_REDUCTION_DB = 100.0f;
constexpr double RMS_FLOOR = 1.0e-6;
constexpr double MEAN_GAIN_OFFSET = 1.0e-6;
constexpr int PEAK_GLIDE_PUBLISHES = 3;
constexpr int AVERAGE_GLIDE_PUBLISHES = 6;
constexpr int EDITOR_READER_ID = 6;
// A wake replays at most this much short of the whole ring, so that the writer, going on meanwhile,
// cannot overtake the replay (21 ms at 192 kHz; the replay takes well under a millisecond).
constexpr int REPLAY_HEADROOM_ENTRIES = 4096;
constexpr int MAX_REPLAY_ENTRIES = LevelFifo::CAPACITY - REPLAY_HEADROOM_ENTRIES;
constexpr size_t EDITOR_SLOT = 1;
constexpr size_t TILE_SLOT = 2;

size_t slotIndex (int readerId) noexcept
{
    return readerId == EDITOR_READER_ID ? EDITOR_SLOT : TILE_SLOT;
}

// Peaks and reductions jump up at once and glide down over three publishes; RMS and mean
// reductions glide six publishes both ways.
bool isPeakKind (int index) noexcept
{
    return (index % 4) < 2;
}

// One bad sample must not poison a 300 ms running sum for the life of the processor.
float finiteMeterSample (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}

float clampedGain (float g) noexcept
{
    return std::isnan (g) ? 1.0f : std::clamp (g, 0.0f, 1.0f);
}

float peakDb (float x) noexcept
{
    if (x == 0.0f)
        return METER_SILENCE_DB;

    return std::max (20.0f * std::log10 (std::abs (x)), METER_SILENCE_DB);
}

float reductionDb (float clamped) noexcept
{
    return clamped > 0.0f ? -std::max (20.0f * std::log10 (clamped), METER_SILENCE_DB) : FULL_REDUCTION_DB;
}

float rmsDb (double sumOfSquares, int length) noexcept
{
    const auto rms = std::sqrt (std::max (sumOfSquares, 0.0) / length);
    return rms > RMS_FLOOR ? static_cast<float> (20.0 * std::log10 (rms)) : METER_SILENCE_DB;
}

float meanReductionDb (double sumOfGains, int length) noexcept
{
    const auto mean = sumOfGains / length + MEAN_GAIN_OFFSET;
    return -(mean > RMS_FLOOR ? static_cast<float> (20.0 * std::log10 (mean)) : METER_SILENCE_DB);
}
} // namespace

MeteringProcessingThread::MeteringProcessingThread (int id, SharedVisualizationData* data)
    : juce::Thread ("MeteringProcessing")
    , readerId (id)
    , sharedData (data)
{
    resetRamps();
}

MeteringProcessingThread::~MeteringProcessingThread()
{
    running.store (false);
    // Waits for the pass in hand however long a loaded machine takes to run it: a thread killed by
    // force leaves its locks behind and ends the host's process.
    stopThread (-1);

    if (sharedData != nullptr)
        sharedData->meterDemands[slotIndex (readerId)].forgetConsumer (this);
}

void MeteringProcessingThread::resetRamps() noexcept
{
    for (int i = 0; i < MeterSnapshot::NUM_VALUES; ++i)
        ramps[static_cast<size_t> (i)].reset (MeterSnapshot::initialValue (i),
                                              isPeakKind (i) ? PEAK_GLIDE_PUBLISHES : AVERAGE_GLIDE_PUBLISHES);
}

int MeteringProcessingThread::windowLengthFor (double rate) noexcept
{
    const auto length = std::lround (WINDOW_SECONDS * std::max (rate, 1.0));
    return length < 2 ? 1 : static_cast<int> (length);
}

void MeteringProcessingThread::prepareWindows()
{
    const auto length = windowLengthFor (sampleRate);

    for (auto& window : windows)
        window.resize (static_cast<size_t> (length));

    clearWindows (length);
    windowLength.store (length, std::memory_order_release);
}

void MeteringProcessingThread::clearWindows (int length) noexcept
{
    for (size_t w = 0; w < numWindows; ++w)
    {
        const auto isGain = w == gainLeftWindow || w == gainRightWindow;
        std::fill (windows[w].begin(), windows[w].end(), isGain ? 1.0f : 0.0f);
        sums[w] = isGain ? static_cast<double> (length) : 0.0;
    }

    windowPosition = 0;
}

std::array<float, MeteringProcessingThread::numWindows> MeteringProcessingThread::windowValuesOf (
    const LevelFifoEntry& entry) noexcept
{
    return { finiteMeterSample (entry.inputLeft),  finiteMeterSample (entry.inputRight),
             finiteMeterSample (entry.outputLeft), finiteMeterSample (entry.outputRight),
             clampedGain (entry.gainLeft),         clampedGain (entry.gainRight) };
}

void MeteringProcessingThread::takeIntoWindows (const std::array<float, numWindows>& incoming, int length) noexcept
{
    const auto position = static_cast<size_t> (windowPosition);

    for (size_t w = 0; w < numWindows; ++w)
    {
        auto& oldest = windows[w][position];
        const auto isGain = w >= gainLeftWindow;
        const auto oldValue = static_cast<double> (oldest);
        const auto newValue = static_cast<double> (incoming[w]);
        sums[w] += isGain ? newValue - oldValue : newValue * newValue - oldValue * oldValue;
        oldest = incoming[w];
    }

    windowPosition = windowPosition + 1 == length ? 0 : windowPosition + 1;
}

std::array<float, MeterSnapshot::NUM_VALUES> MeteringProcessingThread::readingsOf (
    const std::array<float, 4>& peaks, const std::array<float, 2>& reductions, int length) const noexcept
{
    return { peaks[0],
             peaks[1],
             rmsDb (sums[inputLeftWindow], length),
             rmsDb (sums[inputRightWindow], length),
             peaks[2],
             peaks[3],
             rmsDb (sums[outputLeftWindow], length),
             rmsDb (sums[outputRightWindow], length),
             reductions[0],
             reductions[1],
             meanReductionDb (sums[gainLeftWindow], length),
             meanReductionDb (sums[gainRightWindow], length) };
}

int MeteringProcessingThread::processPass() noexcept
{
    const auto length = windowLength.load (std::memory_order_relaxed);

    if (length <= 0)
        return 0;

    // The logarithm is monotonic, so the loudest sample and the smallest gain of a pass give
    // its peak and largest reduction: one conversion per pass instead of one per entry.
    std::array<float, 4> largestMagnitude {};
    std::array<float, 2> smallestGain { 1.0f, 1.0f };
    auto read = 0;

    if (auto* fifo = levelFifo.load (std::memory_order_acquire))
    {
        read = fifo->read (readerId, MAX_ENTRIES_PER_PASS,
                           [&] (const LevelFifoEntry& entry)
                           {
                               const auto incoming = windowValuesOf (entry);

                               for (size_t i = 0; i < 4; ++i)
                                   largestMagnitude[i] = std::max (largestMagnitude[i], std::abs (incoming[i]));

                               smallestGain[0] = std::min (smallestGain[0], incoming[gainLeftWindow]);
                               smallestGain[1] = std::min (smallestGain[1], incoming[gainRightWindow]);
                               takeIntoWindows (incoming, length);
                           });
    }

    std::array<float, 4> peaks {};
    for (size_t i = 0; i < 4; ++i)
        peaks[i] = peakDb (largestMagnitude[i]);

    // Without entries the reductions read 0 (a gain of 1).
    const std::array<float, 2> reductions { std::max (0.0f, reductionDb (smallestGain[0])),
                                            std::max (0.0f, reductionDb (smallestGain[1])) };

    const auto readings = readingsOf (peaks, reductions, length);

    for (size_t i = 0; i < readings.size(); ++i)
        ramps[i].feed (readings[i], isPeakKind (static_cast<int> (i)));

    if (sharedData != nullptr)
    {
        auto& slot = sharedData->meterSnapshots[slotIndex (readerId)];

        for (size_t i = 0; i < ramps.size(); ++i)
            slot.values[i].store (ramps[i].current, std::memory_order_relaxed);

        slot.ready.store (true, std::memory_order_release);
    }

    return read;
}

void MeteringProcessingThread::restReadings() noexcept
{
    resetRamps();

    if (sharedData != nullptr)
    {
        auto& slot = sharedData->meterSnapshots[slotIndex (readerId)];

        for (size_t i = 0; i < ramps.size(); ++i)
            slot.values[i].store (ramps[i].current, std::memory_order_relaxed);
    }
}

void MeteringProcessingThread::replayLastWindow() noexcept
{
    const auto length = windowLength.load (std::memory_order_relaxed);
    clearWindows (length);
    auto* fifo = levelFifo.load (std::memory_order_acquire);

    if (fifo == nullptr || length <= 0)
        return;

    // Entries are written in slot order, so a ring whose last slot was never written has not gone
    // round once: only the slots before the writer hold entries. The others hold empty ones, whose
    // zero gain would read as full reduction.
    const auto writer = fifo->getWriteIndex();
    const auto written = fifo->hasBeenWritten (LevelFifo::CAPACITY - 1) ? MAX_REPLAY_ENTRIES : writer;
    const auto replayed = std::min ({ length, written, MAX_REPLAY_ENTRIES });

    fifo->setCursor (readerId, (writer - replayed + LevelFifo::CAPACITY) % LevelFifo::CAPACITY);
    fifo->read (readerId, replayed,
                [this, length] (const LevelFifoEntry& entry) { takeIntoWindows (windowValuesOf (entry), length); });

    // The averages show the replayed window at once, as a thread that never parked would, instead
    // of gliding up from rest; the peaks rise with the next pass.
    const auto readings =
        readingsOf ({ METER_SILENCE_DB, METER_SILENCE_DB, METER_SILENCE_DB, METER_SILENCE_DB }, { 0.0f, 0.0f }, length);

    for (int i = 0; i < MeterSnapshot::NUM_VALUES; ++i)
        if (! isPeakKind (i))
            ramps[static_cast<size_t> (i)].reset (readings[static_cast<size_t> (i)], AVERAGE_GLIDE_PUBLISHES);
}

void MeteringProcessingThread::run()
{
    prepareWindows();
    auto* demand = sharedData != nullptr ? &sharedData->meterDemands[slotIndex (readerId)] : nullptr;

    if (demand != nullptr)
        demand->setConsumer (this);

    while (! threadShouldExit() && running.load (std::memory_order_acquire))
    {
        if (demand != nullptr && ! demand->isWanted())
        {
            restReadings();
            demand->parkWhileUnread (*this);
            replayLastWindow();
            continue;
        }

        const auto* fifo = levelFifo.load (std::memory_order_acquire);

        if (fifo == nullptr || fifo->getNumAvailable (readerId) == 0)
        {
            wait (IDLE_REST_MS);
            continue;
        }

        if (shouldRestAfterPass (processPass()))
            wait (PASS_REST_MS);
    }
}
} // namespace VESKVisualization
