#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace TessaryTest
{
/** Polls a condition that another thread makes true, every millisecond, without running the message
    loop; fails after the deadline instead of hanging. The default deadline is generous so that a
    loaded machine never fails a test that would pass. */
inline bool eventually (const std::function<bool()>& condition, int timeoutMs = 20000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (std::chrono::steady_clock::now() < end)
    {
        if (condition())
            return true;

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return condition();
}
} // namespace TessaryTest
