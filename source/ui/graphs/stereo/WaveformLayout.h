#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/**
    The geometry of the waveform view as functions of its size: where its controls go, the plot
    rectangle, the dB axis and where a peak callout sits.
*/
struct WaveformLayout
{
    /** Left edge and top of the plot; the axis strip is left of it. */
    static constexpr int PLOT_LEFT = 65;
    static constexpr int PLOT_TOP = 40;
    /** Margins right of and below the plot. */
    static constexpr int PLOT_RIGHT_MARGIN = 10;
    static constexpr int PLOT_BOTTOM_MARGIN = 30;
    /** Views smaller than this draw only their card. */
    static constexpr int MIN_PLOT_WIDTH = 76;
    static constexpr int MIN_PLOT_HEIGHT = 71;
    /** The smallest view whose toggles, toolbar and axis labels all find room: a smaller one is
        hidden by its host. */
    static constexpr juce::Point<int> MINIMUM_SIZE_PX { 290, 100 };

    juce::Rectangle<int> axisZone, inputButton, outputButton, gainReductionButton, powerButton, toolbar;

    /** The controls of a view of the given size; a missing toggle leaves no gap. */
    static WaveformLayout forSize (int width, int height, bool hasInput = true, bool hasOutput = true,
                                   bool hasGainReduction = true) noexcept;

    /** (65, 40, w - 75, h - 70). */
    static juce::Rectangle<float> plotArea (float width, float height) noexcept;

    /** Whether the view is large enough for the axis, grid, frame, traces and callouts. */
    static bool hasPlot (float width, float height) noexcept;

    /** The y of a level: +2 dB at the plot's top, the floor at its bottom; not limited. */
    static float levelToY (float db, float plotHeight, float floorDb) noexcept;

    /** The axis labels and grid lines: 2, 0, -2, … down to the floor. */
    static std::vector<int> gridLevels (float floorDb);

    /** Where a callout of a peak `ageSeconds` behind the newest visible point sits, and how
        opaque it is (0 = not drawn): callouts fade out over the leftmost 5 % to 10 % of the plot. */
    struct CalloutPlace
    {
        float x = 0.0f, y = 0.0f;
        float opacity = 0.0f;
    };

    static CalloutPlace placeCallout (double ageSeconds, float valueDb, float width, float height,
                                      double visibleSeconds, float floorDb) noexcept;
};
