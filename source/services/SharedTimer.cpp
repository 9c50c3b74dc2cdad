#include "SharedTimer.h"

namespace
{
// Without a display to follow, callbacks due this close together are served in one pass.
constexpr double COALESCE_MS = 2.0;
// While a display leads, how often the clock's own timer checks that it still ticks.
constexpr int WATCHDOG_MS = 100;
// A display that has not ticked for this long no longer leads.
constexpr double DISPLAY_STALE_MS = 60.0;
// Measured display intervals outside these bounds are hiccups, not the display's rate.
constexpr double MIN_DISPLAY_TICK_MS = 4.0;
constexpr double MAX_DISPLAY_TICK_MS = 34.0;
constexpr double FIRST_DISPLAY_TICK_MS = 10.0;
constexpr double DISPLAY_TICK_SMOOTHING = 0.1;

// Never destroyed: a timer owned by a static may stop after other statics are gone.
juce::CriticalSection& clockLock()
{
    static auto* lock = new juce::CriticalSection();
    return *lock;
}
} // namespace

/** Serves every running SharedTimer. Exists while a timer runs or a pacing lives; all of its
    state is guarded by clockLock(), which is never held during a callback. */
class SharedTimer::Clock final : private juce::Timer
{
public:
    static void start (SharedTimer& timer, int interval)
    {
        const juce::ScopedLock sl (clockLock());
        auto& clock = getOrCreate();
        const auto now = clock.nowMs();

        if (timer.periodMs.load (std::memory_order_relaxed) <= 0)
            clock.timers.push_back (&timer);

        // A timer that restarts itself from its callback counts from the time that callback stood
        // for, which may lie up to half a tick ahead: counted from now, every restart would add
        // that half tick to the intervals its next callback reports.
        const auto fromOwnCallback = ! clock.calling.empty() && clock.calling.back() == &timer
                                     && juce::MessageManager::existsAndIsCurrentThread();
        timer.periodMs.store (interval, std::memory_order_relaxed);
        timer.nextDueMs = (fromOwnCallback ? timer.callbackDueMs : now) + interval;
        clock.armFor (now);
    }

    static void stop (SharedTimer& timer)
    {
        const juce::ScopedLock sl (clockLock());

        if (timer.periodMs.exchange (0, std::memory_order_relaxed) <= 0 || instance == nullptr)
            return;

        auto& clock = *instance;
        clock.timers.erase (std::remove (clock.timers.begin(), clock.timers.end(), &timer), clock.timers.end());

        for (auto* pass : clock.passes)
            std::replace (pass->begin(), pass->end(), &timer, static_cast<SharedTimer*> (nullptr));

        clock.deleteIfUnused();
    }

    // A timer going away is no longer the one being called, whichever pass calls it.
    static void forget (SharedTimer& timer)
    {
        const juce::ScopedLock sl (clockLock());

        if (instance != nullptr)
            std::replace (instance->calling.begin(), instance->calling.end(), &timer,
                          static_cast<SharedTimer*> (nullptr));
    }

    // A pacing without a component follows the blanks handed to verticalBlank, on its own clock.
    static void addPacing (DisplayPacing& pacing, juce::Component* component, std::function<double()> clockMs)
    {
        JUCE_ASSERT_MESSAGE_THREAD
        const juce::ScopedLock sl (clockLock());
        auto& clock = getOrCreate();
        clock.pacings.push_back ({ &pacing, component, std::move (clockMs) });

        if (clock.display == nullptr)
            clock.followFirstPacing();
    }

    static void removePacing (DisplayPacing& pacing)
    {
        JUCE_ASSERT_MESSAGE_THREAD
        const juce::ScopedLock sl (clockLock());

        if (instance == nullptr)
            return;

        auto& clock = *instance;
        const auto wasLeading = ! clock.pacings.empty() && clock.pacings.front().pacing == &pacing;
        clock.pacings.erase (std::remove_if (clock.pacings.begin(), clock.pacings.end(),
                                             [&pacing] (const Pacing& p) { return p.pacing == &pacing; }),
                             clock.pacings.end());

        if (wasLeading)
        {
            clock.display.reset();
            clock.lastDisplayTickMs = 0.0;
            clock.followFirstPacing();
            clock.armFor (clock.nowMs());
        }

        clock.deleteIfUnused();
    }

