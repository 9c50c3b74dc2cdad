#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <unordered_map>

/** The correspondence between the parameters of the limiter's first and second slot, used to
    write the mirrored copy of a limiter-slot preset. Built once, read-only afterwards. */
class PresetSyncMapper
{
public:
    /** The process's mapper, built on first use. */
    static const PresetSyncMapper& getInstance();

    /** First-slot id to second-slot id (28 pairs). */
    const std::unordered_map<std::string, std::string> l1ToL2;

    /** Second-slot id to first-slot id; the second slot's own thresholds and enable map to "" (33 entries). */
    const std::unordered_map<std::string, std::string> l2ToL1;

private:
    PresetSyncMapper();

    JUCE_DECLARE_NON_COPYABLE (PresetSyncMapper)
};
