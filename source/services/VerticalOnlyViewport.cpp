/*
 * Holds the outer viewport's drag scrolling off while this one moves: the first visible-area
 * change suspends it, every change starts the timer, and the tick resumes it. The flag makes each
 * switch happen once per burst.
 */
#include "services/VerticalOnlyViewport.h"

VerticalOnlyViewport::~VerticalOnlyViewport()
{
    stopTimer();
}

juce::Viewport* VerticalOnlyViewport::findOuterViewport() const
{
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* viewport = dynamic_cast<juce::Viewport*> (parent))
            if (dynamic_cast<VerticalOnlyViewport*> (viewport) == nullptr)
                return viewport;

    return nullptr;
}

void VerticalOnlyViewport::visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea)
{
    // Moving the content back to x = 0 changes the visible area again; that change arrives with x
    // = 0 and ends here.
    if (newVisibleArea.getX() != 0)
        if (auto* viewed = getViewedComponent())
            viewed->setTopLeftPosition (0, viewed->getY());

    if (! outerDragSuspended)
    {
        outerDragSuspended = true;

        if (auto* outer = findOuterViewport())
            outer->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    }

    startTimer (OUTER_DRAG_RESUME_MS);
}

void VerticalOnlyViewport::timerCallback()
{
    // One tick is enough; the next scroll starts the timer again.
    stopTimer();

    if (outerDragSuspended)
    {
        outerDragSuspended = false;

        if (auto* outer = findOuterViewport())
            outer->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    }
}
