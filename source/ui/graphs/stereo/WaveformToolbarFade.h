#pragma once

/**
    The waveform toolbar's fade: the toolbar shows while the pointer is over the view and fades
    out when it leaves, 0.12 of full opacity per 16 ms step (a full fade in 9 steps). While it is
    mostly transparent it lets clicks through.
*/
class WaveformToolbarFade
{
public:
    /** Opacity moved per step. */
    static constexpr float STEP = 0.12f;
    /** Closer than this the fade counts as done. */
    static constexpr float SETTLED = 0.001f;
    /** Above this opacity the toolbar takes clicks. */
    static constexpr float CLICKABLE = 0.35f;

    /** Aims the fade at a new opacity unless it already aims there; true when it changed. */
    bool setTarget (float alpha) noexcept;

    /** One step towards the target (or `steps` of them at once), never past it; false when there
        was nothing to do. */
    bool step (int steps = 1) noexcept;

    bool isSettled() const noexcept;
    bool acceptsClicks() const noexcept { return currentAlpha > CLICKABLE; }

    float getCurrentAlpha() const noexcept { return currentAlpha; }
    float getTargetAlpha() const noexcept { return targetAlpha; }

    /** The opacity as a byte, round(alpha × 255) limited to 0 … 255. */
    static int toByte (float alpha) noexcept;

private:
    float currentAlpha = 1.0f;
    float targetAlpha = 1.0f;
};
