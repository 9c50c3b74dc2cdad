#pragma once

#include "ui/backgrounds/StarburstRaysBackground.h"

/** "Starburst B": the same rays in the fixed slate palette. */
class StarburstRaysBackgroundLabs : public StarburstRaysBackground
{
public:
    explicit StarburstRaysBackgroundLabs (bool startPaused)
        : StarburstRaysBackground (startPaused, Colours::fixed())
    {
    }
};
