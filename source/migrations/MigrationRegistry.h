#pragma once

#include "migrations/MigrationModel.h"
#include "migrations/MigrationStore.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

namespace Migration
{
/** Knows every migration, detects which are pending, runs them one at a time, keeps a record of
    each run of this process and tells its listeners of changes. Used on one thread at a time. */
class Registry
{
public:
    Registry() = default;

    /** The first definition with this id, or null. */
    const Definition* find (const std::string& id) const;

    /** Rebuilds the pending list and notifies when it changed. */
    void refreshDetection();

    /** Runs the definition (everything, or the selection when given) and returns its result.
        Refusals (another run in progress, lock held elsewhere) come back as result lines. */
    Result runDefinition (const Definition& definition, std::function<void (int, int)> progress,
                          const Selection* selection);

    /** Stores a change listener and returns its id (1, 2, 3 ...; never reused). */
    int addListener (std::function<void()> listener);

    /** Removes a listener; unknown ids are ignored. */
    void removeListener (int id);

    /** Calls the listeners in id order (on a copy, so they may add or remove listeners). */
    void notify();

    /** Registration order; filled during set-up and not changed afterwards. */
    std::vector<Definition> definitions;

    /** The result of the last detection, in the order of definitions. */
    std::vector<PendingItem> pending;

    /** One record per completed run since the registry was created, oldest first. */
    std::vector<SessionRecord> sessionRecords;

    /** Where completions, log lines and the shared lock go; may be empty. */
    std::shared_ptr<Store> store;

    /** Change listeners by id. */
    std::map<int, std::function<void()>> listeners;

    /** The id the next listener gets. */
    std::int32_t nextListenerId = 1;

    /** A run is in progress. */
    bool running = false;

private:
    Result runGuarded (const Definition& definition, RunProgress& progress, const Selection* selection);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Registry)
};
} // namespace Migration
