/*
 * Runs JUCE's dispatch loop on the calling thread, for a set time or until a condition holds.
 */
#include "support/MessageLoop.h"

namespace TessaryTest
{
void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMilliseconds);

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return condition();

        // Short slices let the condition be tested again between them, so the wait ends soon after
        // it holds.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}
} // namespace TessaryTest