    static void verticalBlankOf (DisplayPacing& pacing)
    {
        JUCE_ASSERT_MESSAGE_THREAD
        const juce::ScopedLock sl (clockLock());

        if (instance != nullptr && instance->leadingPacingIsHandDriven() && instance->pacings.front().pacing == &pacing)
            instance->serveDisplayTick();
    }

private:
    struct Pacing
    {
        DisplayPacing* pacing;
        juce::Component* component;
        std::function<double()> clockMs;
    };

    Clock() = default;

    ~Clock() override { stopTimer(); }

    static Clock& getOrCreate()
    {
        if (instance == nullptr)
            instance = new Clock();

        return *instance;
    }

    void deleteIfUnused()
    {
        // Off the message thread the clock only stops: JUCE may be about to call its callback
        // there. It goes with the next stop or pacing change on the message thread.
        const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        const auto mayDelete = messageManager == nullptr || messageManager->isThisTheMessageThread();

        if (mayDelete && timers.empty() && pacings.empty() && passes.empty() && calling.empty())
        {
            instance = nullptr;
            delete this;
        }
        else if (timers.empty())
        {
            stopTimer();
        }
    }

    void followFirstPacing()
    {
        if (pacings.empty() || leadingPacingIsHandDriven())
            return;

        display = std::make_unique<juce::VBlankAttachment> (pacings.front().component, [] { displayTicked(); });
    }

    bool leadingPacingIsHandDriven() const noexcept
    {
        return ! pacings.empty() && pacings.front().component == nullptr;
    }

    // The leading pacing's clock, if it brought one.
    double nowMs() const
    {
        if (! pacings.empty() && pacings.front().clockMs)
            return pacings.front().clockMs();

        return juce::Time::getMillisecondCounterHiRes();
    }

    bool displayLeads (double now) const noexcept
    {
        return (display != nullptr || leadingPacingIsHandDriven()) && lastDisplayTickMs > 0.0
               && now - lastDisplayTickMs < DISPLAY_STALE_MS;
    }

    // Arms the clock's own timer: a watchdog while a display leads, otherwise for the earliest
    // callback due. Stopped when no timer runs.
    void armFor (double now, bool justFired = false)
    {
        if (timers.empty())
        {
            stopTimer();
            return;
        }

        if (displayLeads (now))
        {
            if (getTimerInterval() != WATCHDOG_MS)
                startTimer (WATCHDOG_MS);

            armedFireMs = 0.0;
            return;
        }

        auto earliest = timers.front()->nextDueMs;

        for (auto* timer : timers)
            earliest = juce::jmin (earliest, timer->nextDueMs);

        // A re-arm restarts JUCE's countdown and wakes its thread: only when it moves earlier
        // or the timer is idle.
        if (isTimerRunning() && armedFireMs > 0.0 && armedFireMs <= earliest + COALESCE_MS && armedFireMs > now)
            return;

        const auto waitMs = juce::jmax (1, (int) std::ceil (earliest - now));

        // Just fired, JUCE has restarted the countdown at the same interval already.
        if (! (justFired && isTimerRunning() && getTimerInterval() == waitMs))
            startTimer (waitMs);

        armedFireMs = now + waitMs;
    }

    static void displayTicked()
    {
        const juce::ScopedLock sl (clockLock());

        if (instance != nullptr)
            instance->serveDisplayTick();
    }

    void serveDisplayTick()
    {
        const auto now = nowMs();

        if (lastDisplayTickMs > 0.0)
        {
            const auto interval = now - lastDisplayTickMs;

            if (interval >= MIN_DISPLAY_TICK_MS && interval <= MAX_DISPLAY_TICK_MS)
                displayTickMs += DISPLAY_TICK_SMOOTHING * (interval - displayTickMs);
        }

        lastDisplayTickMs = now;
        serve (now + 0.5 * displayTickMs);
        armFor (nowMs());
        deleteIfUnused();
    }

