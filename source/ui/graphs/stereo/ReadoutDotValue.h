#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The value a readout's dot is drawn at. The readout's container takes it from the shown value
    on its tick and repaints the dot's old and new places; nothing else moves it, so what the
    screen shows of the dot changes only with such a repaint, and no part of an old dot is left
    behind by a repaint that covers only part of it. Message thread only.
*/
class ReadoutDotValue
{
public:
    explicit ReadoutDotValue (float initial) noexcept
        : drawn (initial)
    {
    }

    float get() const noexcept { return drawn; }

    /** Takes `shown`, repainting `readout` where `areaOf` puts the dot at the old and the new value
        when they differ. */
    template <typename AreaOf>
    void take (juce::Component& readout, float shown, AreaOf&& areaOf)
    {
        if (shown == drawn)
            return;

        readout.repaint (areaOf (drawn).getUnion (areaOf (shown)));
        drawn = shown;
    }

private:
    float drawn;
};
