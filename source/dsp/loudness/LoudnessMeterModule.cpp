#include "dsp/loudness/LoudnessMeterModule.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

namespace
{
constexpr int FLOATS_PER_PASS = 2 * LoudnessMeterModule::FRAMES_PER_PASS;

// A held true peak: the float's bits in the low half of the word, and this bit once the reader has
// taken the value, which makes the next pass replace it instead of raising it.
constexpr std::uint64_t TRUE_PEAK_TAKEN = std::uint64_t { 1 } << 32;
static_assert (std::atomic<std::uint64_t>::is_always_lock_free, "the audio thread takes the held true peaks");

constexpr std::uint64_t truePeakWord (float dbtp) noexcept
{
    return std::bit_cast<std::uint32_t> (dbtp);
}

constexpr float truePeakOf (std::uint64_t word) noexcept
{
    return std::bit_cast<float> (static_cast<std::uint32_t> (word));
}
} // namespace

std::chrono::microseconds LoudnessMeterModule::restBeforeNextWake (int queuedFloats, double rate) noexcept
{
    // Until PASSES_PER_WAKE passes are queued at the sample rate, within [SHORTEST_REST,
    // LONGEST_REST], so the worker wakes a third as often as one pass at a time would have it.
    // The passes of a burst land within a block or two of each other: the loudness values, over
    // windows of 400 ms and more, barely move from one to the next and the last one stands for
    // them, but a true peak may lie in one pass alone, so each channel holds the largest of the
    // passes until the processor takes it.
    constexpr int wanted = PASSES_PER_WAKE * FLOATS_PER_PASS;
    const auto missingFrames = std::max (0, wanted - queuedFloats) / 2;
    const auto rest = std::chrono::microseconds (rate > 0.0 ? (long long) (1.0e6 * missingFrames / rate) : 0LL);
    return std::clamp<std::chrono::microseconds> (rest, SHORTEST_REST, LONGEST_REST);
}

namespace
{
float publishable (double value)
{
    const auto f = static_cast<float> (value);
    return std::isfinite (f) ? f : LoudnessMeterModule::NO_VALUE;
}

// Sequentially consistent: a pass that publishes while a reset is asked for must see the reset's
// flag whenever its values land after the reset's defaults (see publishPass).
void storePair (std::atomic<float> (&pair)[2], float value)
{
    pair[0].store (value);
    pair[1].store (value);
}
} // namespace

LoudnessMeterModule::LoudnessMeterModule (Drive d)
    : drive (d)
    , stackData (std::make_unique<LoudnessMeterPluginStackData>())
    , persistentData (std::make_unique<LoudnessMeterPluginPersistentData>())
    , ring (static_cast<std::size_t> (RING_CAPACITY_FLOATS), 0.0f)
    , discardedLeft (static_cast<std::size_t> (FRAMES_PER_PASS))
    , discardedRight (static_cast<std::size_t> (FRAMES_PER_PASS))
{
    stackData->pd = persistentData.get();
    passBlock.set_size (FRAMES_PER_PASS, 2);
    writeDefaultResults();
}

LoudnessMeterModule::~LoudnessMeterModule()
{
    release();
}

void LoudnessMeterModule::prepare (double newSampleRate, int newBlockSize)
{
    // The worker reads the rate to pace itself: it stops before the rate changes.
    stopWorker();
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    auto& pd = *persistentData;

    if (! isPrepared)
    {
        configureLoudnessMeterPlugin (pd);
        pd.plugin.lifecycle = coder::Lifecycle::setUp;
        isPrepared = true;
        pd.plugin.sampleRate = sampleRate;
        pd.plugin.resetImpl();
    }
    else if (pd.configured)
    {
        pd.plugin.sampleRate = sampleRate;

        if (pd.plugin.lifecycle == coder::Lifecycle::setUp)
            pd.plugin.resetImpl();
    }
    else
    {
        configureLoudnessMeterPlugin (pd);
        pd.plugin.sampleRate = sampleRate;
    }

    readIndex.store (0, std::memory_order_relaxed);
    writeIndex.store (0, std::memory_order_relaxed);
    std::fill (ring.begin(), ring.end(), 0.0f);
    resetRequested.store (false, std::memory_order_relaxed);
    droppedBlocks.store (0, std::memory_order_relaxed);
    measuredFrames.store (0, std::memory_order_relaxed);
    writeDefaultResults();

    stopRequested.store (false, std::memory_order_relaxed);

    if (drive == Drive::workerThread)
        workerThread = std::make_unique<std::thread> ([this] { processingThreadMain(); });
}

