#pragma once

#include "ui/backgrounds/DotMatrixBackground.h"

/** "Matrix B": the same dot grid in the fixed slate palette. */
class DotMatrixBackgroundLabs : public DotMatrixBackground
{
public:
    explicit DotMatrixBackgroundLabs (bool startPaused)
        : DotMatrixBackground (startPaused, Colours::fixed())
    {
    }
};
