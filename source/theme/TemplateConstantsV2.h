#pragma once

#include "theme/PaletteConstantList.h"

#include <juce_graphics/juce_graphics.h>

/** The palette of the user interface, one namespace per role (the groups of
    theme/PaletteConstantList.h). Live members are written by the theme manager only, through
    Theme::Detail::PaletteWriter (message thread); const members never change. */
namespace TemplateConstantsV2
{
#define TESSARY_PALETTE_DECLARE_LIVE(group, member, ...)                                                               \
    namespace group                                                                                                    \
    {                                                                                                                  \
    extern juce::Colour member;                                                                                        \
    }
#define TESSARY_PALETTE_DECLARE_FIXED(group, member, ...)                                                              \
    namespace group                                                                                                    \
    {                                                                                                                  \
    extern const juce::Colour member;                                                                                  \
    }
TESSARY_PALETTE_CONSTANTS (TESSARY_PALETTE_DECLARE_LIVE, TESSARY_PALETTE_DECLARE_LIVE, TESSARY_PALETTE_DECLARE_FIXED)
#undef TESSARY_PALETTE_DECLARE_LIVE
#undef TESSARY_PALETTE_DECLARE_FIXED

namespace RoundedPanel
{
/** Whether the sunlight backing of rounded panels is drawn; written by the theme manager. */
extern bool MOBILE_BACKING_ENABLED;
} // namespace RoundedPanel

/** The palette's revision: a number that moves on whenever a live constant or
    RoundedPanel::MOBILE_BACKING_ENABLED takes another value, and the one key of every picture
    drawn with palette colours (with the picture's geometry and settings). Read when painting. */
juce::uint32 getPaletteRevision() noexcept;

/** Moves the revision on. For the palette's writer (Theme::Detail::PaletteWriter), which calls it
    for every write that changes a value. */
void advancePaletteRevision() noexcept;

/** CSS-style text of a colour: #RRGGBB when opaque, otherwise #RRGGBBAA (alpha last),
    upper-case hex digits. */
juce::String toCssHex (const juce::Colour& colour);
} // namespace TemplateConstantsV2
