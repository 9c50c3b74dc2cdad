#pragma once

#include "ui/backgrounds/AuroraBandsBackground.h"

/** "Aurora B": the same curtains in the fixed slate palette. */
class AuroraBandsBackgroundLabs : public AuroraBandsBackground
{
public:
    explicit AuroraBandsBackgroundLabs (bool startPaused)
        : AuroraBandsBackground (startPaused, Colours::fixed())
    {
    }
};
