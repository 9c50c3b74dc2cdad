/*
 * Tests what applying a theme does to the live palette constants, and the colour rules behind it.
 * The pass tests set seeds on the shared theme manager and then read the constants directly, or
 * attach a write log to see which addresses the dark, ramp and light passes touched. The contrast
 * tests call the rule functions with chosen colours and need no theme. Palette state is global and
 * stays until it is next written, so the order of calls within a test matters: a check reads what
 * the latest seeds left.
 */
#include "theme/ColorPanel.h"
#include "theme/FactoryThemePresets.h"
#include "theme/PaletteCatalogue.h"
#include "theme/PaletteWriter.h"
#include "theme/TemplateConstantsV2.h"
#include "theme/TemplateConstantsV2Default.h"
#include "theme/ThemeColourRules.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace T = TemplateConstantsV2;
namespace D = TemplateConstantsV2Default;

namespace
{
using PalettePassesTest = TessaryTest::ThemeTest;

// Maps names to addresses, the form in which the write log is compared. The backing flag is added
// by hand because it is a bool and the catalogue lists colours only.
std::map<juce::String, const void*> addressesByName()
{
    std::map<juce::String, const void*> byName;

    for (const auto& e : TessaryTest::paletteEntries())
        byName[juce::String (e.group) + "::" + e.name] = e.colour;

    byName["RoundedPanel::MOBILE_BACKING_ENABLED"] = &T::RoundedPanel::MOBILE_BACKING_ENABLED;
    return byName;
}

// Resolves the member names listed for one pass to addresses. An unknown name is a failure and is
// left out, so it also makes the set smaller than the size the caller asserts.
std::set<const void*> expectedPassMembers (const juce::String& pass)
{
    const auto byName = addressesByName();
    std::set<const void*> members;

    for (const auto& row : TessaryTest::readDataRows ("theme/palette_pass_members.tsv"))
        if (row[0] == pass)
        {
            const auto found = byName.find (row[1]);
            EXPECT_NE (found, byName.end()) << row[1];

            if (found != byName.end())
                members.insert (found->second);
        }

    return members;
}

// Copies the current values, not addresses, so a capture survives later theme changes. Colours
// follow the catalogue's fixed order, so index i is the same member in two captures.
struct LiveState
{
    std::vector<juce::uint32> colours;
    bool backing = false;

    static LiveState capture()
    {
        LiveState state;

        for (const auto& e : TessaryTest::paletteEntries())
            if (e.live)
                state.colours.push_back (e.colour->getARGB());

        state.backing = T::RoundedPanel::MOBILE_BACKING_ENABLED;
        return state;
    }
};

// Logs palette writes for as long as it lives. The destructor body detaches the log before the
// member itself is destroyed, so later writes do not go to a dead object. Scopes must not nest or
// overlap: the end of one sets the hook to null, whichever log was attached.
class ScopedWriteLog
{
public:
    ScopedWriteLog() { Theme::Detail::setPaletteWriteLog (&log); }
    ~ScopedWriteLog() { Theme::Detail::setPaletteWriteLog (nullptr); }

    Theme::Detail::PaletteWriteLog log;
};

// Starts from the factory seeds, so the tint, pastel amounts and backing flag keep their factory
// values while the three colours vary.
Theme::ThemeSeeds seedsWith (juce::uint32 background, juce::uint32 primary = 0xffc315ffu,
                             juce::uint32 secondary = 0xff511ce3u)
{
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.backgroundBase = juce::Colour { background };
    seeds.accentPrimary = juce::Colour { primary };
    seeds.accentSecondary = juce::Colour { secondary };
    return seeds;
}
} // namespace

