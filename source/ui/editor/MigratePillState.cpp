/*
 * Turns the registry's pending items and session records into the pill's label, tooltip and
 * visibility. Pending items come first: while an announced one exists, finished runs change
 * nothing in the result. Nothing is kept between calls, so two results can be compared to detect a
 * change.
 */
#include "ui/editor/MigratePillState.h"

#include "migrations/MigrationRegistry.h"

namespace
{
constexpr std::int32_t SILENT_RUN_MODE = 0;
constexpr std::int32_t REPORTED_RUN_MODE = 1;
} // namespace

MigratePillState MigratePillState::compute (const Migration::Registry& registry, size_t acknowledged)
{
    bool announced = false;
    bool ready = false;
    int waiting = 0;

    for (const auto& item : registry.pending)
    {
        if (item.definition == nullptr || item.definition->runMode == SILENT_RUN_MODE)
            continue;

        announced = true;
        // One item without failed preconditions is enough: two blocked items and one free one
        // still count as ready.
        ready = ready || item.failedPreconditions.empty();
        waiting += item.count;
    }

    int done = 0;
    for (size_t i = acknowledged; i < registry.sessionRecords.size(); ++i)
    {
        const auto& record = registry.sessionRecords[i];
        const auto* definition = registry.find (record.definitionId);
        if (definition != nullptr && definition->runMode == REPORTED_RUN_MODE && record.result.migrated > 0)
            ++done;
    }

    const bool showDone = done > 0 && ! announced;

    MigratePillState state;
    // When announced items have counts that add up to 0, neither branch applies and the default
    // label stays, without a number.
    if (showDone)
        state.textKey = "migration_pill_label_done";
    else if (waiting > 0)
    {
        state.textKey = "migration_pill_label_count";
        state.textCount = waiting;
    }

    state.visible = announced || done > 0;
    state.sweep = (ready || showDone) && state.visible;

    if (showDone)
    {
        state.tooltipKey = "migration_pill_tooltip_done";
        state.tooltipCount = done;
    }
    else
    {
        state.tooltipKey = ready ? "migration_pill_tooltip_ready" : "migration_pill_tooltip_blocked";
        state.tooltipCount = waiting;
    }

    return state;
}