    void timerCallback() override
    {
        const juce::ScopedLock sl (clockLock());
        const auto now = nowMs();
        armedFireMs = 0.0;

        if (! displayLeads (now))
            serve (now + COALESCE_MS);

        armFor (nowMs(), true);
        deleteIfUnused();
    }

    // Calls, once each and earliest due first, every timer due by the horizon, telling each how
    // many of its intervals fell due by then. A callback may start, stop or delete any timer, or
    // run a nested pass from a modal loop.
    void serve (double horizonMs)
    {
        std::vector<SharedTimer*> due;

        for (auto* timer : timers)
            if (timer->nextDueMs <= horizonMs)
                due.push_back (timer);

        if (due.empty())
            return;

        std::stable_sort (due.begin(), due.end(), [] (auto* a, auto* b) { return a->nextDueMs < b->nextDueMs; });
        passes.push_back (&due);

        for (auto*& entry : due)
        {
            auto* timer = entry;

            if (timer == nullptr || timer->nextDueMs > horizonMs)
            {
                entry = nullptr;
                continue;
            }

            // The due times stay on the interval's grid, so that the count follows the clock on the
            // wall whatever the ticks' rate; a timer held up for long starts a fresh grid.
            const auto interval = (double) timer->periodMs.load (std::memory_order_relaxed);
            auto lateMs = horizonMs - timer->nextDueMs;

            if (lateMs > MAX_CATCH_UP_MS)
            {
                timer->nextDueMs = horizonMs - MAX_CATCH_UP_MS;
                lateMs = MAX_CATCH_UP_MS;
            }

            timer->ticksDue = 1 + (int) (lateMs / interval);
            timer->nextDueMs += timer->ticksDue * interval;
            timer->callbackDueMs = timer->nextDueMs - interval;
            calling.push_back (timer);

            {
                const juce::ScopedUnlock ul (clockLock());
                timer->timerCallback();
            }

            // A timer that its callback deleted is no longer the one called; one that it stopped
            // is no longer in the pass.
            if (calling.back() == timer)
                timer->ticksDue = 1;

            calling.pop_back();
            entry = nullptr;
        }

        passes.erase (std::find (passes.begin(), passes.end(), &due));
    }

    static Clock* instance;

    std::vector<SharedTimer*> timers;
    std::vector<std::vector<SharedTimer*>*> passes;
    // The timers whose callbacks are running, innermost last (a callback may run a nested pass).
    std::vector<SharedTimer*> calling;
    std::vector<Pacing> pacings;
    std::unique_ptr<juce::VBlankAttachment> display;
    double lastDisplayTickMs = 0.0;
    double displayTickMs = FIRST_DISPLAY_TICK_MS;
    double armedFireMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE (Clock)
};

SharedTimer::Clock* SharedTimer::Clock::instance = nullptr;

SharedTimer::~SharedTimer()
{
    stopTimer();
    Clock::forget (*this);
}

void SharedTimer::startTimer (int intervalMilliseconds)
{
    Clock::start (*this, juce::jmax (1, intervalMilliseconds));
}

void SharedTimer::startTimerHz (int timerFrequencyHz)
{
    if (timerFrequencyHz > 0)
        startTimer (1000 / timerFrequencyHz);
    else
        stopTimer();
}

void SharedTimer::stopTimer()
{
    Clock::stop (*this);
}

SharedTimer::DisplayPacing::DisplayPacing (juce::Component& componentToFollow)
{
    Clock::addPacing (*this, &componentToFollow, {});
}

SharedTimer::DisplayPacing::DisplayPacing (std::function<double()> clockMs)
{
    jassert (clockMs != nullptr);
    Clock::addPacing (*this, nullptr, std::move (clockMs));
}

SharedTimer::DisplayPacing::~DisplayPacing()
{
    Clock::removePacing (*this);
}

void SharedTimer::DisplayPacing::verticalBlank()
{
    Clock::verticalBlankOf (*this);
}
