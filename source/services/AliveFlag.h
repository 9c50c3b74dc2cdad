#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

/** A liveness flag that an owner shares with work running on other threads. Unlike a
    juce::WeakReference, a token may be tested on any thread while the owner is being destroyed
    on another: the owner clears the flag (atomically) before it goes away. */
class AliveFlag
{
public:
    /** A copyable view of the flag, safe to test on any thread. */
    class Token
    {
    public:
        Token() = default;

        /** True while the owner of the flag exists and has not invalidated it. */
        bool isAlive() const noexcept { return flag != nullptr && flag->load (std::memory_order_acquire); }

    private:
        friend class AliveFlag;
        explicit Token (std::shared_ptr<const std::atomic<bool>> f)
            : flag (std::move (f))
        {
        }

        std::shared_ptr<const std::atomic<bool>> flag;
    };

    AliveFlag();

    /** Invalidates every token. */
    ~AliveFlag();

    /** A token that reads alive until invalidate() or the destructor runs. */
    Token makeToken() const;

    /** Marks the owner as gone; tokens read not-alive from now on. */
    void invalidate() noexcept;

private:
    std::shared_ptr<std::atomic<bool>> flag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AliveFlag)
};
