#pragma once

#include <juce_core/juce_core.h>

namespace Migration
{
class Registry;
}

/**
    What the bottom bar's migrate pill shows, decided from the migration registry: hidden; MIGRATE
    (with the number of waiting items) while migrations that announce themselves are pending; or
    MIGRATED while nothing announced is pending but reported automatic runs exist that the user has
    not yet seen in the dialog. Silent automatic migrations never show.
*/
struct MigratePillState
{
    /** Locale key of the pill's text and the number for its "{count}". */
    juce::String textKey { "migration_pill_label" };
    int textCount = 0;
    /** Locale key of the tooltip and the number for its "{count}". */
    juce::String tooltipKey { "migration_pill_tooltip_blocked" };
    int tooltipCount = 0;
    bool visible = false;
    /** The attention sweep runs. */
    bool sweep = false;

    /** The state for a registry, counting only the session records from position acknowledged on. */
    static MigratePillState compute (const Migration::Registry& registry, size_t acknowledged);

    bool operator== (const MigratePillState&) const = default;
};
