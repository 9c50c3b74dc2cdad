#pragma once

#include "presets/PresetInfo.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

/**
    What a scan made of each preset file, kept by path with the file's stamp, so that a rescan
    parses only the files that are new or changed since. A kept record without a value is a file
    the scan left out (unreadable, or a user preset without a valid identity).

    The stamp is what stat() tells with its finest grain: size, modification and status-change
    times to the nanosecond, device and inode. A preset rewritten in place within the same second
    and at the same size shows in its times; one replaced by a new file (written beside it and
    renamed over it) shows in its inode as well, even when its times were copied over.

    A scan between beginScan and endScan forgets, at its end, the files it did not meet. Message
    thread only.
*/
class PresetScanCache
{
public:
    /** A file as stat() sees it. */
    struct FileStamp
    {
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;

        bool operator== (const FileStamp&) const = default;
    };

    /** The stamp of the file as it is now (links followed), or nothing when it cannot be read. */
    static std::optional<FileStamp> stampOf (const juce::File& file);

    /** The record kept for the file as it is now, or nullptr when there is none (never seen, or
        its stamp or factory flag differ). */
    const std::optional<PresetInfo>* find (const juce::String& path, bool isFactory, const FileStamp& stamp);

    /** Keeps the record made from the file as it is now. */
    void store (const juce::String& path, bool isFactory, const FileStamp& stamp, std::optional<PresetInfo> record);

    void beginScan() noexcept { ++scan; }

    /** Forgets the files the scan since beginScan did not meet. */
    void endScan();

    /** Files kept. */
    size_t size() const noexcept { return entries.size(); }

private:
    struct Entry
    {
        FileStamp stamp;
        bool isFactory = false;
        std::uint32_t lastScan = 0;
        std::optional<PresetInfo> record;
    };

    std::unordered_map<juce::String, Entry> entries;
    std::uint32_t scan = 0;
};