void LoudnessMeterModule::pushSamples (const float* left, const float* right, int numSamples)
{
    if (numSamples <= 0 || left == nullptr)
        return;

    if (right == nullptr)
        right = left;

    const auto write = writeIndex.load (std::memory_order_relaxed);
    const auto read = readIndex.load (std::memory_order_acquire);
    const auto freeFloats = static_cast<long long> (ringCapacity - 1 - queuedFloats (read, write));

    if (freeFloats < 2LL * numSamples)
    {
        droppedBlocks.fetch_add (1, std::memory_order_relaxed);
        return;
    }

    // Both indices are even and the capacity is even, so a frame never straddles the wrap.
    auto position = static_cast<std::size_t> (write);
    const auto end = static_cast<std::size_t> (ringCapacity);

    for (auto k = 0; k < numSamples; ++k)
    {
        ring[position] = left[k];
        ring[position + 1] = right[k];
        position += 2;

        if (position == end)
            position = 0;
    }

    writeIndex.store (static_cast<int> (position), std::memory_order_release);
}

void LoudnessMeterModule::release()
{
    stopWorker();

    if (isPrepared)
    {
        persistentData->plugin.markReleased();
        isPrepared = false;
    }
}

void LoudnessMeterModule::requestReset()
{
    // The flag before the defaults: a pass whose results land after these defaults then sees it.
    resetRequested.store (true);
    writeDefaultResults();
}

int LoudnessMeterModule::drainQueue()
{
    jassert (drive == Drive::manual);
    return drive == Drive::manual ? runPendingPasses() : 0;
}

bool LoudnessMeterModule::runOnePass (const std::function<void (PassPoint)>& hook)
{
    jassert (drive == Drive::manual);

    if (drive != Drive::manual || ! isPrepared)
        return false;

    serveResetIfRequested();
    return runPass (hook != nullptr ? &hook : nullptr);
}

void LoudnessMeterModule::processingThreadMain()
{
    // Passes follow each other while a full pass is queued, so the worker keeps up at any rate;
    // once caught up it rests until a few passes have gathered (the ring holds far more), or
    // until a stop wakes it.
    while (! stopRequested.load (std::memory_order_acquire))
    {
        runPendingPasses();
        const auto rest = restBeforeNextWake (
            queuedFloats (readIndex.load (std::memory_order_relaxed), writeIndex.load (std::memory_order_acquire)),
            isPrepared ? sampleRate : 0.0);

        std::unique_lock<std::mutex> lock (stopMutex);
        stopCondition.wait_for (lock, rest, [this] { return stopRequested.load (std::memory_order_acquire); });
    }
}

int LoudnessMeterModule::runPendingPasses()
{
    if (! isPrepared)
        return 0;

    auto passes = 0;

    for (;;)
    {
        serveResetIfRequested();

        if (! runPass (nullptr))
            break;

        ++passes;

        if (stopRequested.load (std::memory_order_acquire))
            break;
    }

    return passes;
}

void LoudnessMeterModule::serveResetIfRequested()
{
    if (! resetRequested.exchange (false, std::memory_order_acq_rel))
        return;

    readIndex.store (writeIndex.load (std::memory_order_acquire), std::memory_order_release);

    auto& pd = *persistentData;
    pd.plugin.sampleRate = sampleRate;

    if (! pd.configured)
        configureLoudnessMeterPlugin (pd);
    else if (pd.plugin.lifecycle == coder::Lifecycle::setUp)
        pd.plugin.resetImpl();

    measuredFrames.store (0, std::memory_order_release);
    writeDefaultResults();
}

