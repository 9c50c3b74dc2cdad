/*
 * Derives Styles from theme seeds and a brightness, and checks which differences between two
 * Styles call for a different wave layer. Both tests are tables: a row holds an input or a change
 * together with what is expected of it, and one loop runs the rows under a trace of their names.
 * The first table covers the rules of Style::fromTheme, the second the comparison made by
 * waveLayerEquals.
 */
#include "theme/ThemeEngine.h"
#include "ui/backgrounds/HeroBackgroundStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using HeroBackground::Style;

// Only the background differs from the factory seeds, so what a row shows comes from the
// background and the brightness.
Theme::ThemeSeeds withBackground (juce::Colour background)
{
    auto seeds = Theme::ThemeSeeds::factory();
    seeds.backgroundBase = background;
    return seeds;
}

float perceived (juce::Colour c)
{
    // The weights add up to 1, so a grey gives its own value back: 0x2e is 46 / 255, about 0.18.
    // Alpha plays no part.
    const auto r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}
} // namespace

TEST (HeroBackgroundStyle, FromThemeRules)
{
    // A grey background seed moves the backdrop's brightness by its own (the factory background
    // is grey, so hue and saturation follow the seed): a grey of 0x2e gives a backdrop of about
    // 0.2 perceived brightness, half-way into the shadow lift's range.
    struct Row
    {
        const char* name;
        Theme::ThemeSeeds seeds;
        float brightness;
        std::function<void (const Style&)> check;
    };

    const std::vector<Row> rows {
        { "factory seeds at brightness 1", Theme::ThemeSeeds::factory(), 1.0f,
          [] (const Style& s)
          {
              EXPECT_EQ (s.backdropColour, juce::Colour (0xff060010));
              // Worked out for 0xff060010: red is 0.024 and blue 0.063, which gives about 0.02,
              // well under the 0.08 where the lift begins.
              EXPECT_NEAR (perceived (s.backdropColour), 0.02f, 0.01f);
              EXPECT_EQ (s.shadowLift, 0.0f);
              EXPECT_EQ (s.markStartColour, juce::Colour (0xff511ce3));
              EXPECT_EQ (s.markEndColour, juce::Colour (0xffd116ea));
              EXPECT_EQ (s.glowColour, juce::Colour (0xff650175));
              EXPECT_FALSE (s.waveNeedsRetint());
          } },
        { "factory seeds at 1.15 are always recoloured", Theme::ThemeSeeds::factory(), 1.15f,
          [] (const Style& s)
          {
              EXPECT_EQ (s.brightness, 1.15f);
              // The seeds are still the factory ones, so brightness alone is enough to require a
              // retint.
              EXPECT_TRUE (s.waveNeedsRetint());
          } },
        { "a light background forces brightness 1, full lift and the raw seed made opaque",
          withBackground (juce::Colour (0x80f0f0f0)), 1.15f,
          [] (const Style& s)
          {
              // The row asks for 1.15, but a light background overrides the request.
              EXPECT_EQ (s.brightness, 1.0f);
              EXPECT_EQ (s.shadowLift, 1.0f);
              // The seed's alpha of 0x80 becomes 0xff while its colour channels stay as they are.
              EXPECT_EQ (s.backdropColour, juce::Colour (0xfff0f0f0));
              EXPECT_EQ (s.glowColour, Theme::Detail::applyPastelAmount (s.seeds).accentPrimary);
              EXPECT_TRUE (s.waveNeedsRetint());
          } },
        { "a backdrop of 0.08 or less lifts nothing", withBackground (juce::Colour (0xff0e0e0e)), 1.0f,
          [] (const Style& s)
          {
              // Checks the precondition first, so that the zero lift below is known to come from a
              // backdrop under the limit.
              EXPECT_LE (perceived (s.backdropColour), 0.08f);
              EXPECT_EQ (s.shadowLift, 0.0f);
          } },
        { "a backdrop between lifts in proportion", withBackground (juce::Colour (0xff2e2e2e)), 1.0f,
          [] (const Style& s)
          {
              // The lift is a ramp from 0.08 to 0.38: a perceived brightness of 0.2 gives 0.12 /
              // 0.3, or 0.4.
              EXPECT_NEAR (s.shadowLift, (perceived (s.backdropColour) - 0.08f) / 0.3f, 1.0e-4f);
              EXPECT_GT (s.shadowLift, 0.2f);
              EXPECT_LT (s.shadowLift, 0.8f);
              EXPECT_TRUE (s.waveNeedsRetint());
          } },
        { "a backdrop of 0.38 or more (still dark) lifts fully", withBackground (juce::Colour (0xff6a6a6a)), 1.0f,
          [] (const Style& s)
          {
              EXPECT_GE (perceived (s.backdropColour), 0.38f);
              // The upper bound keeps this row among the dark backdrops, so the full lift is the
              // end of the ramp and not the rule for light backgrounds.
              EXPECT_LE (perceived (s.backdropColour), 0.5f);
              EXPECT_EQ (s.shadowLift, 1.0f);
          } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto style = Style::fromTheme (row.seeds, false, row.brightness);
        EXPECT_FALSE (style.mirrored);
        EXPECT_TRUE (style.seeds.matches (row.seeds));
        EXPECT_EQ (style.glowStrength, 1.0f);
        // Compares addresses, not bytes: without another choice a Style points at this art.
        EXPECT_EQ (style.waveArt.artData, HeroBackground::WaveArt::plenara().artData);
        row.check (style);
    }
}

TEST (HeroBackgroundStyle, WaveLayerIdentity)
{
    const auto base = Style::fromTheme (withBackground (juce::Colour (0xff202040)), true, 1.15f);

    struct Row
    {
        const char* name;
        std::function<void (Style&)> change;
        bool equal;
    };

    // The same bytes at another address. Being static, the copy can be used by the row's lambda
    // without a capture and outlives the Styles that point at it.
    static const std::vector<unsigned char> copiedArt (static_cast<const unsigned char*> (base.waveArt.artData),
                                                       static_cast<const unsigned char*> (base.waveArt.artData)
                                                           + base.waveArt.artSize);

    const std::vector<Row> rows {
        { "nothing", [] (Style&) {}, true },
        { "pastel by less than 1e-4", [] (Style& s) { s.seeds.pastelAmount += 0.00005f; }, true },
        { "sunlight by less than 1e-4", [] (Style& s) { s.seeds.sunlightStackedPastel += 0.00009f; }, true },
        { "pastel by 1e-3", [] (Style& s) { s.seeds.pastelAmount += 0.001f; }, false },
        { "mirrored, glow, mark and placement",
          [] (Style& s)
          {
              // These fields change together, so one equal result shows that none of them belongs
              // to the wave layer's identity. A Style differing only here can use the same
              // recoloured wave.
              s.mirrored = ! s.mirrored;
              s.glowColour = juce::Colours::red;
              s.glowStrength = 3.0f;
              s.markStartColour = juce::Colours::green;
              s.markAlpha = 0.5f;
              s.waveArt.fixedScale = 2.0f;
              s.waveArt.bottomOverhang = 99.0f;
          },
          true },
        { "brightness by 5e-5", [] (Style& s) { s.brightness += 0.00005f; }, true },
        { "brightness by 1e-3", [] (Style& s) { s.brightness += 0.001f; }, false },
        { "shadow lift", [] (Style& s) { s.shadowLift += 0.01f; }, false },
        { "backdrop", [] (Style& s) { s.backdropColour = s.backdropColour.withAlpha (0.5f); }, false },
        { "an accent seed", [] (Style& s) { s.seeds.accentPrimary = juce::Colours::orange; }, false },
        { "the backing flag", [] (Style& s) { s.seeds.sunlightPanelBacking = true; }, false },
        { "another art with identical bytes", [] (Style& s) { s.waveArt.artData = copiedArt.data(); }, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Each row starts from a fresh copy, so changes do not add up from row to row.
        auto other = base;
        row.change (other);
        EXPECT_EQ (base.waveLayerEquals (other), row.equal);
        // The comparison must give the same answer from either side, also for differences within
        // the tolerance.
        EXPECT_EQ (other.waveLayerEquals (base), row.equal);
    }
}
