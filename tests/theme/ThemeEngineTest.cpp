#include "theme/TemplateConstantsV2Default.h"
#include "theme/ThemeColourRules.h"
#include "theme/ThemeEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace D = TemplateConstantsV2Default;

namespace
{
struct PaletteField
{
    const char* name;
    juce::Colour Theme::ThemePalette::*field;
    juce::uint32 factory;
};

// The factory palette, bit for bit (the reference colours of the derivation).
const PaletteField FACTORY_PALETTE[] = {
    { "darkBg", &Theme::ThemePalette::darkBg, 0xff0a0a0au },
    { "darkBgRaised", &Theme::ThemePalette::darkBgRaised, 0xff1a1a1au },
    { "darkPurpleBlack", &Theme::ThemePalette::darkPurpleBlack, 0xff0c0213u },
    { "backgroundColour1", &Theme::ThemePalette::backgroundColour1, 0xff4e198eu },
    { "darkNavy", &Theme::ThemePalette::darkNavy, 0xff1a1a2eu },
    { "borderAccent1", &Theme::ThemePalette::borderAccent1, 0xff7f39d0u },
    { "borderGray", &Theme::ThemePalette::borderGray, 0xff666666u },
    { "textPrimary", &Theme::ThemePalette::textPrimary, 0xffffffffu },
    { "textSecondary", &Theme::ThemePalette::textSecondary, 0xffd3d3d3u },
    { "textHint", &Theme::ThemePalette::textHint, 0x99ffffffu },
    { "accentPink", &Theme::ThemePalette::accentPink, 0xffc315ffu },
    { "accentPinkBright", &Theme::ThemePalette::accentPinkBright, 0xffe519ffu },
    { "accentPurple", &Theme::ThemePalette::accentPurple, 0xff511ce3u },
    { "hoverPurple", &Theme::ThemePalette::hoverPurple, 0xff7030e8u },
    { "purpleMagenta", &Theme::ThemePalette::purpleMagenta, 0xffaa14f0u },
    { "successGreen", &Theme::ThemePalette::successGreen, 0xff008000u },
    { "warningOrange", &Theme::ThemePalette::warningOrange, 0xffff9800u },
    { "danger", &Theme::ThemePalette::danger, 0xffff0000u },
    { "leftChannel", &Theme::ThemePalette::leftChannel, 0xff5518ffu },
    { "rightChannel", &Theme::ThemePalette::rightChannel, 0xffff00f4u },
    { "waveformPurple", &Theme::ThemePalette::waveformPurple, 0xff6a0bf2u },
    { "waveformPink", &Theme::ThemePalette::waveformPink, 0xffd00ff2u },
};

int channelDistance (juce::Colour a, juce::Colour b)
{
    return std::max (
        { std::abs ((int) a.getRed() - (int) b.getRed()), std::abs ((int) a.getGreen() - (int) b.getGreen()),
          std::abs ((int) a.getBlue() - (int) b.getBlue()), std::abs ((int) a.getAlpha() - (int) b.getAlpha()) });
}

Theme::ThemeSeeds withBackground (juce::uint32 argb)
{
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.backgroundBase = juce::Colour { argb };
    return seeds;
}
} // namespace

TEST (ThemeEngine, FactorySeedsGiveTheFactoryPaletteBitForBit)
{
    const auto seeds = Theme::ThemeSeeds::factory();
    EXPECT_EQ (seeds.backgroundBase.getARGB(), 0xff0a0a0au);
    EXPECT_EQ (seeds.panelTint.getARGB(), 0xff4e198eu);
    EXPECT_EQ (seeds.accentPrimary.getARGB(), 0xffc315ffu);
    EXPECT_EQ (seeds.accentSecondary.getARGB(), 0xff511ce3u);
    EXPECT_TRUE (seeds.isFactory());
    EXPECT_TRUE (Theme::ThemeSeeds().isFactory());

    const auto palette = Theme::ThemeEngine::buildPalette (seeds);

    for (const auto& f : FACTORY_PALETTE)
    {
        SCOPED_TRACE (f.name);
        EXPECT_EQ ((palette.*(f.field)).getARGB(), f.factory);
    }
}

TEST (ThemeEngine, NonFactorySeedsGoThroughTheHsbPath)
{
    // The backing flag or a number of 0.0001 breaks the factory test although no colour moved:
    // the derived colours then come out of the HSB path. Each keeps its reference's brightness;
    // those whose reference has the hue of its factory seed (or whose factory seed is grey) come
    // back to within rounding (a grey factory seed also passes on its greyness:
    // darkPurpleBlack turns grey), the others keep only 40 % of their hue offset.
    auto flagged = Theme::ThemeSeeds::factory();
    flagged.sunlightPanelBacking = true;
    auto nudged = Theme::ThemeSeeds::factory();
    nudged.sunlightStackedPastel = -0.0001f;

    const std::set<std::string> sameHue { "darkBg",     "darkBgRaised",  "borderGray",  "backgroundColour1",
                                          "accentPink", "accentPurple",  "textPrimary", "textSecondary",
                                          "textHint",   "warningOrange", "danger" };

    for (const auto& seeds : { flagged, nudged })
    {
        EXPECT_FALSE (seeds.isFactory());
        const auto palette = Theme::ThemeEngine::buildPalette (seeds);

        for (const auto& f : FACTORY_PALETTE)
        {
            SCOPED_TRACE (f.name);
            const auto derived = palette.*(f.field);
            const juce::Colour reference { f.factory };
            EXPECT_NEAR (derived.getBrightness(), reference.getBrightness(), 1.0f / 255.0f);
            EXPECT_EQ (derived.getAlpha(), reference.getAlpha());

            if (sameHue.count (f.name) > 0)
            {
                EXPECT_LE (channelDistance (derived, reference), 1);
            }
        }

        // purpleMagenta's hue sits 0.0547 below the primary accent's: 40 % of that remains.
        const auto expectedHue =
            D::CorePalette::ACCENT_PINK.getHue()
            + 0.4f * (D::CorePalette::PURPLE_MAGENTA.getHue() - D::CorePalette::ACCENT_PINK.getHue());
        EXPECT_NEAR (palette.purpleMagenta.getHue(), expectedHue, 0.003f);
    }
}

