/*
 * Turns theme seeds into the colours of a hero picture and answers two questions about its wave
 * image. The colours are derived from pastel-adjusted seeds, after which the lightness of the
 * derived backdrop settles the brightness, the glow colour and the shadow lift. The wave layer
 * cache asks the finished Style whether the embedded art can be shown untouched, and whether an
 * image built for another Style can be used again.
 */
#include "ui/backgrounds/HeroBackgroundStyle.h"

#include "theme/ThemeColourRules.h"
#include "theme/ThemeEngine.h"

#include <cmath>

namespace HeroBackground
{
namespace
{
constexpr float SAME = 1.0e-4f;
constexpr float LIGHT_BACKDROP_ABOVE = 0.5f;
constexpr float LIFT_START = 0.08f;
constexpr float LIFT_RANGE = 0.3f;

// Passed on as ThemeRecipe::seedRole. The wave layer cache writes the same 3 and 2 as bare
// numbers, so a change here must be made there too.
enum SeedRole
{
    background = 0,
    primaryAccent = 2,
    secondaryAccent = 3
};

juce::Colour derive (const Theme::ThemeSeeds& pastelSeeds, int role, juce::uint32 reference)
{
    Theme::ThemeRecipe recipe;
    recipe.seedRole = role;
    recipe.referenceColour = juce::Colour (reference);
    return Theme::Detail::deriveColour (pastelSeeds, recipe);
}
} // namespace

Style Style::fromTheme (const Theme::ThemeSeeds& seeds, bool mirrored, float brightness)
{
    Style style;
    style.seeds = seeds;
    style.mirrored = mirrored;
    style.brightness = brightness;

    const auto pastel = Theme::Detail::applyPastelAmount (seeds);
    style.backdropColour = derive (pastel, background, 0xff060010);
    style.markStartColour = derive (pastel, secondaryAccent, 0xff511ce3);
    style.markEndColour = derive (pastel, primaryAccent, 0xffd116ea);

    // Measured before the light branch swaps in the raw seed, so the shadow lift below still
    // follows the derived backdrop.
    const auto lightness = Theme::Detail::perceivedBrightness (style.backdropColour);

    if (lightness > LIGHT_BACKDROP_ABOVE)
    {
        style.backdropColour = seeds.backgroundBase.withAlpha (static_cast<juce::uint8> (255));
        style.brightness = 1.0f;
        style.glowColour = pastel.accentPrimary;
    }
    else
    {
        style.glowColour = derive (pastel, primaryAccent, 0xff650175);
    }

    // A lightness of 0.23 gives (0.23 - 0.08) / 0.3 = 0.5. The lift is 0 up to 0.08 and full from
    // 0.38, so a light backdrop (above 0.5) has the full lift.
    style.shadowLift = juce::jlimit (0.0f, 1.0f, (lightness - LIFT_START) / LIFT_RANGE);
    return style;
}

bool Style::seedsAreFactory (const Theme::ThemeSeeds& s) noexcept
{
    return s.isFactory();
}

bool Style::waveNeedsRetint() const noexcept
{
    return ! (seedsAreFactory (seeds) && std::abs (brightness - 1.0f) <= SAME && shadowLift <= SAME);
}

bool Style::waveLayerEquals (const Style& other) const noexcept
{
    const auto close = [] (float a, float b) { return std::abs (a - b) < SAME; };

    // Colours must match exactly, fractions within SAME. A new field that alters the wave image
    // has to be compared here, or the cache would hand out an image built for other values.
    return seeds.backgroundBase.getARGB() == other.seeds.backgroundBase.getARGB()
           && seeds.panelTint.getARGB() == other.seeds.panelTint.getARGB()
           && seeds.accentPrimary.getARGB() == other.seeds.accentPrimary.getARGB()
           && seeds.accentSecondary.getARGB() == other.seeds.accentSecondary.getARGB()
           && close (seeds.pastelAmount, other.seeds.pastelAmount)
           && close (seeds.sunlightBasePastel, other.seeds.sunlightBasePastel)
           && close (seeds.sunlightStackedPastel, other.seeds.sunlightStackedPastel)
           && seeds.sunlightPanelBacking == other.seeds.sunlightPanelBacking
           && backdropColour.getARGB() == other.backdropColour.getARGB() && waveArt.artData == other.waveArt.artData
           && close (brightness, other.brightness) && close (shadowLift, other.shadowLift);
}
} // namespace HeroBackground
