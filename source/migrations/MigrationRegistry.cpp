/*
 * Detects which migrations have work, runs one at a time and tells listeners about the outcome. A
 * run goes from runDefinition, which holds the running flag and, for scope 1, the store's lock, to
 * runGuarded, which turns a throwing callback into a failed result. That result is logged,
 * recorded and kept for the session before detection rebuilds the pending list. Pending items
 * point into the definitions vector, so changing that vector would leave them dangling.
 */
#include "migrations/MigrationRegistry.h"

#include <exception>

namespace Migration
{
namespace
{
constexpr int SHARED_SCOPE = 1;

bool pendingListsDiffer (const std::vector<PendingItem>& a, const std::vector<PendingItem>& b)
{
    // Must come first: the loop below uses one index for both lists.
    if (a.size() != b.size())
        return true;

    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].definition != b[i].definition || a[i].count != b[i].count
            || a[i].failedPreconditions.size() != b[i].failedPreconditions.size())
            return true;

    return false;
}
} // namespace

const Definition* Registry::find (const std::string& id) const
{
    for (const auto& definition : definitions)
        if (definition.id == id)
            return &definition;

    return nullptr;
}

void Registry::refreshDetection()
{
    std::vector<PendingItem> fresh;

    for (const auto& definition : definitions)
    {
        if (! definition.detect)
            continue;

        const int count = definition.detect();

        if (count <= 0)
            continue;

        PendingItem item;
        item.definition = &definition;
        item.count = count;

        for (const auto& precondition : definition.preconditions)
            if (precondition.check && ! precondition.check())
                item.failedPreconditions.push_back (&precondition);

        fresh.push_back (std::move (item));
    }

    // Compared before the move, which replaces the old list and takes the contents of the new one.
    const bool changed = pendingListsDiffer (pending, fresh);
    pending = std::move (fresh);

    if (changed)
        notify();
}

Result Registry::runGuarded (const Definition& definition, RunProgress& progress, const Selection* selection)
{
    // A callback that throws must not leave the registry "running" or the shared lock held, or
    // every later run would be refused: the run is recorded as failed instead.
    try
    {
        // Inside the try so that a throwing detect also ends as a failed run; total is then still
        // 0.
        progress.total = definition.detect ? definition.detect() : 0;

        if (selection != nullptr && ! selection->all && definition.runSelected)
        {
            // Narrowed before the call so a throw counts only the chosen items: 3 chosen out of 10
            // detected gives 3 failed.
            progress.total = static_cast<std::int32_t> (selection->itemIds.size());
            return definition.runSelected (progress, *selection);
        }

        if (definition.run)
            return definition.run (progress);

        Result result;
        result.failed = 1;
        result.lines.push_back ("run failed: no run function");
        return result;
    }
    catch (const std::exception& e)
    {
        Result result;
        // At least 1, so a run that threw with a total of 0 still shows a failure.
        result.failed = juce::jmax (1, progress.total);
        result.lines.push_back (std::string ("run failed: ") + e.what());
        return result;
    }
    catch (...)
    {
        Result result;
        result.failed = juce::jmax (1, progress.total);
        result.lines.push_back ("run failed: unknown error");
        return result;
    }
}

Result Registry::runDefinition (const Definition& definition, std::function<void (int, int)> progress,
                                const Selection* selection)
{
    Result result;

    // Refusals return before the guard exists, so they leave the other run's flag alone and are
    // neither logged nor recorded.
    if (running)
    {
        result.lines.push_back (definition.id + ": another migration is running");
        return result;
    }

    bool holdsLock = false;

    if (definition.scope == SHARED_SCOPE && store != nullptr)
    {
        if (! store->tryAcquireSharedLock())
        {
            result.lines.push_back (definition.id + ": shared migration lock held by another instance; try again");
            return result;
        }

        holdsLock = true;
    }

    // Whatever escapes below (a store or allocation failure), the lock and the flag go back.
    struct RunGuard
    {
        Registry& registry;
        // A reference, so clearing holdsLock further down also tells the destructor that nothing
        // is left to release.
        bool& lockHeld;

        ~RunGuard()
        {
            if (lockHeld && registry.store != nullptr)
                registry.store->releaseSharedLock();

            registry.running = false;
        }
    } guard { *this, holdsLock };

    running = true;

    RunProgress runProgress;
    runProgress.report = std::move (progress);
    result = runGuarded (definition, runProgress, selection);

    if (store != nullptr)
    {
        for (const auto& line : result.lines)
            store->appendLog (definition.id + ": " + line);

        store->recordCompletion (definition.id, result);

        if (holdsLock)
        {
            // Cleared before the release so that the guard does not release a second time.
            holdsLock = false;
            store->releaseSharedLock();
        }
    }

    sessionRecords.push_back ({ definition.id, result });
    // Cleared before listeners are called, so one that starts another run is not refused.
    running = false;

    refreshDetection();
    // refreshDetection notifies only when the pending list changed; this call also announces a run
    // that left it the same.
    notify();
    return result;
}

int Registry::addListener (std::function<void()> listener)
{
    const int id = nextListenerId++;
    listeners[id] = std::move (listener);
    return id;
}

void Registry::removeListener (int id)
{
    listeners.erase (id);
}

void Registry::notify()
{
    const auto copy = listeners;

    // A listener removed during this round is still called, and one added waits for the next
    // round.
    for (const auto& [id, listener] : copy)
        if (listener)
            listener();
}
} // namespace Migration
