/*
 * Compares the ten built-in presets with a table of literal seeds, so a change to a preset's
 * colours, pastel amounts or backing flag has to be made here too. The loop fetches each preset by
 * its zero-based index and checks it against the row at the same position, then runs its
 * background through the light-mode rule. The last lines check which seeds count as the factory
 * theme.
 */
#include "theme/FactoryThemePresets.h"
#include "theme/ThemeColourRules.h"

#include <gtest/gtest.h>

TEST (FactoryThemePresets, TheTenPresets)
{
    const struct
    {
        juce::uint32 background, tint, primary, secondary;
        float pastel, basePastel, stackedPastel;
        bool backing;
    } expected[] = {
        { 0xff0a0a0au, 0xff4e198eu, 0xffc315ffu, 0xff511ce3u, 0.0f, 0.0f, 0.0f, false },
        { 0xff060010u, 0xff100c2fu, 0xffed1d6bu, 0xff5337b0u, 0.0f, 0.0f, 0.0f, false },
        { 0xff0a0f1au, 0xff1a2540u, 0xff2563ebu, 0xff4f46e5u, 0.0f, 0.0f, 0.0f, false },
        { 0xff050010u, 0xff0f0c2fu, 0xffeda11du, 0xff291782u, 0.0f, 0.0f, 0.0f, false },
        { 0xff14192cu, 0xff120f0fu, 0xff0c4150u, 0xff006e75u, 0.0f, 0.0f, 0.0f, false },
        { 0xff1b1630u, 0xff4a3c8cu, 0xffe04dffu, 0xffb39dffu, 0.0f, 0.1f, 0.4f, true },
        { 0xff06050du, 0xff171329u, 0xff4c63f7u, 0xff7c5cffu, 0.65f, 0.0f, 0.0f, false },
        { 0xfffafafau, 0xff0e121du, 0xff4f7cffu, 0xff7c5cffu, 0.88f, -0.29f, 1.0f, true },
        { 0xff060010u, 0xff100c2fu, 0xffc315ffu, 0xff5337b0u, 0.0f, 0.0f, 0.0f, false },
        { 0xffe4e2eeu, 0xff4a3a8au, 0xffc315ffu, 0xff5b3fd6u, 0.0f, -0.2f, 0.3f, true },
    };
    // Ties the table's length to the preset count, so expected[i] stays in bounds and a preset
    // added without a row stops the build.
    static_assert (std::size (expected) == Theme::FactoryThemePresets::COUNT);

    for (int i = 0; i < Theme::FactoryThemePresets::COUNT; ++i)
    {
        // Failures name presets from 1, so index 7 is reported as preset "8".
        SCOPED_TRACE ("preset \"" + std::to_string (i + 1) + "\"");
        const auto& e = expected[i];
        const auto seeds = Theme::FactoryThemePresets::get (i);
        EXPECT_EQ (seeds.backgroundBase.getARGB(), e.background);
        EXPECT_EQ (seeds.panelTint.getARGB(), e.tint);
        EXPECT_EQ (seeds.accentPrimary.getARGB(), e.primary);
        EXPECT_EQ (seeds.accentSecondary.getARGB(), e.secondary);
        EXPECT_FLOAT_EQ (seeds.pastelAmount, e.pastel);
        EXPECT_FLOAT_EQ (seeds.sunlightBasePastel, e.basePastel);
        EXPECT_FLOAT_EQ (seeds.sunlightStackedPastel, e.stackedPastel);
        EXPECT_EQ (seeds.sunlightPanelBacking, e.backing);

        // Only "8" and "10" switch the palette to its light mode.
        EXPECT_EQ (Theme::Detail::isLightBackground (seeds.backgroundBase), i == 7 || i == 9);
    }

    EXPECT_TRUE (Theme::FactoryThemePresets::get (0).isFactory());
    // Index 99 has no preset; the lookup must still return seeds that count as factory.
    EXPECT_TRUE (Theme::FactoryThemePresets::get (99).isFactory());
}