TEST_F (PalettePassesTest, PassSizesAndMembers)
{
    auto& manager = Theme::ThemeManager::getInstance();
    const auto darkMembers = expectedPassMembers ("dark");
    const auto rampMembers = expectedPassMembers ("ramp");
    const auto lightMembers = expectedPassMembers ("light");
    ASSERT_EQ (darkMembers.size(), 378u);
    ASSERT_EQ (rampMembers.size(), 47u);
    ASSERT_EQ (lightMembers.size(), 344u);

    {
        ScopedWriteLog scoped;
        manager.setSeeds (Theme::FactoryThemePresets::get (6)); // dark, pastel
        const auto& log = scoped.log;
        EXPECT_EQ (log.dark.size(), 378u);
        EXPECT_EQ (log.ramp.size(), 47u);
        EXPECT_TRUE (log.light.empty());
        // Equal sets alone could hide repeated writes; together with the 378 and 47 entries
        // counted above they show that each member is written once.
        EXPECT_EQ (std::set<const void*> (log.dark.begin(), log.dark.end()), darkMembers);
        EXPECT_EQ (std::set<const void*> (log.ramp.begin(), log.ramp.end()), rampMembers);
    }

    {
        ScopedWriteLog scoped;
        manager.setSeeds (Theme::FactoryThemePresets::get (7)); // preset "8": light
        const auto& log = scoped.log;
        EXPECT_EQ (log.dark.size(), 378u);
        // A light preset logs two rounds of ramp writes, 94 in all, against one round for the dark
        // one.
        EXPECT_EQ (log.ramp.size(), 2u * 47u);
        EXPECT_EQ (log.light.size(), 344u);

        const std::set<const void*> light (log.light.begin(), log.light.end());
        EXPECT_EQ (light, lightMembers); // each member once
        // Every member of the light scheme is also written by the dark pass, so leaving a light
        // theme never leaves a light value behind.
        for (const auto* member : light)
            EXPECT_EQ (darkMembers.count (member), 1u);
    }

    // Only live members are written, and every live member but the five Meter ones is.
    std::set<const void*> written (darkMembers);
    written.insert (rampMembers.begin(), rampMembers.end());
    int unwrittenLive = 0;

    for (const auto& e : TessaryTest::paletteEntries())
    {
        if (! e.live)
            EXPECT_EQ (written.count (e.colour), 0u) << e.group << "::" << e.name;
        else if (written.count (e.colour) == 0)
        {
            ++unwrittenLive;
            EXPECT_STREQ (e.group, "Meter") << e.name;
        }
    }

    // 378 dark and 47 ramp members make 425, five short of the 430 live constants in the table.
    EXPECT_EQ (unwrittenLive, 5);
}

TEST_F (PalettePassesTest, FactoryToLightAndBackRestoresEveryLiveMember)
{
    auto& manager = Theme::ThemeManager::getInstance();
    // Taken before any seeds are set here, so the test relies on starting from the factory theme.
    const auto factory = LiveState::capture();

    manager.setSeeds (Theme::FactoryThemePresets::get (7));
    const auto light = LiveState::capture();
    // Had the light preset changed nothing, the comparison after going back would pass without
    // proving anything.
    EXPECT_NE (light.colours, factory.colours);
    EXPECT_TRUE (light.backing);

    manager.setSeeds (Theme::ThemeSeeds::factory());
    const auto back = LiveState::capture();
    ASSERT_EQ (back.colours.size(), factory.colours.size());

    for (size_t i = 0; i < back.colours.size(); ++i)
        EXPECT_EQ (back.colours[i], factory.colours[i]) << "live member " << i;

    EXPECT_FALSE (back.backing);
}

TEST_F (PalettePassesTest, FactorySeedsGiveFactoryValuesForDerivedMembers)
{
    // Members derived from factory colours come back unchanged; the five reset members hold their
    // factory values; the backing flag is off.
    EXPECT_EQ (T::CorePalette::NEAR_BLACK, D::CorePalette::NEAR_BLACK);
    EXPECT_EQ (T::CorePalette::DARK_PURPLE_PILL, D::CorePalette::DARK_PURPLE_PILL);
    EXPECT_EQ (T::MasterTint::BACKGROUND_COLOR_2, D::MasterTint::BACKGROUND_COLOR_2);
    EXPECT_EQ (T::AdaptTimeline::PHASE_RAMP_BG, D::AdaptTimeline::PHASE_RAMP_BG);
    EXPECT_EQ (T::GraphPalette::DEEP_PURPLE.getARGB(), 0xff5b15b6u);
    EXPECT_EQ (T::Atmospheric::RADIAL_SMALL.getARGB(), 0xff8b00ffu);
    EXPECT_EQ (T::CorePalette::TRACK_GRAY, D::CorePalette::TRACK_GRAY);
    EXPECT_EQ (T::Text::PRIMARY, D::Text::PRIMARY);
    EXPECT_EQ (T::Text::HINT, D::Text::HINT);
    EXPECT_FALSE (T::RoundedPanel::MOBILE_BACKING_ENABLED);
    EXPECT_EQ (T::Onboarding::PLFlow::PANEL_BG.getARGB(), 0xff000000u);
    EXPECT_EQ (T::Browser::ROW_EVEN.getARGB(), 0x00000000u);
    EXPECT_TRUE (T::RoundedPanel::NESTED_CARD_FILL_1.isOpaque());
    EXPECT_EQ (T::AdaptTimeline::EVENT_LABEL_TEXT.getARGB(), 0xffffffffu); // white on near-black
}

