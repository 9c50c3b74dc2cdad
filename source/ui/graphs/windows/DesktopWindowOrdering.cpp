/*
 * Resolves a window and its parent to the components that sit on the desktop, and raises the first
 * only when both have a peer.
 */
#include "ui/graphs/windows/DesktopWindowOrdering.h"

#include "ui/graphs/windows/PluginEditorRef.h"

juce::Component* DesktopWindowOrdering::findDesktopComponent (juce::Component* component) noexcept
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (c->isOnDesktop())
            return c;

    return nullptr;
}

void DesktopWindowOrdering::orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent)
{
    auto* windowComponent = findDesktopComponent (window);
    if (windowComponent == nullptr || windowComponent->getPeer() == nullptr)
        return;

    // A parent that is null or not on the desktop falls back to the open plugin editor.
    auto* reference = findDesktopComponent (parent);
    if (reference == nullptr || reference->getPeer() == nullptr)
        reference = findDesktopComponent (pluginEditorRef.getComponent());

    if (reference == nullptr || reference->getPeer() == nullptr)
        return;

    // Equal peers mean the window lives inside the reference itself, so there is nothing to raise.
    if (reference->getPeer() != windowComponent->getPeer())
        windowComponent->toFront (false);
}
