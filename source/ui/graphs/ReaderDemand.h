#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace VESKVisualization
{
/**
    Whether anybody reads one of the engine's results, and the way to wake the thread that
    produces it.

    A reader (on the message thread) calls noteRead on every read. The producing thread asks
    parkWhileUnread before each pass: while no read came within PARK_AFTER_MS it sleeps in its own
    wait() until the next read (or an exit request) wakes it, so a result nobody shows costs no
    wake-ups. Readers hold only a const view of the shared data, so the read side is const.

    Nothing here locks or allocates; the audio thread never touches it.
*/
class ReaderDemand
{
public:
    /** A result unread for this long is no longer produced. */
    static constexpr juce::uint32 PARK_AFTER_MS = 500;

    /** The millisecond counter that reads are timed by. */
    using MillisecondCounter = juce::uint32 (*)();

    ReaderDemand() noexcept = default;

    /** A demand timed by `counter` instead of the system's (tests). */
    explicit ReaderDemand (MillisecondCounter counter) noexcept
        : millisecondCounter (counter)
    {
    }

    /** Reader: records a read now and wakes the producer when it sleeps. */
    void noteRead() const noexcept;

    /** Producer: names the thread that a read wakes. Pass null (or call forgetConsumer) before
        that thread goes away. */
    void setConsumer (juce::Thread* thread) noexcept { consumer.store (thread, std::memory_order_release); }

    /** Producer: forgets the thread when it is still the one named. */
    void forgetConsumer (juce::Thread* thread) noexcept
    {
        consumer.compare_exchange_strong (thread, nullptr, std::memory_order_acq_rel);
    }

    /** Whether a read came within PARK_AFTER_MS. */
    bool isWanted() const noexcept;

    /** Producer, on its own thread: returns false at once while the result is wanted. Otherwise
        sleeps until a read or an exit request and returns true: the caller then drops what piled
        up meanwhile before it produces again. */
    bool parkWhileUnread (juce::Thread& self) noexcept;

    /** Whether the producer sleeps for want of readers (tests and diagnostics). */
    bool isParked() const noexcept { return parked.load(); }

    /** Times the producer has parked (tests and diagnostics). */
    int getParkCount() const noexcept { return parkCount.load (std::memory_order_acquire); }

private:
    const MillisecondCounter millisecondCounter = &juce::Time::getMillisecondCounter;
    mutable std::atomic<juce::uint32> lastReadMs { 0 };
    mutable std::atomic<bool> everRead { false };
    mutable std::atomic<bool> parked { false };
    std::atomic<juce::Thread*> consumer { nullptr };
    std::atomic<int> parkCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReaderDemand)
};
} // namespace VESKVisualization
