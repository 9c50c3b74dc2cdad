#pragma once

#include "ui/backgrounds/DiagonalStripesBackground.h"

/** "Stripes B": the same stripes in the fixed slate palette. */
class DiagonalStripesBackgroundLabs : public DiagonalStripesBackground
{
public:
    explicit DiagonalStripesBackgroundLabs (bool startPaused)
        : DiagonalStripesBackground (startPaused, Colours::fixed())
    {
    }
};
