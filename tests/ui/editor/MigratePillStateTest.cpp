/*
 * Runs MigratePillState::compute() over a table of registry states, one row per rule on what the
 * pill shows. Each row's lambda fills a fresh PillRegistry, and the whole computed state is
 * compared with the expected one. Pending items refer to a definition by pointer, session records
 * by id text, so a record can name a definition the registry lacks.
 */
#include "ui/editor/MigratePillState.h"

#include "migrations/MigrationRegistry.h"

#include <gtest/gtest.h>

namespace
{
/** A registry with a silent, a reported and an on-request definition. */
struct PillRegistry
{
    PillRegistry()
    {
        for (const auto& [id, mode] : { std::pair { "silent", 0 }, { "reported", 1 }, { "manual", 2 } })
        {
            Migration::Definition definition;
            definition.id = id;
            definition.runMode = mode;
            registry.definitions.push_back (definition);
        }
    }

    const Migration::Definition* definition (const char* id) const { return registry.find (id); }

    // A blocked item stores the address of this object's own failing member. A copy of a filled
    // PillRegistry would still point into the first one, so the rows fill it by reference.
    void addPending (const char* id, int count, bool blocked)
    {
        Migration::PendingItem item;
        item.definition = definition (id);
        item.count = count;
        if (blocked)
            item.failedPreconditions.push_back (&failing);
        registry.pending.push_back (item);
    }

    void addRecord (const char* id, int migrated)
    {
        Migration::SessionRecord record;
        record.definitionId = id;
        record.result.migrated = migrated;
        registry.sessionRecords.push_back (record);
    }

    Migration::Registry registry;
    Migration::Precondition failing;
};
} // namespace

TEST (MigratePillState, FollowsPendingAnnouncedItemsAndUnseenReportedRuns)
{
    struct Row
    {
        const char* name;
        std::function<void (PillRegistry&)> fill;
        // With one reported record, 0 leaves it unseen and 1 hides it.
        size_t acknowledged;
        // Label key and number, tooltip key and number, then two flags: both false when hidden,
        // only the first true when all announced items are blocked. The done row expects tooltip
        // number 1, the runs, not the 4 items migrated.
        MigratePillState expected;
    };

    const Row rows[] = {
        { "nothing pending, nothing reported: hidden",
          [] (PillRegistry&) {},
          0,
          { "migration_pill_label", 0, "migration_pill_tooltip_blocked", 0, false, false } },
        { "3 and 2 announced, one unblocked: count 5, ready, sweeping",
          [] (PillRegistry& r)
          {
              // Blocked items still count, 3 + 2 = 5, and one unblocked item is enough for the
              // ready tooltip.
              r.addPending ("reported", 3, true);
              r.addPending ("manual", 2, false);
          },
          0,
          { "migration_pill_label_count", 5, "migration_pill_tooltip_ready", 5, true, true } },
        { "all announced items blocked: no sweep",
          [] (PillRegistry& r)
          {
              r.addPending ("reported", 3, true);
              r.addPending ("manual", 2, true);
          },
          0,
          { "migration_pill_label_count", 5, "migration_pill_tooltip_blocked", 5, true, false } },
        { "silent definitions never show",
          [] (PillRegistry& r) { r.addPending ("silent", 7, false); },
          0,
          { "migration_pill_label", 0, "migration_pill_tooltip_blocked", 0, false, false } },
        { "a reported run that migrated 4: MIGRATED for one run",
          [] (PillRegistry& r) { r.addRecord ("reported", 4); },
          0,
          { "migration_pill_label_done", 0, "migration_pill_tooltip_done", 1, true, true } },
        { "once seen in the dialog it is gone",
          [] (PillRegistry& r) { r.addRecord ("reported", 4); },
          1,
          { "migration_pill_label", 0, "migration_pill_tooltip_blocked", 0, false, false } },
        { "runs that migrated nothing, silent runs and unknown ids do not count",
          [] (PillRegistry& r)
          {
              // Each record is left out for its own reason: nothing migrated, run mode 0, no
              // definition with that id.
              r.addRecord ("reported", 0);
              r.addRecord ("silent", 9);
              r.addRecord ("gone", 9);
          },
          0,
          { "migration_pill_label", 0, "migration_pill_tooltip_blocked", 0, false, false } },
        { "pending announced items win over reported runs",
          [] (PillRegistry& r)
          {
              // The count is 2, neither 4 nor 6: the finished run adds nothing while an announced
              // item is pending.
              r.addRecord ("reported", 4);
              r.addPending ("manual", 2, true);
          },
          0,
          { "migration_pill_label_count", 2, "migration_pill_tooltip_blocked", 2, true, false } },
    };

    for (const auto& row : rows)
    {
        PillRegistry pill;
        row.fill (pill);
        EXPECT_EQ (MigratePillState::compute (pill.registry, row.acknowledged), row.expected) << row.name;
    }
}
