#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/**
    Parameter values that may arrive on any thread (a host's audio thread, a state restore) and are
    applied on the message thread.

    `post` stores the value and marks it; `apply` takes every marked value once, newest value of
    each, in index order. Neither locks nor allocates.
*/
template <size_t NumValues>
class PendingParameterValues
{
public:
    static_assert (NumValues <= 32, "one bit per value");

    /** Any thread: records the newest value of one parameter. */
    void post (size_t index, float value) noexcept
    {
        values[index].store (value, std::memory_order_relaxed);
        marked.fetch_or (std::uint32_t { 1 } << index, std::memory_order_release);
    }

    /** Any thread: records the value under the index of `id` in `ids` (any list of identifiers
        comparable with it), if it is there; true when it was. */
    template <typename Ids, typename Id>
    bool postFor (const Ids& ids, const Id& id, float value) noexcept
    {
        auto index = size_t { 0 };

        for (const auto& candidate : ids)
        {
            if (index < NumValues && id == candidate)
            {
                post (index, value);
                return true;
            }

            ++index;
        }

        return false;
    }

    /** Message thread: calls apply (index, value) for every value posted since the last call.
        Returns true when there was any. */
    template <typename Apply>
    bool apply (Apply&& applyValue)
    {
        const auto taken = marked.exchange (0, std::memory_order_acquire);
        for (size_t index = 0; index < NumValues; ++index)
            if ((taken & (std::uint32_t { 1 } << index)) != 0)
                applyValue (index, values[index].load (std::memory_order_relaxed));

        return taken != 0;
    }

    /** Whether a value waits. */
    bool isPending() const noexcept { return marked.load (std::memory_order_relaxed) != 0; }

private:
    std::array<std::atomic<float>, NumValues> values {};
    std::atomic<std::uint32_t> marked { 0 };
};
