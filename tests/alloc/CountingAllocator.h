#pragma once

#include <cstdint>

/** Counts heap allocations and mutex locks made by the calling thread while a scope is open.

    The program replaces malloc and its relatives (operator new ends up there too) and wraps the
    pthread lock calls of everything linked statically, i.e. our code and JUCE's modules. Only the
    thread that opened the scope is counted, so other threads (loudness workers, timers) do not
    disturb the figures. */
namespace CountingAllocator
{
struct Counts
{
    std::int64_t allocations = 0;
    std::int64_t locks = 0;
};

/** Counts this thread's allocations and locks for its lifetime. Not nestable. */
class ScopedCount
{
public:
    ScopedCount() noexcept;
    ~ScopedCount() noexcept;

    /** What was counted so far. */
    Counts getCounts() const noexcept;

    ScopedCount (const ScopedCount&) = delete;
    ScopedCount& operator= (const ScopedCount&) = delete;
};
} // namespace CountingAllocator
