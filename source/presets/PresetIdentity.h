#pragma once

#include <juce_core/juce_core.h>

/** The identity of preset files: UUIDs, versions and finding a preset by its name.

    Plain functions without state; a missing, unreadable or malformed file always leads to the
    defaults (a new UUID, version 1, no UUID, no file), never to an error. */

/** True for 36 characters with '-' at 8, 13, 18 and 23 and hexadecimal digits (any case) elsewhere. */
bool isValidPresetUuid (const juce::String& uuid);

/** A new random version-4 UUID in lower case. */
juce::String createPresetUuid();

/** The candidate when it is valid, else the existing file's valid preset_uuid, else a new UUID. */
juce::String getPresetUuidForWrite (const juce::File& existingFile, const juce::String& candidateUuid);

/** The file's valid preset_uuid, or an empty string. */
juce::String getPresetUuidFromXmlIfValid (const juce::File& presetFile);

/** The version to write over the file: its version + 1, or 1 when it has none. */
int getNextPresetVersion (const juce::File& existingFile);

/** The first *.xml file directly in the folder whose root name attribute equals presetName. */
juce::File findPresetFileByXmlNameInDirectory (const juce::File& folder, const juce::String& presetName);

/** The client_updated_at text for a time: local ISO 8601 with dividers and milliseconds. */
juce::String formatPresetTimestamp (const juce::Time& time);
