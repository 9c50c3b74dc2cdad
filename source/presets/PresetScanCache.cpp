/*
 * Keeps scan results by path, so a preset file whose stamp is unchanged need not be read again.
 * The methods fit one order: stampOf, then find, store after a miss, and endScan last, which drops
 * the entries neither found nor stored during the scan.
 */
#include "presets/PresetScanCache.h"

#include <sys/stat.h>

namespace
{
constexpr std::int64_t NANOSECONDS_PER_SECOND = 1000000000;

std::int64_t nanosecondsOf (const timespec& time)
{
    return static_cast<std::int64_t> (time.tv_sec) * NANOSECONDS_PER_SECOND + static_cast<std::int64_t> (time.tv_nsec);
}
} // namespace

std::optional<PresetScanCache::FileStamp> PresetScanCache::stampOf (const juce::File& file)
{
    struct stat status
    {
    };

    if (::stat (file.getFullPathName().toRawUTF8(), &status) != 0)
        return std::nullopt;

    // The change time is part of the stamp because setting a file's modification time back still
    // moves it.
    return FileStamp { static_cast<std::int64_t> (status.st_size), nanosecondsOf (status.st_mtim),
                       nanosecondsOf (status.st_ctim), static_cast<std::uint64_t> (status.st_dev),
                       static_cast<std::uint64_t> (status.st_ino) };
}

const std::optional<PresetInfo>* PresetScanCache::find (const juce::String& path, bool isFactory,
                                                        const FileStamp& stamp)
{
    const auto found = entries.find (path);

    if (found == entries.end())
        return nullptr;

    auto& entry = found->second;

    if (entry.stamp != stamp || entry.isFactory != isFactory)
        return nullptr;

    entry.lastScan = scan;
    // A null return means a miss; a pointer to an empty optional is a hit on a file stored without
    // a preset record.
    return &entry.record;
}

void PresetScanCache::store (const juce::String& path, bool isFactory, const FileStamp& stamp,
                             std::optional<PresetInfo> record)
{
    entries[path] = { stamp, isFactory, scan, std::move (record) };
}

void PresetScanCache::endScan()
{
    for (auto it = entries.begin(); it != entries.end();)
        it = it->second.lastScan == scan ? std::next (it) : entries.erase (it);
}
