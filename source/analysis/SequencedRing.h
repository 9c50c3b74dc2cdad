#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <tuple>

/**
    A fixed-capacity ring with one writer (the audio thread) and any number of readers, each of
    which owns one read cursor.

    Every record carries a sequence number: the writer makes it odd before it touches the data and
    even again afterwards, so a reader that sees the same even number before and after copying the
    data holds one complete write. The writer never waits and never looks at the cursors; a reader
    that falls a whole lap behind silently loses that lap, because its backlog is only known modulo
    the capacity.

    Record types provide an int32 `sequence` and a static `dataFields()` returning a tuple of
    pointers to their payload members. Every field is accessed through std::atomic_ref, so the
    records stay plain, copyable structs while the concurrent accesses stay well defined. The data
    stores are release stores and the data loads acquire loads: a reader that sees any part of a
    new write is then guaranteed to see that write's odd sequence on its second look (on x86 both
    are ordinary moves).

    The ring is large (it holds every record by value) and must live on the heap or inside an
    object that does.
*/
template <typename Record, int Capacity, int NumCursors>
class SequencedRing
{
public:
    static_assert (Capacity > 1, "a ring needs at least two slots");
    static_assert (NumCursors > 0, "a ring needs at least one reader");

    /** The record type. */
    using RecordType = Record;

    /** Number of records the ring holds. */
    static constexpr int CAPACITY = Capacity;
    /** Number of read cursors, one per consumer. */
    static constexpr int NUM_CURSORS = NumCursors;

    /** What one attempt to take the next record found. */
    enum class ReadResult
    {
        empty, ///< the cursor has caught up with the writer
        read,  ///< a complete record was copied and the cursor moved on
        torn   ///< the record was being rewritten, twice in a row; the cursor stays on it
    };

    /** Builds a cleared ring: every record written once with zero data (sequence 2), the write
        index and every cursor at 0. */
    SequencedRing() noexcept
    {
        const Record zero {};
        for (int i = 0; i < CAPACITY; ++i)
            write (zero);

        writeIndex.store (0, std::memory_order_release);
        for (auto& cursor : cursors)
            cursor.store (0, std::memory_order_relaxed);
    }

    //==============================================================================
    /** Writer only: appends one record (its `sequence` field is ignored). */
    void write (const Record& data) noexcept
    {
        beginWrite();
        finishWrite (data);
    }

    /** Writer only: marks the next slot as being written (odd sequence). Must be followed by
        finishWrite before the next write. Split from write() so that a writer can hold a slot
        open, which is also how tests catch a reader meeting a record mid-write. */
    void beginWrite() noexcept
    {
        auto& slot = records[(size_t) writeIndex.load (std::memory_order_relaxed)];
        pendingSequence = sequenceOf (slot).load (std::memory_order_relaxed);
        sequenceOf (slot).store (bump (pendingSequence, 1), std::memory_order_relaxed);
    }

    /** Writer only: stores the data into the slot opened by beginWrite, completes it (even
        sequence) and publishes it by advancing the write index. */
    void finishWrite (const Record& data) noexcept
    {
        const int w = writeIndex.load (std::memory_order_relaxed);
        auto& slot = records[(size_t) w];

        std::apply ([&] (auto... field)
                    { (std::atomic_ref (slot.*field).store (data.*field, std::memory_order_release), ...); },
                    Record::dataFields());

        sequenceOf (slot).store (bump (pendingSequence, 2), std::memory_order_release);
        writeIndex.store (w + 1 == CAPACITY ? 0 : w + 1, std::memory_order_release);
    }

    //==============================================================================
    /** The slot the next record goes to (0 … CAPACITY − 1). */
    int getWriteIndex() const noexcept { return writeIndex.load (std::memory_order_acquire); }

    /** The given consumer's cursor. */
    int getCursor (int cursorIndex) const noexcept { return cursorAt (cursorIndex).load (std::memory_order_relaxed); }

    /** Moves the given consumer's cursor, e.g. to the write index to skip a backlog. Only the
        cursor's owner may call this. */
    void setCursor (int cursorIndex, int position) noexcept
    {
        jassert (position >= 0 && position < CAPACITY);
        cursorAt (cursorIndex).store (position, std::memory_order_relaxed);
    }

    /** Records written since the consumer last read, modulo the capacity. */
    int getNumAvailable (int cursorIndex) const noexcept
    {
        const int w = getWriteIndex();
        const int c = getCursor (cursorIndex);
        return (w - c + CAPACITY) % CAPACITY;
    }

