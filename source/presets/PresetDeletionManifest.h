#pragma once

#include <juce_core/juce_core.h>

/** The deletion log "preset_deletions.json" in the shared folder: the preset_uuid of every preset
    deleted, with the time of its deletion. It is shared with the maker's other products, so every
    change takes an inter-process lock, rewrites the file atomically and never destroys a log it
    cannot read (that one is moved aside). */
class PresetDeletionManifest
{
public:
    /** The name of the log in the shared folder. */
    static constexpr const char* LOG_FILE_NAME = "preset_deletions.json";

    /** The root preset_uuid of the file, unchecked; empty when missing, a folder, unparsable or absent. */
    static juce::String extractUuidFromPreset (const juce::File& presetFile);

    /** Records a UUID as deleted now. Call it only after the file is gone. An empty UUID, or one
        already logged, leaves the log untouched. False when the log could not be updated. */
    static bool logDeletion (const juce::String& uuid);

    /** The same with the time of the deletion given. */
    static bool logDeletion (const juce::String& uuid, const juce::Time& deletedAt);

    /** The log file. */
    static juce::File getLogFile();

private:
    PresetDeletionManifest() = delete;
};
