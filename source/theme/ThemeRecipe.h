#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Theme
{
/** Which seed a derived colour follows, and what it looks like under the factory seeds. */
struct ThemeRecipe
{
    /** 0 background, 1 panel tint, 2 primary accent, 3 secondary accent; anything else counts as 0. */
    int seedRole = 0;
    juce::Colour referenceColour;
};
} // namespace Theme
