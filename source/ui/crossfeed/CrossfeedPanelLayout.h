#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the crossfeed card's children go for a size and mode: three control columns and three titled
    graphs, or (dashboard) the visuals host alone. Pure function, tested as a table. */
struct CrossfeedPanelLayout
{
    std::array<juce::Rectangle<int>, 3> columns;
    std::array<juce::Rectangle<int>, 3> graphLabels;
    std::array<juce::Rectangle<int>, 3> graphs;
    juce::Rectangle<int> visualsHost;
    bool columnsVisible = false;
    bool graphsVisible = false;
    bool visualsHostVisible = false;

    static CrossfeedPanelLayout compute (int width, int height, bool dashboardMode) noexcept;
};
