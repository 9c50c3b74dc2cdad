/*
 * Finds the controls painted over a component by walking up its ancestors and, at each level,
 * checking the siblings that come after the branch it sits in, since later children are drawn on
 * top. Matches are converted to the component's own coordinates and clipped to it.
 */
#include "ui/widgets/ControlsAbove.h"

namespace
{
bool isControlItself (const juce::Component& component)
{
    return dynamic_cast<const juce::Button*> (&component) != nullptr
           || dynamic_cast<const juce::ComboBox*> (&component) != nullptr
           || dynamic_cast<const juce::Slider*> (&component) != nullptr
           || dynamic_cast<const juce::TextEditor*> (&component) != nullptr;
}
} // namespace

namespace ControlsAbove
{
bool isControl (const juce::Component& component)
{
    if (isControlItself (component))
        return true;

    // Looks one level down only: a control inside a holder's holder does not count.
    for (const auto* child : component.getChildren())
        if (child->isVisible() && isControlItself (*child))
            return true;

    return false;
}

std::vector<juce::Rectangle<int>> find (const juce::Component& component)
{
    std::vector<juce::Rectangle<int>> found;
    const auto local = component.getLocalBounds();

    for (const auto* child = &component; auto* parent = child->getParentComponent(); child = parent)
    {
        const int index = parent->getIndexOfChildComponent (child);

        for (int i = index + 1; i < parent->getNumChildComponents(); ++i)
        {
            const auto* sibling = parent->getChildComponent (i);
            if (! sibling->isVisible() || ! isControl (*sibling))
                continue;

            const auto area = component.getLocalArea (parent, sibling->getBounds()).getIntersection (local);
            // A control that lies above but beside the component clips to nothing and is skipped.
            if (! area.isEmpty())
                found.push_back (area);
        }
    }

    return found;
}
} // namespace ControlsAbove
