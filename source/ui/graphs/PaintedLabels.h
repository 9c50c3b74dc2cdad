#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** A component that paints texts of its own (axis labels, scale marks, captions): where they go
    at its current size, worked out as its paint places them, so that a layout can be checked
    without looking at pixels. */
class PaintedLabels
{
public:
    virtual ~PaintedLabels() = default;

    /** The rectangles the texts of the next paint cover, in the component's own coordinates. */
    virtual std::vector<juce::Rectangle<int>> getPaintedLabelBoxes() const = 0;
};
