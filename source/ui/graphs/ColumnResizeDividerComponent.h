#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    A draggable divider with a themed grip: a vertical bar moved left and right, or a horizontal
    bar moved up and down. It reports the pointer's offset from where the drag began; its owner
    moves whatever the divider separates. Message thread only.
*/
class ColumnResizeDividerComponent : public juce::Component
{
public:
    /** Left-right resize cursor, no callbacks, not dragging. */
    ColumnResizeDividerComponent();
    ~ColumnResizeDividerComponent() override;

    std::function<void()> onDragStart;
    /** The pointer's offset in pixels, along the drag axis, from where the button went down. */
    std::function<void (int)> onDrag;
    std::function<void()> onDragEnd;

    /** 0: a vertical bar moved left and right; anything else: a horizontal bar moved up and down. */
    int dragsVertically = 0;
    bool dragging = false;

    /** The grip's colour: the primary text colour, stronger while dragging. */
    static juce::Colour gripColour (bool isDragging);

    /** The grip: 2 px thick, centred across the bar, 14 px in from both ends. */
    static juce::Rectangle<float> gripBounds (int width, int height, bool vertical);

    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColumnResizeDividerComponent)
};
