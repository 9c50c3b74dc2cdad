#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

/**
    The true peaks that blocks take from the loudness modules, kept for every reader.

    publishedLoudness holds only the latest true peak of each channel, and a peak that stands for
    one block (a click measured in one pass, taken by a 32-sample block) is gone before a panel
    reading every 16 ms sees it. So every block that took a newly measured peak also appends its
    four true peaks here with a running number. A reader keeps the number it saw last and takes
    the largest of each channel since then; readers never take anything from each other, and any
    number of them may read at any time.

    One writer (the audio thread), any number of readers; nobody waits, locks or allocates. Each
    channel of an entry is one 64-bit word holding the entry's number beside the value, so a reader
    knows whether a slot still holds the entry it looks for. A reader that falls more than CAPACITY
    entries behind (about 0.7 s at 192 kHz) gets the largest of the last CAPACITY.
*/
class PublishedTruePeaks
{
public:
    /** Input left, input right, output left, output right. */
    static constexpr int NUM_CHANNELS = 4;
    static constexpr int CAPACITY = 256;

    /** True peaks in dBTP, in channel order. */
    using Peaks = std::array<float, NUM_CHANNELS>;

    /** Writer: appends the peaks of one block. */
    void publish (const Peaks& peaks) noexcept;

    /** Writer: every reader forgets what was published so far (the loudness was reset). */
    void clear() noexcept;

    /** One reader's view: the number of the last entry it took. Belongs to one thread. */
    class Reader
    {
    public:
        /** The largest peak of each channel among the entries published since this reader last
            looked; nothing when there was none. A reader's first look only finds its place: what
            came before it is not news. */
        std::optional<Peaks> takeNew (const PublishedTruePeaks& source) noexcept;

        /** The next look only finds its place again, as the first does. */
        void restart() noexcept { placed = false; }

    private:
        std::uint64_t lastTaken = 0;
        bool placed = false;
    };

private:
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free, "the audio thread publishes the peaks");

    std::array<std::array<std::atomic<std::uint64_t>, NUM_CHANNELS>, CAPACITY> slots {};
    std::atomic<std::uint64_t> newestEntry { 0 };
    std::atomic<std::uint64_t> clearedThrough { 0 };
};
