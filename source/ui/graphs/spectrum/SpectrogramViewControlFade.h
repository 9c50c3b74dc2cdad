#pragma once

/**
    The fade of the spectrogram's view-control panel, one 55 ms tick at a time: the panel's opacity
    moves by 0.14 a tick towards 1 while it is wanted and towards 0 otherwise (a full fade takes
    eight ticks); it is shown while wanted or still visible, and takes clicks only above 0.35.
*/
struct SpectrogramViewControlFade
{
    /** Opacity change per tick. */
    static constexpr float STEP = 0.14f;

    /** The panel's opacity, 0 … 1. */
    float alpha = 0.0f;
    /** The panel is visible. */
    bool shown = false;
    /** The panel and its rows take mouse clicks. */
    bool interactive = false;

    /** One tick, or `ticks` of them at once (the timer's intervals due). `wanted`: the pointer is
        over the container, the settings card is closed and the panel is laid out; `allowed`: the
        container is large enough for it. */
    void step (bool wanted, bool allowed, int ticks = 1) noexcept
    {
        const float target = wanted ? 1.0f : 0.0f;
        const float change = STEP * (float) (ticks < 1 ? 1 : ticks);
        if (alpha < target - 0.001f)
            alpha = alpha + change < target ? alpha + change : target;
        else if (alpha > target + 0.001f)
            alpha = alpha - change > target ? alpha - change : target;

        shown = (wanted || alpha > 0.01f) && allowed;
        interactive = shown && alpha > 0.35f;
    }
};
