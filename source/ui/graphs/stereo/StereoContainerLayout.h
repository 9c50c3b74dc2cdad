#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the children of a stereo container go: the title above the view (as wide as the
    container allows either side of the view's centre), the correlation readout right of it and the
    balance readout below, the whole block centred. */
struct StereoContainerLayout
{
    juce::Rectangle<int> title, view, correlation, balance;

    /** The vectorscope's: a square view. */
    static StereoContainerLayout forSquareView (int width, int height) noexcept;

    /** The polar views': a view twice as wide as it is high. */
    static StereoContainerLayout forHalfDiscView (int width, int height) noexcept;

    /** The smallest view height worth drawing, with its readouts beside and below it. */
    static constexpr int MIN_VIEW_HEIGHT_PX = 40;

    /** The smallest containers that hold such a view: a smaller one is hidden by its host. */
    static juce::Point<int> minimumForSquareView() noexcept;
    static juce::Point<int> minimumForHalfDiscView() noexcept;
};
