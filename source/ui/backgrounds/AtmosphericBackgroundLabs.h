#pragma once

#include "ui/backgrounds/AtmosphericBackground.h"

/** "Orbs B": the orbs picture in the fixed slate palette; it does not follow the theme. */
class AtmosphericBackgroundLabs : public AtmosphericBackground
{
public:
    explicit AtmosphericBackgroundLabs (bool startPaused);

    /** The fixed palette's roles. */
    static const Palette& fixedPalette();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AtmosphericBackgroundLabs)
};
