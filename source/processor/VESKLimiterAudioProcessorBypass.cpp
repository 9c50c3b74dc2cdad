/*
 * Delays the input through a circular buffer and uses that delayed copy both as the bypassed
 * output and as the dry side of a crossfade. feedBypassLatencyRing fills delayedDryBuffer, which
 * the host bypass, writeBypassOutput and setUpExitRamp then read, so the ring has to be fed first
 * for the same block. setUpExitRamp stores the dry signal before the buffer is processed in place,
 * and applyExitRamp blends it with the result afterwards. The ramp position carries over from
 * block to block, so a ramp may span many of them.
 */
#include "processor/VESKLimiterAudioProcessor.h"

#include <algorithm>
#include <cmath>

// The bypass path: the dry delay line that keeps the unprocessed signal aligned with the reported
// latency, the host's own bypass, and the exit ramp from the dry into the processed signal after
// the bypass parameter is switched off.

namespace
{
// Exit ramp after bypass: hold the dry signal, then crossfade linearly into the processed one.
constexpr double RAMP_HOLD_SECONDS = 0.02;
constexpr double RAMP_FADE_SECONDS = 0.05;
constexpr double FALLBACK_SAMPLE_RATE_HZ = 48000.0;
} // namespace

// The flag passed in decides what the next block does: with true, a following block with bypass
// off starts an exit ramp; with false it does not. Zero position and zero lengths together mean
// that no ramp is running.
void VESKLimiterAudioProcessor::clearBypassRamp (bool bypass) noexcept
{
    rampDryBuffer.clear();
    wasBypassed = bypass;
    rampPosition = 0;
    holdSamples = 0;
    fadeSamples = 0;
}

void VESKLimiterAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The message thread may be re-preparing the dry line for a served full reset.
    if (processingSuspended.load (std::memory_order_acquire))
    {
        buffer.clear();
        return;
    }

    const int numSamples = buffer.getNumSamples();
    const int mainInputChannels = getBusCount (true) > 0 ? getChannelCountOfBus (true, 0) : 0;

    // Output channels without a main input hold no dry signal, so they are silenced here, ahead of
    // the early return below. Without a delay line the remaining channels pass through undelayed.
    for (int c = mainInputChannels; c < std::min (getTotalNumOutputChannels(), buffer.getNumChannels()); ++c)
        buffer.clear (c, 0, numSamples);

    if (dryDelayLength < 1)
        return;

    // Blocks longer than the prepared size are cut up, so the delayed buffer need not grow: 1200
    // samples with a prepared size of 512 run as 512, 512 and 176. The lower bound of 1 keeps the
    // loop step positive.
    const int pieceLength = preparedBlockSize >= 1 ? preparedBlockSize : std::max (1, numSamples);

    for (int start = 0; start < numSamples; start += pieceLength)
    {
        auto part = viewOf (buffer, start, std::min (pieceLength, numSamples - start));
        const int n = part.getNumSamples();
        feedBypassLatencyRing (part);

        // The feed returns early when the ring is unusable, which can leave the delayed buffer too
        // short; this piece then keeps its input.
        if (delayedDryBuffer.getNumSamples() < n)
            continue;

        const int channels = std::min ({ part.getNumChannels(), delayedDryBuffer.getNumChannels(), mainInputChannels });
        for (int c = 0; c < channels; ++c)
        {
            if (delayedDryBuffer.hasBeenCleared())
                part.clear (c, 0, n);
            else
                part.copyFrom (c, 0, delayedDryBuffer, c, 0, n);
        }
    }
}

// Writes the block into the ring and leaves the same number of delayed samples at the start of
// delayedDryBuffer. It must run once per block: a second call would advance the write position
// again and shift the dry signal in time.
void VESKLimiterAudioProcessor::feedBypassLatencyRing (const juce::AudioBuffer<float>& block) noexcept
{
    const int numSamples = block.getNumSamples();
    if (dryDelayLength < 1 || dryDelayRing.getNumSamples() < dryDelayLength || numSamples == 0)
        return;

    // Each sample is written before the delayed one is read, so delay 0 returns the current
    // sample. A delay equal to the ring length would land on that same slot, hence the limit of
    // one less.
    const int delay = juce::jlimit (0, dryDelayLength - 1, reportedLatencySamples.load (std::memory_order_relaxed));
    const int ringChannels = dryDelayRing.getNumChannels();

    // The delayed block keeps its prepared capacity: a shorter block uses its first samples, so
    // nothing is reallocated from one block size to the next.
    if (delayedDryBuffer.getNumChannels() != ringChannels || delayedDryBuffer.getNumSamples() < numSamples)
        delayedDryBuffer.setSize (ringChannels, std::max (numSamples, delayedDryBuffer.getNumSamples()), false, false,
                                  true);

    const int channels = std::min (ringChannels, block.getNumChannels());
    for (int c = 0; c < channels; ++c)
    {
        const float* source = block.getReadPointer (c);
        float* ring = dryDelayRing.getWritePointer (c);
        float* delayed = delayedDryBuffer.getWritePointer (c);

        int writePosition = dryDelayWritePosition;
        // With length 8, write position 2 and delay 5, the read position is -3 and wraps to 5.
        int readPosition = writePosition - delay;
        if (readPosition < 0)
            readPosition += dryDelayLength;

        for (int k = 0; k < numSamples; ++k)
        {
            ring[writePosition] = source[k];
            delayed[k] = ring[readPosition];

            if (++writePosition == dryDelayLength)
                writePosition = 0;
            if (++readPosition == dryDelayLength)
                readPosition = 0;
        }
    }

    // Ring channels that got no input must not replay samples from an earlier block.
    if (channels == 0)
        delayedDryBuffer.clear();
    else
        for (int c = channels; c < ringChannels; ++c)
            delayedDryBuffer.clear (c, 0, numSamples);

    // Every channel starts from the same position, so it moves on only after the channel loop.
    // With length 8, position 6 and 5 samples, it becomes 3.
    dryDelayWritePosition = (dryDelayWritePosition + numSamples) % dryDelayLength;
}

