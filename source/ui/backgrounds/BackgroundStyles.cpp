/*
 * Turns a style number into the component that draws it. The number is first brought into the
 * valid range, then a single switch picks the class, and the caller owns the new object. The first
 * 22 styles are handed startPaused; the last five are built without it.
 */
#include "ui/backgrounds/BackgroundStyles.h"

#include "ui/backgrounds/AtmosphericBackgroundLabs.h"
#include "ui/backgrounds/AuroraBandsBackgroundLabs.h"
#include "ui/backgrounds/BokehBlurBackgroundLabs.h"
#include "ui/backgrounds/ConcentricRingsBackgroundLabs.h"
#include "ui/backgrounds/DeriravuvUzizeVuzuvedeze.h"
#include "ui/backgrounds/DiagonalStripesBackgroundLabs.h"
#include "ui/backgrounds/DiamondFieldBackgroundLabs.h"
#include "ui/backgrounds/DotMatrixBackgroundLabs.h"
#include "ui/backgrounds/HexagonalGridBackgroundLabs.h"
#include "ui/backgrounds/NoiseGrainBackground.h"
#include "ui/backgrounds/NoiseGrainBackgroundLabs.h"
#include "ui/backgrounds/PlenaraHeroBackground.h"
#include "ui/backgrounds/ScanlinesBackgroundLabs.h"
#include "ui/backgrounds/StarburstRaysBackgroundLabs.h"

namespace BackgroundStyles
{
std::unique_ptr<juce::Component> create (BackgroundStyle style, bool startPaused)
{
    // A BackgroundStyle cast from a plain number can hold a value that has no enumerator, so the
    // range is tested on the int: 26 passes, while -1 and 27 both become 1, diamonds. A new style
    // needs NUM_STYLES raised as well, or its number is replaced here too.
    auto index = static_cast<int> (style);

    if (index < 0 || index >= NUM_STYLES)
        index = FALLBACK_STYLE;

    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // at a style added without a case.
    switch (static_cast<BackgroundStyle> (index))
    {
        case BackgroundStyle::orbs: return std::make_unique<AtmosphericBackground> (startPaused);
        case BackgroundStyle::diamonds: return std::make_unique<DiamondFieldBackground> (startPaused);
        case BackgroundStyle::scanlines: return std::make_unique<ScanlinesBackground> (startPaused);
        case BackgroundStyle::starburst: return std::make_unique<StarburstRaysBackground> (startPaused);
        case BackgroundStyle::aurora: return std::make_unique<AuroraBandsBackground> (startPaused);
        case BackgroundStyle::matrix: return std::make_unique<DotMatrixBackground> (startPaused);
        case BackgroundStyle::rings: return std::make_unique<ConcentricRingsBackground> (startPaused);
        case BackgroundStyle::hexagons: return std::make_unique<HexagonalGridBackground> (startPaused);
        case BackgroundStyle::stripes: return std::make_unique<DiagonalStripesBackground> (startPaused);
        case BackgroundStyle::bokeh: return std::make_unique<BokehBlurBackground> (startPaused);
        case BackgroundStyle::grain: return std::make_unique<NoiseGrainBackground> (startPaused);
        // The B styles repeat the order of the first eleven, so a style and its B form lie 11
        // apart: rings is 6 and ringsB is 17.
        case BackgroundStyle::orbsB: return std::make_unique<AtmosphericBackgroundLabs> (startPaused);
        case BackgroundStyle::diamondsB: return std::make_unique<DiamondFieldBackgroundLabs> (startPaused);
        case BackgroundStyle::scanlinesB: return std::make_unique<ScanlinesBackgroundLabs> (startPaused);
        case BackgroundStyle::starburstB: return std::make_unique<StarburstRaysBackgroundLabs> (startPaused);
        case BackgroundStyle::auroraB: return std::make_unique<AuroraBandsBackgroundLabs> (startPaused);
        case BackgroundStyle::matrixB: return std::make_unique<DotMatrixBackgroundLabs> (startPaused);
        case BackgroundStyle::ringsB: return std::make_unique<ConcentricRingsBackgroundLabs> (startPaused);
        case BackgroundStyle::hexagonsB: return std::make_unique<HexagonalGridBackgroundLabs> (startPaused);
        case BackgroundStyle::stripesB: return std::make_unique<DiagonalStripesBackgroundLabs> (startPaused);
        case BackgroundStyle::bokehB: return std::make_unique<BokehBlurBackgroundLabs> (startPaused);
        case BackgroundStyle::grainB: return std::make_unique<NoiseGrainBackgroundLabs> (startPaused);
        // This constructor takes no startPaused and hands true to the base, so the timer is not
        // started and phase stays 0.
        case BackgroundStyle::verevoved: return std::make_unique<DeriravuvUzizeVuzuvedeze>();
        case BackgroundStyle::plenara:
            // One class serves this style and the three after it; they differ only in the WaveArt
            // passed in.
            return std::make_unique<PlenaraHeroBackground> (HeroBackground::WaveArt::plenara());
        case BackgroundStyle::soundRipples:
            return std::make_unique<PlenaraHeroBackground> (HeroBackground::WaveArt::soundRipples());
        case BackgroundStyle::synthTerrain:
            return std::make_unique<PlenaraHeroBackground> (HeroBackground::WaveArt::synthTerrain());
        case BackgroundStyle::zephrinPulse:
            return std::make_unique<PlenaraHeroBackground> (HeroBackground::WaveArt::zephrinPulse());
    }

    // Each number from 0 to 26 returns from the switch, so this line serves an enumerator that has
    // no case yet and keeps the result from being null.
    return std::make_unique<DiamondFieldBackground> (startPaused);
}
} // namespace BackgroundStyles
