#pragma once

#include "presets/PresetInfo.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

/**
    What a scan made of each preset file, kept by path with the file's size and modification time,
    so that a rescan parses only the files that are new or changed since. A kept record without a
    value is a file the scan left out (unreadable, or a user preset without a valid identity).

    A scan between beginScan and endScan forgets, at its end, the files it did not meet. Message
    thread only.
*/
class PresetScanCache
{
public:
    /** The record kept for the file as it is now, or nullptr when there is none (never seen, or
        its size, modification time or factory flag differ). */
    const std::optional<PresetInfo>* find (const juce::String& path, bool isFactory, juce::int64 size,
                                           juce::Time modified);

    /** Keeps the record made from the file as it is now. */
    void store (const juce::String& path, bool isFactory, juce::int64 size, juce::Time modified,
                std::optional<PresetInfo> record);

    void beginScan() noexcept { ++scan; }

    /** Forgets the files the scan since beginScan did not meet. */
    void endScan();

    /** Files kept. */
    size_t size() const noexcept { return entries.size(); }

private:
    struct Entry
    {
        juce::int64 size = 0;
        juce::int64 modifiedMs = 0;
        bool isFactory = false;
        std::uint32_t lastScan = 0;
        std::optional<PresetInfo> record;
    };

    std::unordered_map<juce::String, Entry> entries;
    std::uint32_t scan = 0;
};