// Bright fills take dark text, the others white. For a grey the brightness equals the channel
// value, because the three weights add up to 1: 0x8c is 140/255 = 0.549, below the 0.55 threshold,
// and 0x8d is 141/255 = 0.553, above it.
TEST (ThemeContrast, ContrastRuleCases)
{
    const struct
    {
        juce::uint32 fill;
        bool white;
    } cases[] = {
        { 0xff8c8c8cu, true },                                                // 0.549
        { 0xff8d8d8du, false },                                               // 0.553
        { 0xffffffffu, false }, { 0xff000000u, true }, { 0xff241031u, true }, // 0.100
        { 0xffc315ffu, true },                                                // 0.462
        { 0xff511ce3u, true },                                                // 0.294
        { 0x00ffffffu, false },                                               // alpha is ignored
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (TessaryTest::argbText (juce::Colour { c.fill }));
        const juce::Colour fill { c.fill };
        EXPECT_EQ (Theme::Detail::wantsLightText (fill), c.white);
        // The three helpers agree on when to use white but differ in the dark colour: a fill of
        // 0xff8d8d8d gives 060010, 111827 and 000000 in turn.
        EXPECT_EQ (Theme::Detail::dialogContrastTextColour (fill).getARGB(), c.white ? 0xffffffffu : 0xff060010u);
        EXPECT_EQ (Theme::Detail::contrastTextColour (fill).getARGB(), c.white ? 0xffffffffu : 0xff111827u);
        EXPECT_EQ (ColorPanel::ColourRow::contrastColourFor (fill).getARGB(), c.white ? 0xffffffffu : 0xff000000u);
    }

    // With weights 0.241, 0.691 and 0.068, the squares of 36/255, 16/255 and 49/255 add up to
    // about 0.01004, whose root is 0.100.
    EXPECT_NEAR (Theme::Detail::perceivedBrightness (juce::Colour { 0xff241031u }), 0.100f, 0.001f);
}

