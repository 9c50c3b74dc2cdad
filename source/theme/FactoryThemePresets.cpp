/*
 * Turns a preset index into the seed values a theme is built from. A constant table holds one row
 * per preset, and get() copies the chosen row field by field into a fresh ThemeSeeds. Index 0 and
 * out-of-range indexes bypass the table and take the factory seeds, so a caller gets usable seeds
 * for any int.
 */
#include "theme/FactoryThemePresets.h"

#include <array>

namespace Theme::FactoryThemePresets
{
namespace
{
// PRESETS fills these fields by position, so reordering them would silently shift values between
// the three floats. COUNT fixes the table's length: an extra row fails to compile, but a missing
// one becomes all zeros.
struct PresetRow
{
    // Packed as 0xAARRGGBB, so 0xff2563eb is opaque with red 0x25, green 0x63 and blue 0xeb.
    juce::uint32 backgroundBase, panelTint, accentPrimary, accentSecondary;
    // The sunlight amounts can be negative: the row for index 7 has a base of -0.29 and a stacked
    // value of 1.0.
    float pastelAmount, sunlightBasePastel, sunlightStackedPastel;
    bool sunlightPanelBacking;
};

// Row 0 is the factory theme: its colours come from the factory set, not from these zeros.
constexpr std::array<PresetRow, COUNT> PRESETS { {
    { 0u, 0u, 0u, 0u, 0.0f, 0.0f, 0.0f, false },
    { 0xff060010u, 0xff100c2fu, 0xffed1d6bu, 0xff5337b0u, 0.0f, 0.0f, 0.0f, false },
    { 0xff0a0f1au, 0xff1a2540u, 0xff2563ebu, 0xff4f46e5u, 0.0f, 0.0f, 0.0f, false },
    { 0xff050010u, 0xff0f0c2fu, 0xffeda11du, 0xff291782u, 0.0f, 0.0f, 0.0f, false },
    { 0xff14192cu, 0xff120f0fu, 0xff0c4150u, 0xff006e75u, 0.0f, 0.0f, 0.0f, false },
    { 0xff1b1630u, 0xff4a3c8cu, 0xffe04dffu, 0xffb39dffu, 0.0f, 0.1f, 0.4f, true },
    { 0xff06050du, 0xff171329u, 0xff4c63f7u, 0xff7c5cffu, 0.65f, 0.0f, 0.0f, false },
    { 0xfffafafau, 0xff0e121du, 0xff4f7cffu, 0xff7c5cffu, 0.88f, -0.29f, 1.0f, true },
    { 0xff060010u, 0xff100c2fu, 0xffc315ffu, 0xff5337b0u, 0.0f, 0.0f, 0.0f, false },
    { 0xffe4e2eeu, 0xff4a3a8au, 0xffc315ffu, 0xff5b3fd6u, 0.0f, -0.2f, 0.3f, true },
} };
} // namespace

ThemeSeeds get (int index)
{
    // Catches 0 as well as bad indexes, so row 0 is never read; with COUNT at 10, index 9 is the
    // last to reach the table.
    if (index <= 0 || index >= COUNT)
        return ThemeSeeds::factory();

    // The check above leaves only 1 to 9 here, so the cast cannot wrap a negative index.
    const auto& row = PRESETS[(size_t) index];
    // A seed not assigned below keeps its default-constructed value, so a field added to PresetRow
    // needs its own copy line.
    ThemeSeeds seeds;
    seeds.backgroundBase = juce::Colour { row.backgroundBase };
    seeds.panelTint = juce::Colour { row.panelTint };
    seeds.accentPrimary = juce::Colour { row.accentPrimary };
    seeds.accentSecondary = juce::Colour { row.accentSecondary };
    seeds.pastelAmount = row.pastelAmount;
    seeds.sunlightBasePastel = row.sunlightBasePastel;
    seeds.sunlightStackedPastel = row.sunlightStackedPastel;
    seeds.sunlightPanelBacking = row.sunlightPanelBacking;
    return seeds;
}
} // namespace Theme::FactoryThemePresets
