/*
 * Both public helpers funnel into one internal function, which drops a null component and
 * otherwise hands a fresh record to the registry; the helpers differ only in the kind they pass.
 */
#include "demo/MobileDemoRegistration.h"

namespace MobileDemoRegistration
{
namespace
{
// Sets neither an action nor a parameter id, so a target that needs one of them cannot be
// registered this way.
void registerWithKind (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                       const juce::String& description, const char* kind)
{
    if (component == nullptr)
        return;

    RegisteredTarget target;
    target.component = component;
    target.description = description;
    target.kind = kind;
    registry.registerTarget (id, target);
}
} // namespace

void registerPanel (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                    const juce::String& description)
{
    registerWithKind (registry, id, component, description, "panel");
}

void registerSemantic (TargetRegistry& registry, const juce::String& id, juce::Component* component,
                       const juce::String& description)
{
    registerWithKind (registry, id, component, description, "semantic");
}
} // namespace MobileDemoRegistration
