#pragma once

#include "support/Languages.h"
#include "theme/ThemeSeeds.h"

#include <vector>

namespace TessaryTest
{
/** A theme a gallery is drawn in, under the name its pictures carry. */
struct GalleryTheme
{
    const char* name;
    Theme::ThemeSeeds seeds;
};

/** The themes of the galleries, in the order they are drawn: "dark", the factory theme, and
    "light", factory preset "8". */
std::vector<GalleryTheme> galleryThemes();

/** The languages of the galleries, in the order they are drawn: English, and Japanese, whose texts
    and glyphs differ most from it. */
std::vector<Language> galleryLanguages();
} // namespace TessaryTest