// Prepares the dry side of the ramp. Call it while the buffer still holds unprocessed input,
// because the fallback below copies the dry signal from there.
void VESKLimiterAudioProcessor::setUpExitRamp (const juce::AudioBuffer<float>& buffer, bool bypass) noexcept
{
    const int numSamples = buffer.getNumSamples();

    if (bypass)
    {
        rampPosition = holdSamples = fadeSamples = 0;
        return;
    }

    // Restarts the ramp for as long as wasBypassed is still set, so the flag has to drop after the
    // first block with bypass off. At 48000 Hz the hold is 960 samples and the fade 2400.
    if (wasBypassed)
    {
        const double rate = preparedSampleRate.load (std::memory_order_relaxed) > 0.0
                                ? preparedSampleRate.load (std::memory_order_relaxed)
                                : FALLBACK_SAMPLE_RATE_HZ;
        holdSamples = std::max (1, (int) std::floor (rate * RAMP_HOLD_SECONDS + 0.5));
        fadeSamples = std::max (1, (int) std::floor (rate * RAMP_FADE_SECONDS + 0.5));
        rampPosition = 0;
    }

    if (rampPosition >= holdSamples + fadeSamples)
        return;

    const int channels = buffer.getNumChannels();
    if (rampDryBuffer.getNumChannels() != channels || rampDryBuffer.getNumSamples() < numSamples)
        rampDryBuffer.setSize (channels, std::max (numSamples, rampDryBuffer.getNumSamples()), false, false, true);

    if (dryDelayLength >= 1 && delayedDryBuffer.getNumSamples() >= numSamples && delayedDryBuffer.getNumChannels() > 0)
    {
        for (int c = 0; c < rampDryBuffer.getNumChannels(); ++c)
        {
            if (delayedDryBuffer.hasBeenCleared())
                rampDryBuffer.clear (c, 0, numSamples);
            else
                rampDryBuffer.copyFrom (c, 0, delayedDryBuffer, std::min (c, delayedDryBuffer.getNumChannels() - 1), 0,
                                        numSamples);
        }
    }
    else
    {
        for (int c = 0; c < channels; ++c)
            rampDryBuffer.copyFrom (c, 0, buffer, c, 0, numSamples);
    }
}

void VESKLimiterAudioProcessor::writeBypassOutput (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    if (dryDelayLength < 1 || delayedDryBuffer.getNumSamples() < numSamples)
        return;

    for (int c = 0; c < std::min (buffer.getNumChannels(), delayedDryBuffer.getNumChannels()); ++c)
    {
        if (delayedDryBuffer.hasBeenCleared())
            buffer.clear (c, 0, numSamples);
        else
            buffer.copyFrom (c, 0, delayedDryBuffer, c, 0, numSamples);
    }
}

void VESKLimiterAudioProcessor::applyExitRamp (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    const int rampLength = holdSamples + fadeSamples;
    if (rampPosition >= rampLength || rampDryBuffer.getNumSamples() < numSamples)
        return;

    // Only the rest of the ramp is blended: at position 3000 of 3360, a 512-sample block mixes 360
    // samples and leaves 152 fully processed.
    const int count = std::min (rampLength - rampPosition, numSamples);
    const int channels = std::min (rampDryBuffer.getNumChannels(), buffer.getNumChannels());

    for (int c = 0; c < channels; ++c)
    {
        const float* dry = rampDryBuffer.getReadPointer (c);
        float* out = buffer.getWritePointer (c);

        for (int t = 0; t < count; ++t)
        {
            const int p = rampPosition + t;
            // The + 1 makes the last fade sample reach full gain, so no step follows the ramp.
            // With a hold of 960 and a fade of 2400, position 960 gives 1/2400 and position 3359
            // gives 1.
            const float gain =
                p < holdSamples ? 0.0f : juce::jlimit (0.0f, 1.0f, (float) (p - holdSamples + 1) / (float) fadeSamples);
            out[t] = dry[t] + gain * (out[t] - dry[t]);
        }
    }

    rampPosition += count;
    if (rampPosition >= rampLength)
        rampPosition = holdSamples = fadeSamples = 0;
}
