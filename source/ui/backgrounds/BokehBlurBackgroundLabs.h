#pragma once

#include "ui/backgrounds/BokehBlurBackground.h"

/** "Bokeh B": the same discs in the fixed slate palette. */
class BokehBlurBackgroundLabs : public BokehBlurBackground
{
public:
    explicit BokehBlurBackgroundLabs (bool startPaused)
        : BokehBlurBackground (startPaused, Colours::fixed())
    {
    }
};
