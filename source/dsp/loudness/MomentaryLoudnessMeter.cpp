/*
 * Drives the momentary measurement from float blocks of any length and publishes the latest
 * loudness in an atomic that other threads can read. The measurement state belongs to the thread
 * calling processSamples; requestReset only clears the shown value and raises a flag, which the
 * next processSamples serves before measuring.
 */
#include "dsp/loudness/MomentaryLoudnessMeter.h"

#include <algorithm>
#include <cmath>

namespace VESK_LoudnessMomentary
{
void MomentaryLoudnessMeter::prepare (double newSampleRate)
{
    sampleRate = newSampleRate > 0.0 && std::isfinite (newSampleRate) ? newSampleRate : DEFAULT_SAMPLE_RATE_HZ;

    if (isInitialised)
        loudness_momentary_terminate (momentaryState);

    reinitialise();
    // The restart just done covers a reset still pending, so it is not served a second time.
    resetRequested.store (false, std::memory_order_relaxed);
}

float MomentaryLoudnessMeter::processSamples (const float* left, const float* right, int numSamples)
{
    // Reading and clearing in one step keeps a request that arrives later for the next call;
    // acquire pairs with the release in requestReset.
    if (resetRequested.exchange (false, std::memory_order_acquire))
    {
        if (isInitialised)
            loudness_momentary_terminate (momentaryState);

        reinitialise();
    }

    if (! isInitialised)
        reinitialise();

    if (left == nullptr || numSamples <= 0)
        return lastMomentaryLufs.load (std::memory_order_relaxed);

    if (right == nullptr)
        right = left;

    constexpr auto chunkFrames = LoudnessMomentaryPersistentData::MAX_FRAMES;
    auto result = static_cast<double> (NO_VALUE);

    // 1200 frames run as 512, 512 and 176. The right column starts at n, not at 512, because the
    // measurement reads it directly behind the left; the last chunk's loudness is the one
    // published.
    for (auto start = 0; start < numSamples; start += chunkFrames)
    {
        const auto n = std::min (chunkFrames, numSamples - start);
        std::copy (left + start, left + start + n, inputBlock);
        std::copy (right + start, right + start + n, inputBlock + n);
        const int size[2] { n, 2 };
        result = loudness_momentary (momentaryState, inputBlock, size, sampleRate);
    }

    const auto value = static_cast<float> (result);
    const auto published = std::isfinite (value) ? value : NO_VALUE;
    lastMomentaryLufs.store (published, std::memory_order_relaxed);
    return published;
}

void MomentaryLoudnessMeter::release()
{
    if (isInitialised)
    {
        loudness_momentary_terminate (momentaryState);
        isInitialised = false;
    }

    lastMomentaryLufs.store (NO_VALUE, std::memory_order_relaxed);
}

void MomentaryLoudnessMeter::requestReset()
{
    lastMomentaryLufs.store (NO_VALUE, std::memory_order_relaxed);
    resetRequested.store (true, std::memory_order_release);
}

void MomentaryLoudnessMeter::reinitialise()
{
    loudness_momentary_initialize (momentaryState);
    lastMomentaryLufs.store (NO_VALUE, std::memory_order_relaxed);
    isInitialised = true;
}
} // namespace VESK_LoudnessMomentary
