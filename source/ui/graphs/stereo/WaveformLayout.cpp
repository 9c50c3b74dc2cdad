/*
 * Turns the size of the waveform view into positions. Control bounds come from forSize in whole
 * pixels, while the plot, its dB scale and the callouts share plotArea and levelToY, so traces,
 * grid lines and callouts agree on where a level lies. Nothing is stored between calls.
 */
#include "ui/graphs/stereo/WaveformLayout.h"

namespace
{
constexpr int TOGGLE_TOP = 5;
constexpr int TOGGLE_HEIGHT = 30;
constexpr int TOGGLE_GAP = 6;
constexpr int FIRST_TOGGLE_X = 73;
constexpr int TOGGLES_WIDTH = 275;
constexpr int INPUT_WIDTH = 46;
constexpr int OUTPUT_WIDTH = 54;
constexpr int GAIN_WIDTH = 50;
constexpr int POWER_SIZE = 30;
constexpr int TOOLBAR_WIDTH = 192;
constexpr int TOOLBAR_HEIGHT = 38;
constexpr int TOOLBAR_RIGHT = 202;
constexpr float TOP_DB = 2.0f;
} // namespace

WaveformLayout WaveformLayout::forSize (int w, int h, bool hasInput, bool hasOutput, bool hasGainReduction) noexcept
{
    WaveformLayout layout;
    layout.axisZone = { 0, 0, PLOT_LEFT, h };

    // The toggles follow a 275 px block centred in the view, which stops moving left once w is 275
    // or less. For w = 800, x starts at 262 + 73 = 335, then OUT lands at 387 and GR at 447.
    auto x = juce::jmax (0, (w - TOGGLES_WIDTH) / 2) + FIRST_TOGGLE_X;
    const auto place = [&x] (bool present, int width)
    {
        if (! present)
            return juce::Rectangle<int>();

        const juce::Rectangle<int> bounds (x, TOGGLE_TOP, width, TOGGLE_HEIGHT);
        x += width + TOGGLE_GAP;
        return bounds;
    };

    layout.inputButton = place (hasInput, INPUT_WIDTH);
    layout.outputButton = place (hasOutput, OUTPUT_WIDTH);
    layout.gainReductionButton = place (hasGainReduction, GAIN_WIDTH);
    layout.powerButton = { w - 40, TOGGLE_TOP, POWER_SIZE, POWER_SIZE };

    // At w = 800 the toolbar spans 598 to 790, ending at the plot's right edge. Below w = 268 it
    // stays at the plot's left edge instead of covering the axis strip.
    const auto toolbarX = w - TOOLBAR_RIGHT >= PLOT_LEFT + 1 ? w - TOOLBAR_RIGHT : PLOT_LEFT;
    layout.toolbar = { toolbarX, PLOT_TOP, TOOLBAR_WIDTH, TOOLBAR_HEIGHT };
    return layout;
}

juce::Rectangle<float> WaveformLayout::plotArea (float width, float height) noexcept
{
    return { (float) PLOT_LEFT, (float) PLOT_TOP, width - (float) (PLOT_LEFT + PLOT_RIGHT_MARGIN),
             height - (float) (PLOT_TOP + PLOT_BOTTOM_MARGIN) };
}

bool WaveformLayout::hasPlot (float width, float height) noexcept
{
    return width >= (float) MIN_PLOT_WIDTH && height >= (float) MIN_PLOT_HEIGHT;
}

float WaveformLayout::levelToY (float db, float plotHeight, float floorDb) noexcept
{
    // With a plot 310 high and a floor of -60, 0 dB lies at 40 + 310 * 2 / 62 = 50. The floor must
    // stay below 2 dB, or the divisor reaches zero.
    return (float) PLOT_TOP + plotHeight * (TOP_DB - db) / (TOP_DB - floorDb);
}

std::vector<int> WaveformLayout::gridLevels (float floorDb)
{
    std::vector<int> levels;
    for (int d = 2; (float) d >= floorDb; d -= 2)
        levels.push_back (d);
    return levels;
}

WaveformLayout::CalloutPlace WaveformLayout::placeCallout (double ageSeconds, float valueDb, float width, float height,
                                                           double visibleSeconds, float floorDb) noexcept
{
    const auto plot = plotArea (width, height);
    const auto v = juce::jlimit (0.5, 60.0, visibleSeconds);

    CalloutPlace place;
    place.x = (width - (float) PLOT_RIGHT_MARGIN) - (float) (ageSeconds * plot.getWidth() / v);
    place.y = levelToY (valueDb, plot.getHeight(), floorDb);

    const auto q = (place.x - (float) PLOT_LEFT) / plot.getWidth();
    // q is the callout's position across the plot, 0 at the left edge. At q = 0.075 the opacity is
    // 0.5.
    if (q > 0.1f)
        place.opacity = 1.0f;
    else
        place.opacity = juce::jlimit (0.0f, 1.0f, (q - 0.05f) / 0.05f);

    return place;
}
