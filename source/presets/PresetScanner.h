#pragma once

#include "presets/PresetInfo.h"

#include <juce_core/juce_core.h>

#include <vector>

class PresetScanCache;

/** Turns the preset files below the crossfeed, graph-layout and colour trees into listed presets.
    Message thread. Without a cache every file is parsed in full on each scan; with one, only the
    files that are new or changed since the cache last met them. */
class PresetScanner
{
public:
    /** Appends one item per readable preset file below the folder (sub-folders and symbolic links
        followed, each folder visited once). User presets without a valid preset_uuid are left out. */
    static void scanPresetFolder (const juce::File& folder, bool isFactory, std::vector<PresetInfo>& presets,
                                  PresetScanCache* cache = nullptr);

    /** Empties the list, then creates and scans the crossfeed, graph-layout and colour trees,
        factory half before user half. The cache, if any, forgets the files the scan did not meet. */
    static void loadPresetList (std::vector<PresetInfo>& presets, PresetScanCache* cache = nullptr);

    /** The group of a preset file from the words of its path and name. */
    static juce::String detectParameterGroupFromPath (const juce::File& file);

private:
    PresetScanner() = delete;
};
