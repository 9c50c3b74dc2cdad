/*
 * Hands the base class a palette of pointers to the AtmosphericB colours, so the inherited
 * painting code needs no override here.
 */
#include "ui/backgrounds/AtmosphericBackgroundLabs.h"

#include "theme/TemplateConstantsV2.h"

const AtmosphericBackground::Palette& AtmosphericBackgroundLabs::fixedPalette()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    // The base class keeps its palette by reference, so the array has static lifetime; the entries
    // must follow the role order listed at Palette.
    static const Palette palette { &B::BASE,          &B::RADIAL_LARGE,    &B::RADIAL_MEDIUM_1, &B::RADIAL_MEDIUM_2,
                                   &B::RADIAL_SMALL,  &B::RADIAL_ROAM,     &B::RADIAL_UPPER_1,  &B::RADIAL_UPPER_2,
                                   &B::DODGE_PRIMARY, &B::DODGE_SECONDARY, &B::OVERLAY_GRAD_1,  &B::OVERLAY_GRAD_2,
                                   &B::WAVY_SET_0,    &B::WAVY_SET_1,      &B::WAVY_SET_2 };
    return palette;
}

AtmosphericBackgroundLabs::AtmosphericBackgroundLabs (bool startPaused)
    : AtmosphericBackground (startPaused, fixedPalette())
{
}
