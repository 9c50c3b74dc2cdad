/*
 * Builds the theme palette from four seed colours and a pastel amount. buildPalette softens the
 * seeds through applyPastelAmount, then sends most entries to deriveColour, which carries the
 * relation between a factory colour and its factory seed over to the user's seed. The role number
 * tells pickSeed which pair of user and factory seeds to compare. Text colours depend on the
 * background's lightness instead, and the warning and danger colours keep their factory values.
 */
#include "theme/ThemeEngine.h"

#include "theme/TemplateConstantsV2Default.h"
#include "theme/ThemeColourRules.h"

#include <cmath>

namespace Theme
{
namespace
{
namespace D = TemplateConstantsV2Default;

// A factory seed less saturated than this is treated as grey: the derived colour then takes
// the user's hue and saturation directly.
constexpr float GREY_FACTORY_SATURATION = 0.05f;
// Share of the reference's hue offset from its factory seed that the derived colour keeps.
constexpr float HUE_OFFSET_SHARE = 0.4f;

// How strongly one seed is softened: weightPerAmount times the pastel amount is the share of the
// way moved toward the cap and the floor.
struct PastelRule
{
    float weightPerAmount;
    float saturationCap;
    float brightnessFloor;
};

constexpr PastelRule BACKGROUND_PASTEL { 1.0f, 0.38f, 0.23f };
constexpr PastelRule PANEL_TINT_PASTEL { 0.35f, 0.42f, 0.30f };
constexpr PastelRule ACCENT_PRIMARY_PASTEL { 0.15f, 0.70f, 0.88f };
constexpr PastelRule ACCENT_SECONDARY_PASTEL { 0.20f, 0.64f, 0.68f };

juce::Colour soften (juce::Colour colour, const PastelRule& rule, float amount)
{
    const auto w = juce::jlimit (0.0f, 1.0f, rule.weightPerAmount * amount);
    float h = 0.0f, s = 0.0f, b = 0.0f;
    colour.getHSB (h, s, b);

    // The cap can only lower saturation and the floor only raise brightness. With the secondary
    // accent rule at amount 1 the weight is 0.2, so saturation 0.84 becomes 0.80 and brightness
    // 0.48 becomes 0.52.
    const auto newSaturation = s + (std::min (rule.saturationCap, s) - s) * w;
    const auto newBrightness = b + (std::max (rule.brightnessFloor, b) - b) * w;
    return juce::Colour (h, newSaturation, newBrightness, colour.getAlpha());
}

struct SeedAndFactory
{
    juce::Colour seed;
    juce::Colour factory;
};

SeedAndFactory pickSeed (const ThemeSeeds& seeds, int role)
{
    switch (role)
    {
        case 1: return { seeds.panelTint, D::MasterTint::BACKGROUND_COLOR_1 };
        case 2: return { seeds.accentPrimary, D::CorePalette::ACCENT_PINK };
        case 3: return { seeds.accentSecondary, D::CorePalette::ACCENT_PURPLE };
        // Role 0 and any number outside 1 to 3 use the background pair.
        default: return { seeds.backgroundBase, D::CorePalette::DARK_BG };
    }
}
} // namespace

namespace Detail
{
ThemeSeeds applyPastelAmount (ThemeSeeds seeds)
{
    const auto p = juce::jlimit (0.0f, 1.0f, seeds.pastelAmount);

    // Returning the seeds as they are also spares them the HSB round trip, whose rounding could
    // shift a channel. The lightness test must read the background before it is softened.
    if (p == 0.0f || isLightBackground (seeds.backgroundBase))
        return seeds;

    seeds.backgroundBase = soften (seeds.backgroundBase, BACKGROUND_PASTEL, p);
    seeds.panelTint = soften (seeds.panelTint, PANEL_TINT_PASTEL, p);
    seeds.accentPrimary = soften (seeds.accentPrimary, ACCENT_PRIMARY_PASTEL, p);
    seeds.accentSecondary = soften (seeds.accentSecondary, ACCENT_SECONDARY_PASTEL, p);
    return seeds;
}

// Applies three relations to the user's seed: part of the hue offset, the saturation as a ratio
// and the brightness as a difference. Alpha comes from the reference.
juce::Colour deriveColour (const ThemeSeeds& pastelSeeds, const ThemeRecipe& recipe)
{
    // The factory seeds reproduce the factory palette bit for bit, without the rounding of
    // the HSB round trip.
    if (pastelSeeds.isFactory())
        return recipe.referenceColour;

    const auto [seed, factory] = pickSeed (pastelSeeds, recipe.seedRole);
    const auto reference = recipe.referenceColour;

    float hS = 0.0f, sS = 0.0f, bS = 0.0f;
    float hR = 0.0f, sR = 0.0f, bR = 0.0f;
    float hF = 0.0f, sF = 0.0f, bF = 0.0f;
    seed.getHSB (hS, sS, bS);
    reference.getHSB (hR, sR, bR);
    factory.getHSB (hF, sF, bF);

    float hue = hS;
    float saturation = sS;

    // This test also keeps a zero or tiny sF out of the division below.
    if (sF >= GREY_FACTORY_SATURATION)
    {
        auto d = hR - hF;

        // Hue is a circle from 0 to 1, so the offset is brought to the shorter way round:
        // reference 0.95 and factory 0.05 differ by 0.9, which becomes -0.1.
        if (d > 0.5f)
            d -= 1.0f;
        if (d < -0.5f)
            d += 1.0f;

        hue = hS + HUE_OFFSET_SHARE * d;

        // Continuing that case with a seed hue of 0.02: 0.02 + 0.4 * -0.1 = -0.02, which wraps to
        // 0.98.
        while (hue < 0.0f)
            hue += 1.0f;
        while (hue >= 1.0f)
            hue -= 1.0f;

        // A reference half as saturated as its factory seed stays half as saturated as the user's
        // seed: 0.4 / 0.8 * 0.6 = 0.3.
        saturation = juce::jlimit (0.0f, 1.0f, sR / sF * sS);
    }

    // A reference 0.2 brighter than its factory seed ends 0.2 above the user's seed, limited to 1.
    const auto brightness = juce::jlimit (0.0f, 1.0f, bR - bF + bS);
    return juce::Colour (hue, saturation, brightness, reference.getAlpha());
}
} // namespace Detail

namespace ThemeEngine
{
ThemePalette buildPalette (const ThemeSeeds& seeds)
{
    const auto P = Detail::applyPastelAmount (seeds);
    const auto derive = [&P] (int role, juce::Colour reference) {
        return Detail::deriveColour (P, ThemeRecipe { role, reference });
    };
    // Softening cannot change this answer: it skips light backgrounds, and its brightness floor of
    // 0.23 leaves dark ones well below the light limit.
    const auto light = Detail::isLightBackground (P.backgroundBase);

    ThemePalette palette;
    palette.darkBg = derive (0, D::CorePalette::DARK_BG);
    palette.darkBgRaised = derive (0, D::CorePalette::DARK_BG_RAISED);
    palette.darkPurpleBlack = derive (0, D::CorePalette::DARK_PURPLE_BLACK);
    palette.backgroundColour1 = derive (1, D::MasterTint::BACKGROUND_COLOR_1);
    palette.darkNavy = derive (1, D::CorePalette::DARK_NAVY);
    palette.borderAccent1 = derive (3, D::MasterTint::BORDER_ACCENT_1);
    palette.borderGray = derive (0, juce::Colour { 0xff666666u });
    palette.textPrimary = light ? juce::Colour { 0xff111827u } : D::Text::PRIMARY;
    palette.textSecondary = light ? juce::Colour { 0xff374151u } : D::Text::SECONDARY;
    palette.textHint = light ? juce::Colour { 0xff6b7280u } : D::Text::HINT;
    palette.accentPink = derive (2, D::CorePalette::ACCENT_PINK);
    palette.accentPinkBright = derive (2, D::CorePalette::ACCENT_PINK_BRIGHT);
    palette.accentPurple = derive (3, D::CorePalette::ACCENT_PURPLE);
    palette.hoverPurple = derive (3, D::CorePalette::HOVER_PURPLE);
    palette.purpleMagenta = derive (2, D::CorePalette::PURPLE_MAGENTA);
    palette.successGreen = derive (3, D::Status::SUCCESS);
    palette.warningOrange = D::Status::WARNING_ORANGE;
    palette.danger = D::Status::DANGER;
    palette.leftChannel = derive (2, D::CorePalette::LEFT_CHANNEL);
    palette.rightChannel = derive (3, D::CorePalette::RIGHT_CHANNEL);
    palette.waveformPurple = derive (3, D::CorePalette::WAVEFORM_PURPLE);
    palette.waveformPink = derive (2, D::CorePalette::WAVEFORM_PINK);
    return palette;
}
} // namespace ThemeEngine
} // namespace Theme
