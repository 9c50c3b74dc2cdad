/*
 * Pairs each embedded wave picture with its placement: one sits at a fixed scale and position, the
 * other three are fitted to the design width by a shared helper.
 */
#include "ui/backgrounds/HeroWaveArt.h"

#include "ui/backgrounds/BackgroundArt.h"

namespace HeroBackground
{
namespace
{
// Leaves fixedScale at 0, which is what selects fitted placement, and offsetX at 0.
WaveArt fitted (BackgroundArt::Blob blob, float widthFraction, float bottomOverhang)
{
    WaveArt art;
    art.artData = blob.data;
    art.artSize = blob.size;
    art.widthFraction = widthFraction;
    art.bottomOverhang = bottomOverhang;
    art.flipWithMirror = true;
    art.keepAspect = true;
    return art;
}
} // namespace

WaveArt WaveArt::plenara()
{
    const auto blob = BackgroundArt::plenaraWave();
    WaveArt art;
    art.artData = blob.data;
    art.artSize = blob.size;
    // A scale above 0 selects fixed placement, so the fitted fields keep their defaults.
    art.fixedScale = 0.99974f;
    art.fixedX = -0.305f;
    art.fixedY = 2004.827f;
    return art;
}

WaveArt WaveArt::soundRipples()
{
    return fitted (BackgroundArt::ripplesWave(), 1.0f, 350.0f);
}

WaveArt WaveArt::synthTerrain()
{
    return fitted (BackgroundArt::terrainWave(), 1.0f, 380.0f);
}

WaveArt WaveArt::zephrinPulse()
{
    // 1.1302 × 3508 is about 3965 units, so the art runs some 457 units past the right edge.
    return fitted (BackgroundArt::pulseWave(), 1.1302f, 420.0f);
}
} // namespace HeroBackground
