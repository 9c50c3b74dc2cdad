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
};
