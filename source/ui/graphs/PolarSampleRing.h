#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace VESKVisualization
{
/**
    The unprocessed input on its way from the audio thread to the polar thread: one producer, one
    consumer, at most CAPACITY - 1 entries unread. A full ring refuses the push; the audio thread
    never waits.
*/
class PolarSampleRing
{
public:
    /** One input sample frame. */
    struct Entry
    {
        float left = 0.0f;
        float right = 0.0f;
        /** The push attempt's number since the engine started. */
        std::int64_t sampleIndex = 0;
    };

    static constexpr std::uint64_t CAPACITY = 8192;
    static constexpr std::uint64_t MASK = CAPACITY - 1;

    PolarSampleRing() = default;

    /** Producer only: appends one entry, or returns false when CAPACITY - 1 entries are unread. */
    bool push (float left, float right, std::int64_t sampleIndex) noexcept
    {
        const auto w = writeIndex.load (std::memory_order_relaxed);
        const auto next = (w + 1) & MASK;

        if (next == readIndex.load (std::memory_order_acquire))
            return false;

        entries[static_cast<size_t> (w)] = { left, right, sampleIndex };
        writeIndex.store (next, std::memory_order_release);
        return true;
    }

    /** Consumer only: entries waiting to be read. */
    int getNumWaiting() const noexcept
    {
        return static_cast<int> (
            (writeIndex.load (std::memory_order_acquire) - readIndex.load (std::memory_order_relaxed)) & MASK);
    }

    /** Consumer only: copies up to maxEntries waiting entries into destination and frees their slots. */
    int pop (Entry* destination, int maxEntries) noexcept
    {
        const auto r = readIndex.load (std::memory_order_relaxed);
        const auto count = juce::jmin (maxEntries, getNumWaiting());

        for (int i = 0; i < count; ++i)
            destination[i] = entries[static_cast<size_t> ((r + static_cast<std::uint64_t> (i)) & MASK)];

        readIndex.store ((r + static_cast<std::uint64_t> (count)) & MASK, std::memory_order_release);
        return count;
    }

    /** Empties the ring; only while neither side is active. */
    void reset() noexcept
    {
        writeIndex.store (0, std::memory_order_relaxed);
        readIndex.store (0, std::memory_order_relaxed);
    }

    std::array<Entry, CAPACITY> entries {};
    std::atomic<std::uint64_t> writeIndex { 0 };
    std::atomic<std::uint64_t> readIndex { 0 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarSampleRing)
};
} // namespace VESKVisualization
