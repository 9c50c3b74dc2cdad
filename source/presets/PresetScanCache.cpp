#include "presets/PresetScanCache.h"

const std::optional<PresetInfo>* PresetScanCache::find (const juce::String& path, bool isFactory, juce::int64 size,
                                                        juce::Time modified)
{
    const auto found = entries.find (path);

    if (found == entries.end())
        return nullptr;

    auto& entry = found->second;

    if (entry.size != size || entry.modifiedMs != modified.toMilliseconds() || entry.isFactory != isFactory)
        return nullptr;

    entry.lastScan = scan;
    return &entry.record;
}

void PresetScanCache::store (const juce::String& path, bool isFactory, juce::int64 size, juce::Time modified,
                             std::optional<PresetInfo> record)
{
    entries[path] = { size, modified.toMilliseconds(), isFactory, scan, std::move (record) };
}

void PresetScanCache::endScan()
{
    for (auto it = entries.begin(); it != entries.end();)
        it = it->second.lastScan == scan ? std::next (it) : entries.erase (it);
}
