/*
 * Keeps demo targets in a map, where a later registration overwrites the earlier one.
 */
#include "demo/TargetRegistry.h"

void TargetRegistry::registerTarget (const juce::String& id, const RegisteredTarget& target)
{
    targets.insert_or_assign (id, target);
}
