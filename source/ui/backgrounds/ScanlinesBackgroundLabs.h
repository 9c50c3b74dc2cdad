#pragma once

#include "ui/backgrounds/ScanlinesBackground.h"

/** "Scanlines B": the same lines in the fixed slate palette. */
class ScanlinesBackgroundLabs : public ScanlinesBackground
{
public:
    explicit ScanlinesBackgroundLabs (bool startPaused)
        : ScanlinesBackground (startPaused, Colours::fixed())
    {
    }
};
