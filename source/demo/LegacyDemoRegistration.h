#pragma once

#include "demo/TargetRegistry.h"

/** Registration helpers of the desktop editor's panels. Each registers nothing when the
    component is null. */
namespace LegacyDemoRegistration
{
/** Registers a panel (kind "panel"). */
void registerPanel (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                    const juce::String& description);

/** Registers a button with its click action (kind "button"). */
void registerButton (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                     std::function<void()> action, const juce::String& description);

/** Registers a control bound to a parameter, with the caller's kind. */
void registerVtsControl (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                         const juce::String& parameterId, RegisteredTarget::VtsSource source,
                         const juce::String& description, const juce::String& kind);
} // namespace LegacyDemoRegistration