bool LoudnessMeterModule::runPass (const std::function<void (PassPoint)>* hook)
{
    const auto read = readIndex.load (std::memory_order_relaxed);
    const auto write = writeIndex.load (std::memory_order_acquire);
    const auto queued = queuedFloats (read, write);

    if (queued < FLOATS_PER_PASS)
        return false;

    const auto frames = std::min (queued, FLOATS_PER_PASS) / 2;
    passBlock.set_size (frames, 2);
    auto* left = passBlock.column (0);
    auto* right = passBlock.column (1);
    auto position = static_cast<std::size_t> (read);
    const auto end = static_cast<std::size_t> (ringCapacity);

    for (auto k = 0; k < frames; ++k)
    {
        left[k] = ring[position];
        right[k] = ring[position + 1];
        position += 2;

        if (position == end)
            position = 0;
    }

    readIndex.store (static_cast<int> (position), std::memory_order_release);

    auto outCount1 = 0, outCount2 = 0;
    processEntryPoint (stackData.get(), frames, left, &frames, right, &frames, discardedLeft.data(), &outCount1,
                       discardedRight.data(), &outCount2);

    persistentData->plugin.meter.computeChannelTruePeaks (stackData.get(), passBlock, truePeakResult);

    if (hook != nullptr)
        (*hook) (PassPoint::measured);

    publishPass (hook);

    // Counted once published: a reader that waits for the count finds the pass's results.
    measuredFrames.fetch_add (static_cast<std::uint64_t> (frames), std::memory_order_release);
    return true;
}

void LoudnessMeterModule::publishPass (const std::function<void (PassPoint)>* hook)
{
    // A reset asked for while this pass ran (or since the last one was served) leaves its defaults
    // standing: the pass measured samples and a history from before it.
    if (resetRequested.load())
        return;

    if (hook != nullptr)
        (*hook) (PassPoint::aboutToStore);

    const auto& meter = persistentData->plugin.meter;
    storePair (momentaryLufs, publishable (meter.momentaryLoudness));
    storePair (shortTermLufs, publishable (meter.shortTermLoudness));
    storePair (integratedLufs, publishable (meter.integratedLoudness));
    storePair (loudnessRangeLu, publishable (meter.loudnessRange));

    // Each channel's own true peak, as measured: the true peak of silence is published as −∞ (a
    // meter shows it as "no peak", not as −100).
    if (truePeakResult.numel() == 2)
        for (auto c = 0; c < 2; ++c)
            holdTruePeak (c, static_cast<float> (truePeakResult[c]));

    // The reset may have written its defaults between the check above and these stores; its flag
    // was set before them, so it shows here, and the defaults go back.
    if (resetRequested.load())
        writeDefaultResults();
}

void LoudnessMeterModule::stopWorker()
{
    {
        // Under the worker's lock, so that the flag cannot fall between its check and its rest.
        const std::lock_guard<std::mutex> lock (stopMutex);
        stopRequested.store (true, std::memory_order_release);
    }

    stopCondition.notify_all();

    if (workerThread != nullptr && workerThread->joinable())
        workerThread->join();

    workerThread.reset();
}

void LoudnessMeterModule::writeDefaultResults()
{
    for (auto* pair : { &momentaryLufs, &shortTermLufs, &integratedLufs })
        storePair (*pair, DEFAULT_LOUDNESS_LUFS);

    storePair (loudnessRangeLu, DEFAULT_RANGE_LU);

    // A default is no measurement: the next pass replaces it.
    for (auto& word : truePeakWords)
        word.store (truePeakWord (NO_VALUE) | TRUE_PEAK_TAKEN);
}

void LoudnessMeterModule::holdTruePeak (int channel, float dbtp) noexcept
{
    auto& word = truePeakWords[channel];
    auto held = word.load();

    // As the measurement itself does, a value that is not a number never replaces one that is.
    // Sequentially consistent, as the other results (see storePair).
    for (;;)
    {
        const auto value = truePeakOf (held);
        const bool replaces =
            (held & TRUE_PEAK_TAKEN) != 0 || dbtp > value || (std::isnan (value) && ! std::isnan (dbtp));

        if (! replaces || word.compare_exchange_weak (held, truePeakWord (dbtp)))
            return;
    }
}

float LoudnessMeterModule::getTruePeakDbtp (int channel) const noexcept
{
    return truePeakOf (truePeakWords[channel].load());
}

LoudnessMeterModule::TakenTruePeak LoudnessMeterModule::takeTruePeak (int channel) noexcept
{
    const auto held = truePeakWords[channel].fetch_or (TRUE_PEAK_TAKEN);
    return { truePeakOf (held), (held & TRUE_PEAK_TAKEN) == 0 };
}

int LoudnessMeterModule::queuedFloats (int read, int write) const noexcept
{
    const auto queued = write - read;
    return queued < 0 ? queued + ringCapacity : queued;
}
