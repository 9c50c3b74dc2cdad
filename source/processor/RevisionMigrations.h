#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The one-time migrations that a restored main tree goes through. Each has a revision key in the
    main state tree; a migration runs when the key's text differs from its revision, and the key is
    then set to it. A missing key counts as outdated. */
class RevisionMigrations
{
public:
    static constexpr const char* GRAPH_LAYOUT_KEY = "graph_layout_defaults_revision";
    static constexpr const char* GRAPH_LAYOUT_REVISION = "2026-09-30-split-column-width-600-v1";

    static constexpr const char* BACKGROUND_STYLE_KEY = "background_style_slot_revision";
    static constexpr const char* BACKGROUND_STYLE_REVISION = "2026-10-24-crossfeed-image-slot-22-v1";

    static constexpr const char* FORCED_DEFAULTS_KEY = "forced_state_defaults_revision";
    static constexpr const char* FORCED_DEFAULTS_REVISION = "2026-07-03-factory-drive-mode-default-v1";

    /** Runs the outdated migrations, in order, on the tree's current state: the split column
        width becomes 600; a background style left at "Grain" moves to "Verevoved"; the factory
        drive mode returns to its default. Parameter changes notify the host and the parameter's
        listeners, so the new values reach the tree, the snapshot and the next save. */
    static void apply (juce::AudioProcessorValueTreeState& parameters);

private:
    RevisionMigrations() = delete;
};
