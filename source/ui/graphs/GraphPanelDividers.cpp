// The graph panel's dividers: a pool grown on demand and laid over the solver's dividers, and the
// drags that move the region boundaries and the tiles' shares between them.

#include "ui/graphs/GraphPanel.h"

#include "ui/graphs/ColumnResizeDividerComponent.h"

// Shows the solver's dividers through a pool that grows on demand and is not shrunk here, so a
// component outlives the layouts its own drag causes. Its place in the pool, captured as i, equals
// the divider's index in lastResult. A drag starts by recording dividerDrag, changes layoutState
// and lays out again with each move, and commits once at the end.
ColumnResizeDividerComponent& GraphPanel::getOrCreateDivider (size_t index)
{
    while (dividerComponents.size() <= index)
    {
        const auto i = static_cast<int> (dividerComponents.size());
        auto divider = std::make_unique<ColumnResizeDividerComponent>();
        const auto safe = juce::Component::SafePointer<GraphPanel> (this);
        divider->onDragStart = [safe, i]
        {
            if (safe != nullptr)
                safe->dividerDragStarted (i);
        };
        divider->onDrag = [safe] (int delta)
        {
            if (safe != nullptr)
                safe->dividerDragged (delta);
        };
        divider->onDragEnd = [safe]
        {
            if (safe != nullptr)
                safe->dividerDragEnded();
        };
        addAndMakeVisible (*divider);
        dividerComponents.push_back (std::move (divider));
    }

    return *dividerComponents[index];
}

void GraphPanel::layOutDividers()
{
    const auto& dividers = lastResult.dividers;

    for (size_t i = 0; i < dividers.size(); ++i)
    {
        const auto& d = dividers[i];
        auto& component = getOrCreateDivider (i);
        component.dragsVertically = d.sideBySide ? 0 : 1;
        component.setMouseCursor (d.sideBySide ? juce::MouseCursor::LeftRightResizeCursor
                                               : juce::MouseCursor::UpDownResizeCursor);
        component.repaint();
        component.setBounds (GraphPanelQueries::toRectangle (d.bounds));
        // A divider without room to move, say minValue and maxValue both 200, stays visible but
        // takes no mouse clicks.
        component.setInterceptsMouseClicks (d.minValue < d.maxValue, false);
        component.setVisible (true);
        component.toFront (false);
    }

    // With 2 dividers in the result and 5 in the pool, numbers 2 to 4 are hidden and kept for
    // later.
    for (size_t i = dividers.size(); i < dividerComponents.size(); ++i)
    {
        dividerComponents[i]->setVisible (false);
        dividerComponents[i]->setBounds ({});
    }
}

void GraphPanel::dividerDragStarted (int index)
{
    dividerDrag = GraphPanelQueries::beginDividerDrag (layoutState, lastResult, index);
}

void GraphPanel::dividerDragged (int delta)
{
    if (! dividerDrag.active)
        return;

    GraphPanelQueries::dragDivider (dividerDrag, layoutState, delta);
    // Solves the layout again so the tiles follow the pointer; the store is left alone until the
    // drag ends.
    resized();
    repaint();
}

void GraphPanel::dividerDragEnded()
{
    if (! dividerDrag.active)
        return;

    // Cleared before the commit, so a late onDrag or a second onDragEnd stops at its guard.
    dividerDrag = {};
    commitLayout();
}
