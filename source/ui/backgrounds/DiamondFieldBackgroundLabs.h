#pragma once

#include "ui/backgrounds/DiamondFieldBackground.h"

/** "Diamonds B": the same grid and motion in the fixed slate palette, each diamond drawn plainly
    (no shadow, no lightening, a lower alpha). */
class DiamondFieldBackgroundLabs : public DiamondFieldBackground
{
public:
    explicit DiamondFieldBackgroundLabs (bool startPaused)
        : DiamondFieldBackground (startPaused, Colours::fixed())
    {
    }
};
