/*
 * Builds target records for the demo registry. Each helper drops a null component, fills a fresh
 * record with the fields its kind of target needs, leaves the others as the record's construction
 * set them, and hands the record over under the caller's id.
 */
#include "demo/LegacyDemoRegistration.h"

namespace LegacyDemoRegistration
{
void registerPanel (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                    const juce::String& description)
{
    if (component == nullptr)
        return;

    RegisteredTarget target;
    target.component = component;
    target.description = description;
    target.kind = "panel";
    registry.registerTarget (id, target);
}

void registerButton (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                     std::function<void()> action, const juce::String& description)
{
    if (component == nullptr)
        return;

    RegisteredTarget target;
    target.component = component;
    // The callable arrives by value, so moving it avoids a second copy of its captures; `action`
    // must not be used after this line.
    target.action = std::move (action);
    target.description = description;
    target.kind = "button";
    registry.registerTarget (id, target);
}

void registerVtsControl (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                         const juce::String& parameterId, RegisteredTarget::VtsSource source,
                         const juce::String& description, const juce::String& kind)
{
    if (component == nullptr)
        return;

    RegisteredTarget target;
    target.component = component;
    target.parameterId = parameterId;
    target.vtsSource = source;
    target.description = description;
    // Taken from the caller as it is, unlike the fixed kinds of the other two helpers.
    target.kind = kind;
    registry.registerTarget (id, target);
}
} // namespace LegacyDemoRegistration
