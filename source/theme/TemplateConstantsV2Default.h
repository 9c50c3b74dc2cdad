#pragma once

#include "theme/PaletteConstantList.h"

#include <juce_graphics/juce_graphics.h>

/** The factory palette: the colours the theme starts from (the DEFAULT rows of
    theme/PaletteConstantList.h). Read-only for the whole run. */
namespace TemplateConstantsV2Default
{
#define TESSARY_PALETTE_DECLARE_DEFAULT(group, member, colour)                                                         \
    namespace group                                                                                                    \
    {                                                                                                                  \
    extern const juce::Colour member;                                                                                  \
    }
TESSARY_PALETTE_DEFAULTS (TESSARY_PALETTE_DECLARE_DEFAULT)
#undef TESSARY_PALETTE_DECLARE_DEFAULT
} // namespace TemplateConstantsV2Default
