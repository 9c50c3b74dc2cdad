/*
 * Supplies the factory seeds, a table that describes each seed, and two comparisons. The table
 * pairs keys with pointers to members, so code that reads or writes seeds can loop over it, while
 * matches and isFactory name each member themselves; a new seed therefore has to be added in all
 * three places.
 */
#include "theme/ThemeSeeds.h"

#include "theme/TemplateConstantsV2Default.h"

#include <cmath>

namespace Theme
{
ThemeSeeds ThemeSeeds::factory()
{
    // Read from the factory set at run time (not from the member initialisers above) so there is
    // one source of truth for the factory colours.
    ThemeSeeds seeds;
    // Only the colours are assigned; the numbers and the flag keep their member initialisers, 0
    // and false, the same values isFactory tests for.
    seeds.backgroundBase = TemplateConstantsV2Default::CorePalette::DARK_BG;
    seeds.panelTint = TemplateConstantsV2Default::MasterTint::BACKGROUND_COLOR_1;
    seeds.accentPrimary = TemplateConstantsV2Default::CorePalette::ACCENT_PINK;
    seeds.accentSecondary = TemplateConstantsV2Default::CorePalette::ACCENT_PURPLE;
    return seeds;
}

// Built on the first call and shared afterwards. Rows are filled by position: a colour row leaves
// the later pointers at their null defaults, while number and flag rows write nullptr for the
// kinds before theirs.
const std::array<ThemeSeeds::Field, 8>& ThemeSeeds::getFields()
{
    // clang-format off
    static const std::array<Field, 8> fields { {
        { "backgroundBase",        "theme_seed_background_base",         &ThemeSeeds::backgroundBase },
        { "panelTint",             "theme_seed_panel_tint",              &ThemeSeeds::panelTint },
        { "accentPrimary",         "theme_seed_accent_primary",          &ThemeSeeds::accentPrimary },
        { "accentSecondary",       "theme_seed_accent_secondary",        &ThemeSeeds::accentSecondary },
        { "pastelAmount",          "theme_seed_pastel_amount",           nullptr, &ThemeSeeds::pastelAmount,          nullptr,  0.0f, 1.0f },
        { "sunlightBasePastel",    "theme_seed_sunlight_base_pastel",    nullptr, &ThemeSeeds::sunlightBasePastel,    nullptr, -1.0f, 1.0f },
        { "sunlightStackedPastel", "theme_seed_sunlight_stacked_pastel", nullptr, &ThemeSeeds::sunlightStackedPastel, nullptr, -1.0f, 1.0f },
        { "sunlightPanelBacking",  "theme_seed_sunlight_panel_backing",  nullptr, nullptr, &ThemeSeeds::sunlightPanelBacking },
    } };
    // clang-format on
    return fields;
}

bool ThemeSeeds::matches (const ThemeSeeds& other) const noexcept
{
    // The bound is strict and NaN fails it: 0.5 and 0.50005 match, 0.5 and 0.5002 do not, and
    // seeds holding a NaN do not even match themselves.
    const auto close = [] (float a, float b) { return std::abs (a - b) < SEED_NUMBER_TOLERANCE; };

    return backgroundBase.getARGB() == other.backgroundBase.getARGB()
           && panelTint.getARGB() == other.panelTint.getARGB()
           && accentPrimary.getARGB() == other.accentPrimary.getARGB()
           && accentSecondary.getARGB() == other.accentSecondary.getARGB() && close (pastelAmount, other.pastelAmount)
           && close (sunlightBasePastel, other.sunlightBasePastel)
           && close (sunlightStackedPastel, other.sunlightStackedPastel)
           && sunlightPanelBacking == other.sunlightPanelBacking;
}

bool ThemeSeeds::isFactory() const noexcept
{
    const auto f = factory();

    return backgroundBase.getARGB() == f.backgroundBase.getARGB() && panelTint.getARGB() == f.panelTint.getARGB()
           && accentPrimary.getARGB() == f.accentPrimary.getARGB()
           && accentSecondary.getARGB() == f.accentSecondary.getARGB()
           && std::abs (pastelAmount) < SEED_NUMBER_TOLERANCE && std::abs (sunlightBasePastel) < SEED_NUMBER_TOLERANCE
           && std::abs (sunlightStackedPastel) < SEED_NUMBER_TOLERANCE && ! sunlightPanelBacking;
}
} // namespace Theme
