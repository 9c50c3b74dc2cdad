#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the crossfeed card's children go for a size and mode: three control columns and three titled
    graphs, or (dashboard) the visuals host alone. Pure function, tested as a table.

    The columns keep their heights whatever the card's height, so they sit in a window of their own
    (controlsView) that scrolls them vertically when the card is shorter than they are, as it is at
    the editor's smallest sizes; its scroll bar takes the gap before the graphs. The column bounds
    are inside that window's content, whose origin is the card's while it is not scrolled. */
struct CrossfeedPanelLayout
{
    /** Thickness of the control window's scroll bar; it fits in the gap before the graphs. */
    static constexpr int SCROLL_BAR_THICKNESS = 8;

    juce::Rectangle<int> controlsView;
    /** The size of the control window's content: the strip of columns with their top inset. */
    int controlsContentWidth = 0;
    int controlsContentHeight = 0;

    std::array<juce::Rectangle<int>, 3> columns;
    std::array<juce::Rectangle<int>, 3> graphLabels;
    std::array<juce::Rectangle<int>, 3> graphs;
    juce::Rectangle<int> visualsHost;
    bool columnsVisible = false;
    bool graphsVisible = false;
    bool visualsHostVisible = false;

    static CrossfeedPanelLayout compute (int width, int height, bool dashboardMode) noexcept;

    /** True when the control window is shorter than its content and scrolls. */
    bool controlsScroll() const noexcept { return controlsView.getHeight() < controlsContentHeight; }
};
