#include "services/SharedTimer.h"
#include "standalone/XErrorTolerance.h"
#include "support/GuiTest.h"
#include "support/MessageLoop.h"
#include "support/SimulatedDisplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace
{
class CountingTimer : public SharedTimer
{
public:
    explicit CountingTimer (std::function<void()> onTickToUse = {})
        : onTick (std::move (onTickToUse))
    {
    }
    ~CountingTimer() override { stopTimer(); }

    void timerCallback() override
    {
        ++ticks;
        lastTicksDue = getTicksDue();
        intervalsDue += lastTicksDue;
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();

        if (onTick)
            onTick();
    }

    std::function<void()> onTick;
    std::atomic<int> ticks { 0 };
    int lastTicksDue = 0;
    int intervalsDue = 0;
    std::atomic<bool> onMessageThread { false };
};

} // namespace

class SharedTimerTest : public TessaryTest::GuiTest
{
};

TEST_F (SharedTimerTest, ARestartOnEveryTickOfAnotherTimerKeepsItFromFiring)
{
    // As with juce::Timer, a start restarts the countdown: a host that re-enables a view on each of
    // its ticks holds the view's own, longer timer back for as long as it does so.
    CountingTimer heldBack;
    CountingTimer host ([&heldBack] { heldBack.startTimer (30); });
    host.startTimer (10);
    heldBack.startTimer (30);

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&host] { return host.ticks >= 25; }, 20000));
    EXPECT_EQ (heldBack.ticks, 0);
    EXPECT_TRUE (heldBack.isTimerRunning());
    EXPECT_EQ (heldBack.getTimerInterval(), 30);

    host.stopTimer();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&heldBack] { return heldBack.ticks >= 2; }, 20000));
    EXPECT_FALSE (host.isTimerRunning());
    EXPECT_EQ (host.getTimerInterval(), 0);
}

TEST_F (SharedTimerTest, ACallbackMayStopOrDeleteAnyTimerAndItself)
{
    // Both are due in the same pass; the first deletes the second, which must not be called.
    auto second = std::make_unique<CountingTimer>();
    std::unique_ptr<CountingTimer> first;
    first = std::make_unique<CountingTimer> (
        [&]
        {
            second.reset();
            first.reset();
        });
    first->startTimer (5);
    second->startTimer (5);

    CountingTimer stoppedByAnother;
    CountingTimer stopper (
        [&]
        {
            stoppedByAnother.stopTimer();
            stopper.stopTimer();
        });
    stopper.startTimer (5);
    stoppedByAnother.startTimer (5);

    ASSERT_TRUE (
        TessaryTest::pumpMessagesUntil ([&] { return first == nullptr && ! stopper.isTimerRunning(); }, 20000));
    EXPECT_EQ (second, nullptr);
    TessaryTest::pumpMessages (50);
    EXPECT_EQ (stopper.ticks, 1);
    EXPECT_EQ (stoppedByAnother.ticks, 0);

    // A stopped timer starts again.
    stoppedByAnother.startTimerHz (100);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return stoppedByAnother.ticks >= 3; }, 20000));
    stoppedByAnother.startTimerHz (0);
    EXPECT_FALSE (stoppedByAnother.isTimerRunning());
}

TEST_F (SharedTimerTest, ATimerStartedOrStoppedOnAnotherThreadFiresOnlyOnTheMessageThread)
{
    CountingTimer timer;
    std::thread starter ([&timer] { timer.startTimer (5); });
    starter.join();

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&timer] { return timer.ticks >= 3; }, 20000));
    EXPECT_TRUE (timer.onMessageThread);

    // The last timer stopping off the message thread leaves the clock stopped, not deleted under
    // a callback JUCE may be about to make; the next start uses it again.
    std::thread stopper ([&timer] { timer.stopTimer(); });
    stopper.join();
    const auto stoppedAt = timer.ticks.load();
    TessaryTest::pumpMessages (50);
    EXPECT_EQ (timer.ticks, stoppedAt);

    timer.startTimer (5);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return timer.ticks >= stoppedAt + 3; }, 20000));
}

TEST_F (SharedTimerTest, TimersKeepFiringWhenTheLeadingWindowClosesOrItsPacingGoes)
{
    TessaryTest::tolerateXErrors();
    juce::Component window;
    window.setBounds (0, 0, 200, 120);
    window.addToDesktop (0);
    window.setVisible (true);
    auto pacing = std::make_unique<SharedTimer::DisplayPacing> (window);

    CountingTimer timer;
    timer.startTimer (16);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&timer] { return timer.ticks >= 10; }, 20000));

    // Removing the window from the desktop deletes its peer without telling the pacing; the
    // clock's own timer takes over.
    window.removeFromDesktop();
    const auto afterClose = timer.ticks.load();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return timer.ticks >= afterClose + 10; }, 20000));

    pacing.reset();
    const auto afterPacing = timer.ticks.load();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return timer.ticks >= afterPacing + 10; }, 20000));
}

