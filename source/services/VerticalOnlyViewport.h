#pragma once

#include "services/SharedTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A viewport that scrolls only vertically, and while it scrolls keeps the nearest enclosing
    viewport from taking the drag: that one's drag scrolling is switched off on the first movement
    and back on 200 ms after the last. */
class VerticalOnlyViewport : public juce::Viewport, private SharedTimer
{
public:
    VerticalOnlyViewport() = default;
    ~VerticalOnlyViewport() override;

    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

    /** True while the enclosing viewport's drag scrolling is held off. */
    bool isOuterDragSuspended() const noexcept { return outerDragSuspended; }

    static constexpr int OUTER_DRAG_RESUME_MS = 200;

private:
    void timerCallback() override;

    /** The first juce::Viewport above this one that is not a VerticalOnlyViewport. */
    juce::Viewport* findOuterViewport() const;

    bool outerDragSuspended = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalOnlyViewport)
};