    /** Takes the consumer's next record into `out`. A record caught mid-write is tried once
        more; if it is still not complete the cursor stays on it and `torn` is returned, so that
        a later attempt gets it (a torn record is never skipped). */
    ReadResult readNext (int cursorIndex, Record& out) noexcept
    {
        auto& cursor = cursorAt (cursorIndex);
        const int c = cursor.load (std::memory_order_relaxed);

        if (c == writeIndex.load (std::memory_order_acquire))
            return ReadResult::empty;

        return takeAt (cursor, c, out) ? ReadResult::read : ReadResult::torn;
    }

    /** One reading pass for a consumer: takes at most `maxRecords` of the records available when
        the pass starts, calling `consume (const Record&)` for each, and stops early at a record
        that is still torn after one retry. Returns the number of records consumed. */
    template <typename Consume>
    int read (int cursorIndex, int maxRecords,
              Consume&& consume) noexcept (noexcept (consume (std::declval<const Record&>())))
    {
        auto& cursor = cursorAt (cursorIndex);
        const int budget = juce::jmin (maxRecords, getNumAvailable (cursorIndex));

        Record record;
        int consumed = 0;

        while (consumed < budget)
        {
            if (! takeAt (cursor, cursor.load (std::memory_order_relaxed), record))
                break;

            consume (static_cast<const Record&> (record));
            ++consumed;
        }

        return consumed;
    }

    /** Copies the record in the given slot without touching any cursor; false when it is being
        written. For inspection (tests, diagnostics), not for consuming. */
    bool peek (int slotIndex, Record& out) noexcept
    {
        jassert (slotIndex >= 0 && slotIndex < CAPACITY);
        return tryCopy (records[(size_t) slotIndex], out);
    }

    /** Whether the writer has begun a write into the given slot since the ring was built; until
        then the slot holds the construction's zero record. */
    bool hasBeenWritten (int slotIndex) noexcept
    {
        jassert (slotIndex >= 0 && slotIndex < CAPACITY);
        return sequenceOf (records[(size_t) slotIndex]).load (std::memory_order_acquire) != CLEARED_SEQUENCE;
    }

private:
    // What the construction's one write leaves in every slot.
    static constexpr std::int32_t CLEARED_SEQUENCE = 2;

    static std::atomic_ref<std::int32_t> sequenceOf (Record& record) noexcept
    {
        return std::atomic_ref<std::int32_t> (record.sequence);
    }

    // Sequence numbers wrap after about 2^31 writes of one slot; unsigned arithmetic keeps the
    // wrap defined and the parity intact.
    static std::int32_t bump (std::int32_t sequence, std::uint32_t by) noexcept
    {
        return static_cast<std::int32_t> (static_cast<std::uint32_t> (sequence) + by);
    }

    static bool tryCopy (Record& slot, Record& out) noexcept
    {
        const auto before = sequenceOf (slot).load (std::memory_order_acquire);
        if ((before & 1) != 0)
            return false;

        std::apply ([&] (auto... field)
                    { ((out.*field = std::atomic_ref (slot.*field).load (std::memory_order_acquire)), ...); },
                    Record::dataFields());

        const auto after = sequenceOf (slot).load (std::memory_order_relaxed);
        out.sequence = before;
        return before == after;
    }

    bool takeAt (std::atomic<int>& cursor, int c, Record& out) noexcept
    {
        auto& slot = records[(size_t) c];

        if (! tryCopy (slot, out) && ! tryCopy (slot, out))
            return false;

        cursor.store (c + 1 == CAPACITY ? 0 : c + 1, std::memory_order_relaxed);
        return true;
    }

    std::atomic<int>& cursorAt (int cursorIndex) noexcept
    {
        jassert (cursorIndex >= 0 && cursorIndex < NUM_CURSORS);
        return cursors[(size_t) cursorIndex];
    }

    const std::atomic<int>& cursorAt (int cursorIndex) const noexcept
    {
        jassert (cursorIndex >= 0 && cursorIndex < NUM_CURSORS);
        return cursors[(size_t) cursorIndex];
    }

    std::array<Record, (size_t) Capacity> records {};
    std::int32_t pendingSequence = 0;

    // The writer's index and the readers' cursors sit on their own cache lines so that readers
    // polling their cursors do not slow the audio thread's writes down.
    alignas (64) std::atomic<int> writeIndex { 0 };
    alignas (64) std::array<std::atomic<int>, (size_t) NumCursors> cursors {};

    JUCE_DECLARE_NON_COPYABLE (SequencedRing)
};
