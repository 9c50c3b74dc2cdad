#pragma once

#include "theme/ThemeSeeds.h"

namespace Theme::FactoryThemePresets
{
/** Number of factory theme presets ("1" to "10"). */
inline constexpr int COUNT = 10;

/** The seeds of factory preset index 0 to COUNT - 1 (index 0 is the factory theme); an index out of
    range gives the factory seeds. */
ThemeSeeds get (int index);
} // namespace Theme::FactoryThemePresets
