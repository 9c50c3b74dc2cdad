#pragma once

#include "theme/ThemePalette.h"
#include "theme/ThemeRecipe.h"
#include "theme/ThemeSeeds.h"

namespace Theme::ThemeEngine
{
/** Derives the 22-colour palette from the seeds (after the pastel adjustment). No side effects. */
ThemePalette buildPalette (const ThemeSeeds& seeds);
} // namespace Theme::ThemeEngine

namespace Theme::Detail
{
/** Softens the four seed colours of a dark theme by the seeds' pastel amount; a light theme or a
    pastel amount of 0 comes back unchanged. */
ThemeSeeds applyPastelAmount (ThemeSeeds seeds);

/** The recipe's reference colour moved by as much as its seed differs from the factory seed.
    The seeds must already have been through applyPastelAmount. */
juce::Colour deriveColour (const ThemeSeeds& pastelSeeds, const ThemeRecipe& recipe);
} // namespace Theme::Detail