TEST_F (SharedTimerTest, IntervalsFallDueOnTheWallClockAtAnyDisplayRate)
{
    // Two seconds of a display at each rate. Slower than the interval, the timer still comes at
    // most once a blank, and its callbacks together stand for every interval gone by; faster, it
    // comes at its interval, not every blank, one interval each time.
    struct Case
    {
        double refreshHz;
        int intervalMs;
    };
    // 100 Hz is JUCE's vertical blank on Linux when the display names no rate.
    const Case cases[] = { { 30.0, 16 },  { 50.0, 16 }, { 60.0, 16 },  { 100.0, 16 },
                           { 144.0, 16 }, { 30.0, 33 }, { 144.0, 33 }, { 60.0, 100 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.refreshHz) + " Hz, " + juce::String (c.intervalMs) + " ms");
        TessaryTest::SimulatedDisplay display (c.refreshHz);
        CountingTimer timer;
        timer.startTimer (c.intervalMs);

        auto mostInOneBlank = 0;
        while (display.getElapsedMs() < 2000.0)
        {
            const auto before = timer.ticks.load();
            display.blank();
            mostInOneBlank = juce::jmax (mostInOneBlank, timer.ticks - before);
        }

        // A callback may look half a frame ahead.
        const auto interval = (double) c.intervalMs;
        const auto fallenDue = display.getElapsedMs() / interval;
        EXPECT_LE (mostInOneBlank, 1);
        EXPECT_NEAR (timer.intervalsDue, fallenDue, 1.0 + 0.5 * display.getFrameMs() / interval);

        if (display.getFrameMs() < interval)
        {
            EXPECT_EQ (timer.ticks, timer.intervalsDue);
        }

        // A second's stall is caught up on for MAX_CATCH_UP_MS only, in one callback.
        display.stall (1000.0);
        const auto before = timer.ticks.load();
        display.blank();
        EXPECT_EQ (timer.ticks, before + 1);
        EXPECT_EQ (timer.lastTicksDue, 1 + (int) (SharedTimer::MAX_CATCH_UP_MS / interval));
    }
}

TEST_F (SharedTimerTest, ATimerThatRestartsItselfFromItsCallbackStillCountsTheWallClock)
{
    // A view that sets its rate again on every callback (startTimerHz with the rate it already
    // has) must see the same count of intervals as one left running.
    struct Case
    {
        double refreshHz;
        int intervalMs;
    };
    const Case cases[] = { { 30.0, 16 },  { 60.0, 16 }, { 144.0, 16 }, { 60.0, 10 },
                           { 144.0, 10 }, { 30.0, 33 }, { 144.0, 4 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.refreshHz) + " Hz, " + juce::String (c.intervalMs) + " ms");
        TessaryTest::SimulatedDisplay display (c.refreshHz);
        CountingTimer* self = nullptr;
        CountingTimer timer ([&self, &c] { self->startTimer (c.intervalMs); });
        self = &timer;
        timer.startTimer (c.intervalMs);
        display.runFor (2000.0);

        const auto interval = (double) c.intervalMs;
        EXPECT_NEAR (timer.intervalsDue, display.getElapsedMs() / interval,
                     1.0 + 0.5 * display.getFrameMs() / interval);

        // Faster than the interval, it comes at its interval and each callback is one interval.
        if (display.getFrameMs() < interval)
        {
            EXPECT_EQ (timer.ticks, timer.intervalsDue);
            EXPECT_NEAR (timer.ticks, display.getElapsedMs() / interval, 1.0 + 0.5 * display.getFrameMs() / interval);
        }
    }
}

TEST_F (SharedTimerTest, OutsideItsCallbacksATimerIsDueOneInterval)
{
    // However many intervals its last callback stood for, and whether that callback stopped it.
    TessaryTest::SimulatedDisplay display (30.0);
    CountingTimer* self = nullptr;
    CountingTimer timer ([&self] { self->stopTimer(); });
    self = &timer;
    timer.startTimer (10);
    display.runFor (100.0);

    ASSERT_EQ (timer.ticks, 1);
    EXPECT_GE (timer.lastTicksDue, 3);
    EXPECT_EQ (timer.getTicksDue(), 1);
}
