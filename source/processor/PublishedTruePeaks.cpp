#include "processor/PublishedTruePeaks.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace
{
// A slot's word: the low 32 bits of the entry's number above the value's float bits. Entry 0 is
// no entry, and every slot starts as a word of 0, so a slot never written matches nothing.
constexpr int ENTRY_TAG_SHIFT = 32;

constexpr std::uint64_t slotWord (std::uint64_t entry, float dbtp) noexcept
{
    return (entry << ENTRY_TAG_SHIFT) | std::bit_cast<std::uint32_t> (dbtp);
}

constexpr std::uint32_t entryTagOf (std::uint64_t word) noexcept
{
    return static_cast<std::uint32_t> (word >> ENTRY_TAG_SHIFT);
}

constexpr float valueOf (std::uint64_t word) noexcept
{
    return std::bit_cast<float> (static_cast<std::uint32_t> (word));
}
} // namespace

void PublishedTruePeaks::publish (const Peaks& peaks) noexcept
{
    const auto entry = newestEntry.load (std::memory_order_relaxed) + 1;
    auto& slot = slots[(size_t) (entry % CAPACITY)];

    for (size_t c = 0; c < NUM_CHANNELS; ++c)
        slot[c].store (slotWord (entry, peaks[c]), std::memory_order_release);

    // After the words: a reader that sees the number finds the entry (or a later one in its slot).
    newestEntry.store (entry, std::memory_order_release);
}

void PublishedTruePeaks::clear() noexcept
{
    clearedThrough.store (newestEntry.load (std::memory_order_relaxed), std::memory_order_release);
}

std::optional<PublishedTruePeaks::Peaks> PublishedTruePeaks::Reader::takeNew (const PublishedTruePeaks& source) noexcept
{
    const auto newest = source.newestEntry.load (std::memory_order_acquire);
    auto from = std::max (lastTaken, source.clearedThrough.load (std::memory_order_acquire));
    const bool wasPlaced = std::exchange (placed, true);
    lastTaken = newest;

    if (! wasPlaced || newest <= from)
        return std::nullopt;

    if (newest - from > (std::uint64_t) CAPACITY)
        from = newest - (std::uint64_t) CAPACITY;

    Peaks largest;
    largest.fill (-std::numeric_limits<float>::infinity());
    bool found = false;

    for (auto entry = from + 1; entry <= newest; ++entry)
    {
        const auto& slot = source.slots[(size_t) (entry % CAPACITY)];

        for (size_t c = 0; c < NUM_CHANNELS; ++c)
        {
            // A slot the writer has since filled again holds a later entry, which a later look
            // takes; a value that is not a number never beats one that is.
            const auto word = slot[c].load (std::memory_order_acquire);
            if (entryTagOf (word) != static_cast<std::uint32_t> (entry))
                continue;

            found = true;
            largest[c] = std::max (largest[c], valueOf (word));
        }
    }

    return found ? std::optional<Peaks> (largest) : std::nullopt;
}
