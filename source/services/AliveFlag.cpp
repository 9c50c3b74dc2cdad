/*
 * Shares one heap-allocated flag with its tokens, so a token can still read it after the owner is
 * destroyed.
 */
#include "services/AliveFlag.h"

AliveFlag::AliveFlag()
    : flag (std::make_shared<std::atomic<bool>> (true))
{
}

AliveFlag::~AliveFlag()
{
    invalidate();
}

AliveFlag::Token AliveFlag::makeToken() const
{
    return Token (flag);
}

void AliveFlag::invalidate() noexcept
{
    flag->store (false, std::memory_order_release);
}
