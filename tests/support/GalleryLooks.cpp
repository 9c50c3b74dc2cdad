/*
 * Builds the fixed lists of themes and languages that galleries are drawn in.
 */
#include "support/GalleryLooks.h"

#include "theme/FactoryThemePresets.h"

namespace TessaryTest
{
namespace
{
// Counted from 0, so 7 selects the preset called "8".
constexpr int LIGHT_PRESET_INDEX = 7;
} // namespace

std::vector<GalleryTheme> galleryThemes()
{
    return { { "dark", Theme::ThemeSeeds::factory() },
             { "light", Theme::FactoryThemePresets::get (LIGHT_PRESET_INDEX) } };
}

std::vector<Language> galleryLanguages()
{
    return { languageOf ("en"), languageOf ("jp") };
}
} // namespace TessaryTest