// The WCAG ratio, checked against published values: either order, alpha ignored.
TEST (ThemeContrast, ContrastRatioCases)
{
    const struct
    {
        juce::uint32 a, b;
        float ratio;
    } cases[] = {
        { 0xff000000u, 0xffffffffu, 21.0f }, { 0xffffffffu, 0xff000000u, 21.0f },
        { 0xff777777u, 0xffffffffu, 4.48f }, // the grey just short of 4.5 on white
        { 0xff767676u, 0xffffffffu, 4.54f }, // the lightest grey that passes
        { 0xffff0000u, 0xffffffffu, 4.00f }, { 0xff0000ffu, 0xff000000u, 2.44f },
        { 0xffc315ffu, 0xffc315ffu, 1.00f }, { 0x00000000u, 0xffffffffu, 21.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (TessaryTest::argbText (juce::Colour { c.a }) + " / "
                      + TessaryTest::argbText (juce::Colour { c.b }));
        // The ratio is (lighter + 0.05) / (darker + 0.05) in luminance: white and black give 1.05
        // / 0.05 = 21, blue and black 0.1222 / 0.05 = 2.44. The tolerance of 0.01 is tight enough
        // to tell 4.48 from 4.54.
        EXPECT_NEAR (Theme::Detail::contrastRatio (juce::Colour { c.a }, juce::Colour { c.b }), c.ratio, 0.01f);
    }

    // The stored value of 128/255 = 0.502 is linearised first, ((0.502 + 0.055) / 1.055) ^ 2.4,
    // which gives about 0.216 rather than 0.5.
    EXPECT_NEAR (Theme::Detail::relativeLuminance (juce::Colour { 0xff808080u }), 0.2159f, 0.0001f);
}

// The dialogs used to weigh the channels in double precision; the theme rule does it in single
// precision. The fills closest to the threshold on either side must get the same text from both.
TEST (ThemeContrast, DialogRuleAgreesWithTheDoublePrecisionFormAtTheThreshold)
{
    const auto doubleForm = [] (juce::Colour fill)
    {
        const auto r = fill.getFloatRed(), g = fill.getFloatGreen(), b = fill.getFloatBlue();
        const auto brightness = std::sqrt (0.241 * r * r + 0.691 * g * g + 0.068 * b * b);
        return brightness < 0.55 ? D::Text::PRIMARY : D::CorePalette::NEAR_BLACK;
    };

    const struct
    {
        juce::uint32 fill;
        bool white;
    } cases[] = {
        { 0xffad861bu, true },  // 0.55 - 5.3e-8, the closest below
        { 0xff638af7u, true },  // 0.55 - 5.7e-8
        { 0xff03a660u, true },  // 0.55 - 1.2e-7
        { 0xff8c8c8cu, true },  // the brightest grey below
        { 0xff40a345u, false }, // 0.55 + 2.6e-8, the closest above: exactly 0.55f in single precision
        { 0xffff417eu, false }, // 0.55 + 8.2e-8
        { 0xfff82fddu, false }, // 0.55 + 1.2e-7
        { 0xff8d8d8du, false }, // the darkest grey above
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (TessaryTest::argbText (juce::Colour { c.fill }));
        const juce::Colour fill { c.fill };
        const auto expected = c.white ? D::Text::PRIMARY : D::CorePalette::NEAR_BLACK;
        EXPECT_EQ (doubleForm (fill).getARGB(), expected.getARGB());
        // For 0xff40a345 the float brightness lands exactly on 0.55f and the text must be dark, so
        // white text needs a brightness strictly below the threshold.
        EXPECT_EQ (Theme::Detail::dialogContrastTextColour (fill).getARGB(), expected.getARGB());
    }
}

TEST_F (PalettePassesTest, LightModeRules)
{
    auto& manager = Theme::ThemeManager::getInstance();

    // Grey, black or barely tinted accents become the slate; saturation exactly 0.08 does not.
    manager.setSeeds (seedsWith (0xfffafafau, 0xff808080u, 0xff000000u));
    EXPECT_EQ (T::CorePalette::ACCENT_PINK.getARGB(), 0xff4b5563u);
    EXPECT_EQ (T::CorePalette::ACCENT_PURPLE.getARGB(), 0xff4b5563u);
    EXPECT_EQ (T::AdaptTimeline::TRACE_ALERT.getARGB(), 0xff4b5563u);

    // For 0xfffae6e6 the saturation is (250 - 230) / 250 = 0.08, right on the limit, so it is
    // adjusted rather than replaced; pure red has 1.0 and is brought down to 0.92.
    manager.setSeeds (seedsWith (0xfffafafau, 0xfffae6e6u, 0xffff0000u));
    EXPECT_NE (T::CorePalette::ACCENT_PINK.getARGB(), 0xff4b5563u);
    EXPECT_NEAR (T::CorePalette::ACCENT_PINK.getSaturation(), 0.46f, 0.01f); // dull: raised to 0.46
    EXPECT_NEAR (T::CorePalette::ACCENT_PINK.getBrightness(), 0.78f, 0.01f);
    EXPECT_NEAR (T::CorePalette::ACCENT_PURPLE.getSaturation(), 0.92f, 0.01f); // vivid: capped

    // Pure white: surfaces clamp at brightness 1, the greys sit at fixed offsets below it.
    manager.setSeeds (seedsWith (0xffffffffu));
    EXPECT_NEAR (T::CorePalette::DARK_BG_RAISED.getBrightness(), 1.0f, 0.002f);
    EXPECT_NEAR (T::MasterTint::BACKGROUND_COLOR_1.getBrightness(), 1.0f, 0.002f);
    // White has brightness 1, so 0.76 and 0.66 mean offsets of 0.24 and 0.34.
    EXPECT_NEAR (T::CorePalette::NEAR_BLACK.getBrightness(), 0.76f, 0.003f);
    EXPECT_NEAR (T::CorePalette::TRACK_GRAY.getBrightness(), 0.66f, 0.003f);
    EXPECT_EQ (T::AdaptTimeline::EVENT_LABEL_TEXT.getARGB(), 0xff111827u);
    EXPECT_EQ (T::AdaptTimeline::CONTROL_EDITOR_TEXT.getARGB(), 0xff111827u);

    // Just light: grey control tones stop at 0.18, and the raised surface is still too dark for
    // the dark text.
    manager.setSeeds (seedsWith (0xff808080u));
    // 0x80 is 0.502, and taking off the 0.34 seen for white would give 0.162, so the floor of 0.18
    // applies.
    EXPECT_NEAR (T::CorePalette::TRACK_GRAY.getBrightness(), 0.18f, 0.003f);
    EXPECT_EQ (T::AdaptTimeline::EVENT_LABEL_TEXT.getARGB(), 0xffffffffu);

    // A translucent light seed: the background members are the seed made opaque.
    manager.setSeeds (seedsWith (0x80fafafau));
    for (const auto* member : { &T::CorePalette::DARK_BG, &T::RoundedPanel::DEFAULT_BACKGROUND,
                                &T::RoundedPanel::BACK_PANEL, &T::RoundedPanel::BACK_PANEL_RADIAL_2 })
        EXPECT_EQ (member->getARGB(), 0xfffafafau);

    // The text colours and the palette follow the light scheme.
    EXPECT_EQ (T::Text::PRIMARY.getARGB(), 0xff111827u);
    // The checks from here on still read the state left by the translucent seed, as no seeds are
    // set after it.
    EXPECT_EQ (T::Text::LABEL.getARGB(), 0xff111827u);
    EXPECT_EQ (T::Text::SECONDARY.getARGB(), 0xff374151u);
    EXPECT_EQ (T::Text::HINT.getARGB(), 0xff6b7280u);
    EXPECT_EQ (manager.getPalette().textPrimary.getARGB(), 0xff111827u);
    EXPECT_EQ (manager.getPalette().borderGray.getARGB(), 0x2e111827u);
    EXPECT_EQ (manager.getPalette().darkBg, T::CorePalette::DARK_BG);
    EXPECT_EQ (T::Onboarding::PLFlow::PANEL_BG, T::CorePalette::DARK_PURPLE_BLACK);
    EXPECT_EQ (T::Onboarding::TEXT_PRIMARY.getARGB(), 0xff111827u);
    EXPECT_EQ (T::Onboarding::TEXT_PRIMARY_50.getARGB(), 0x80111827u);
}

TEST_F (PalettePassesTest, BackingColours)
{
    const auto base = D::MasterTint::BACKGROUND_COLOR_1;
    const auto s = base.getSaturation();
    const auto b = base.getBrightness();

    // At +1 the saturation falls to 35 percent and the brightness moves 18 percent of the way to
    // 1, so 0.20 would become 0.344; the alpha is used as given.
    const auto washed = Theme::Detail::backingColour (base, 1.0f, 173);
    EXPECT_EQ (washed.getAlpha(), 173);
    EXPECT_NEAR (washed.getSaturation(), 0.35f * s, 0.01f);
    EXPECT_NEAR (washed.getBrightness(), b + 0.18f * (1.0f - b), 0.005f);

    // At -1 it goes the other way: saturation moves 35 percent of the way to 1 and brightness
    // falls to 82 percent, so 0.20 would become 0.164.
    const auto deep = Theme::Detail::backingColour (base, -1.0f, 184);
    EXPECT_NEAR (deep.getSaturation(), s + 0.35f * (1.0f - s), 0.01f);
    EXPECT_NEAR (deep.getBrightness(), 0.82f * b, 0.005f);

    // Amounts beyond 1 in either direction give the same result as 1 or -1.
    EXPECT_EQ (Theme::Detail::backingColour (base, 4.0f, 173), washed);
    EXPECT_EQ (Theme::Detail::backingColour (base, -4.0f, 184), deep);

    // Through the theme: the base backing follows sunlightBasePastel, the stacked one the other.
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.sunlightBasePastel = 1.0f;
    seeds.sunlightStackedPastel = -1.0f;
    Theme::ThemeManager::getInstance().setSeeds (seeds);
    // The two fills use different amounts and alphas, +1 with 173 and -1 with 184, so swapping the
    // two seeds would show.
    EXPECT_EQ (T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1,
               Theme::Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_1, 1.0f, 173));
    EXPECT_EQ (T::RoundedPanel::MOBILE_BACKING_STACKED_FILL_2,
               Theme::Detail::backingColour (T::MasterTint::BACKGROUND_COLOR_2, -1.0f, 184));
    EXPECT_EQ (T::RoundedPanel::MOBILE_BACKING_GLOW_1, T::RoundedPanel::MOBILE_BACKING_BASE_FILL_1);
}