TEST (ThemeEngine, DerivationRules)
{
    using Theme::Detail::deriveColour;
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.sunlightPanelBacking = true; // leave the factory state without moving a colour

    // A grey seed for a chromatic factory seed: the saturation ratio multiplies by 0.
    seeds.accentPrimary = juce::Colour { 0xff808080u };
    EXPECT_EQ (deriveColour (seeds, { 2, D::CorePalette::ACCENT_PINK_LIGHT }).getSaturation(), 0.0f);

    // A role outside 0..3 behaves like role 0.
    for (const auto reference : { D::CorePalette::DARK_BG_RAISED, juce::Colour { 0x80123456u } })
    {
        EXPECT_EQ (deriveColour (seeds, { 7, reference }), deriveColour (seeds, { 0, reference }));
        EXPECT_EQ (deriveColour (seeds, { -1, reference }), deriveColour (seeds, { 0, reference }));
    }

    // The brightness offset from the factory seed is kept exactly, the alpha of the reference too.
    seeds.backgroundBase = juce::Colour { 0xff404040u };
    const auto raised = deriveColour (seeds, { 0, juce::Colour { 0x801a1a1au } });
    EXPECT_EQ (raised.getAlpha(), 0x80);
    EXPECT_NEAR (raised.getBrightness(), (0x40 + 0x1a - 0x0a) / 255.0f, 0.5f / 255.0f);

    // A hue offset of -0.7 from the factory seed counts as +0.3: the derived hue moves by 0.12
    // (40 % of the offset), not by -0.28.
    seeds.accentSecondary = D::CorePalette::ACCENT_PURPLE.withHue (0.5f);
    const auto factoryHue = D::CorePalette::ACCENT_PURPLE.getHue();
    ASSERT_GT (factoryHue, 0.7f);
    const auto reference = D::CorePalette::ACCENT_PURPLE.withHue (factoryHue - 0.7f);
    const auto derived = deriveColour (seeds, { 3, reference });
    EXPECT_NEAR (derived.getHue(), seeds.accentSecondary.getHue() + 0.12f, 0.01f);
    EXPECT_NEAR (derived.getSaturation(), seeds.accentSecondary.getSaturation(), 0.01f);
}

TEST (ThemeEngine, PastelAdjustment)
{
    using Theme::Detail::applyPastelAmount;

    // A light background is never softened.
    auto light = withBackground (0xfffafafau);
    light.pastelAmount = 1.0f;
    const auto lightOut = applyPastelAmount (light);
    EXPECT_EQ (lightOut.backgroundBase, light.backgroundBase);
    EXPECT_EQ (lightOut.accentPrimary, light.accentPrimary);

    // Pastel 0 returns the seeds unchanged.
    auto none = withBackground (0xff000000u);
    EXPECT_EQ (applyPastelAmount (none).backgroundBase, none.backgroundBase);

    // Full pastel on black: brightness 0.23 and no saturation; numbers and flag copied.
    auto black = withBackground (0xff000000u);
    black.pastelAmount = 1.0f;
    black.sunlightBasePastel = -0.5f;
    black.sunlightPanelBacking = true;
    const auto out = applyPastelAmount (black);
    EXPECT_NEAR (out.backgroundBase.getBrightness(), 0.23f, 0.5f / 255.0f);
    EXPECT_EQ (out.backgroundBase.getSaturation(), 0.0f);
    EXPECT_EQ (out.sunlightBasePastel, -0.5f);
    EXPECT_TRUE (out.sunlightPanelBacking);

    // The primary accent is pulled toward saturation 0.70 by 0.15 of the amount, and an amount
    // beyond 1 counts as 1.
    auto vivid = Theme::ThemeSeeds::factory();
    vivid.accentPrimary = juce::Colour { 0xffff0000u };
    vivid.pastelAmount = 5.0f;
    const auto s = applyPastelAmount (vivid).accentPrimary.getSaturation();
    EXPECT_NEAR (s, 1.0f + (0.70f - 1.0f) * 0.15f, 0.01f);
}

TEST (ThemeEngine, LightBackgroundStartsAtChannel128)
{
    EXPECT_FALSE (Theme::Detail::isLightBackground (juce::Colour { 0xff7f7f7fu }));
    EXPECT_FALSE (Theme::Detail::isLightBackground (juce::Colour { 0xff00007fu }));
    EXPECT_TRUE (Theme::Detail::isLightBackground (juce::Colour { 0xff000080u }));
    EXPECT_TRUE (Theme::Detail::isLightBackground (juce::Colour { 0x00800000u }));

    const auto dark = Theme::ThemeEngine::buildPalette (withBackground (0xff7f7f7fu));
    EXPECT_EQ (dark.textPrimary, D::Text::PRIMARY);
    const auto light = Theme::ThemeEngine::buildPalette (withBackground (0xff808080u));
    EXPECT_EQ (light.textPrimary.getARGB(), 0xff111827u);
    EXPECT_EQ (light.textSecondary.getARGB(), 0xff374151u);
    EXPECT_EQ (light.textHint.getARGB(), 0xff6b7280u);
}
