#pragma once

#include "ui/backgrounds/ConcentricRingsBackground.h"

/** "Rings B": the same rings in the fixed slate palette. */
class ConcentricRingsBackgroundLabs : public ConcentricRingsBackground
{
public:
    explicit ConcentricRingsBackgroundLabs (bool startPaused)
        : ConcentricRingsBackground (startPaused, Colours::fixed())
    {
    }
};
