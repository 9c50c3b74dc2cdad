#include "ui/graphs/ReaderDemand.h"

namespace VESKVisualization
{
void ReaderDemand::noteRead() const noexcept
{
    // Sequentially consistent on both sides: either this read sees the producer's parked flag and
    // wakes it, or the producer, having raised the flag, sees this read and does not sleep.
    lastReadMs.store (millisecondCounter());
    everRead.store (true);

    if (parked.load() && parked.exchange (false))
        if (auto* thread = consumer.load (std::memory_order_acquire))
            thread->notify();
}

bool ReaderDemand::isWanted() const noexcept
{
    if (! everRead.load())
        return false;

    // The read's time first: a read stored after the counter was taken would lie ahead of it, and
    // the unsigned difference (right across the counter's wrap) would turn into days.
    const auto lastRead = lastReadMs.load();
    return millisecondCounter() - lastRead < PARK_AFTER_MS;
}

bool ReaderDemand::parkWhileUnread (juce::Thread& self) noexcept
{
    if (isWanted())
        return false;

    parked.store (true);
    parkCount.fetch_add (1, std::memory_order_acq_rel);

    // A read that raced the flag has cleared it (and notified) or shows in isWanted.
    while (parked.load() && ! isWanted() && ! self.threadShouldExit())
        self.wait (-1);

    parked.store (false);
    return true;
}
} // namespace VESKVisualization
