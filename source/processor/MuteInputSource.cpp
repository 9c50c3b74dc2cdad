/*
 * Keeps one atomic pointer to the current source, null until setCurrent stores one; its release
 * store pairs with the acquire load in getCurrent.
 */
#include "processor/MuteInputSource.h"

#include <atomic>

namespace
{
std::atomic<MuteInputSource*>& currentMuteInputSource() noexcept
{
    static std::atomic<MuteInputSource*> source { nullptr };
    return source;
}
} // namespace

MuteInputSource* MuteInputSource::getCurrent() noexcept
{
    return currentMuteInputSource().load (std::memory_order_acquire);
}

void MuteInputSource::setCurrent (MuteInputSource* source) noexcept
{
    currentMuteInputSource().store (source, std::memory_order_release);
}
