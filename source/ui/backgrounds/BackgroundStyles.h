#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The 27 background styles; the number is the index of the choice parameter "backgroundStyle". */
enum class BackgroundStyle
{
    orbs = 0,
    diamonds,
    scanlines,
    starburst,
    aurora,
    matrix,
    rings,
    hexagons,
    stripes,
    bokeh,
    grain,
    orbsB,
    diamondsB,
    scanlinesB,
    starburstB,
    auroraB,
    matrixB,
    ringsB,
    hexagonsB,
    stripesB,
    bokehB,
    grainB,
    verevoved,
    plenara,
    soundRipples,
    synthTerrain,
    zephrinPulse
};

namespace BackgroundStyles
{
constexpr int NUM_STYLES = 27;

/** The style number used for any number outside 0 … 26. */
constexpr int FALLBACK_STYLE = static_cast<int> (BackgroundStyle::diamonds);

/** Builds one style: not yet visible, without a parent and with empty bounds; never null. A style
    number out of range builds "Diamonds". The image styles (22 to 26) are frozen whatever
    startPaused says. */
std::unique_ptr<juce::Component> create (BackgroundStyle style, bool startPaused);
} // namespace BackgroundStyles
