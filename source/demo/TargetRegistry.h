#pragma once

#include "demo/RegisteredTarget.h"

#include <unordered_map>

/** The demo targets by identifier. Registration only: the last registration under an identifier
    decides its whole record. Used on the message thread. */
class TargetRegistry
{
public:
    TargetRegistry() = default;

    /** Stores a copy of the record under the identifier, replacing every field of an earlier one. */
    void registerTarget (const juce::String& id, const RegisteredTarget& target);

    /** The records by identifier. */
    std::unordered_map<juce::String, RegisteredTarget> targets;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TargetRegistry)
};
