#pragma once

#include "demo/TargetRegistry.h"

/** Registration helpers of the compact layout. Each registers nothing when the component is null. */
namespace MobileDemoRegistration
{
/** Registers a panel (kind "panel"). */
void registerPanel (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                    const juce::String& description);

/** Registers a named screen area or element (kind "semantic"). */
void registerSemantic (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                       const juce::String& description);
} // namespace MobileDemoRegistration
