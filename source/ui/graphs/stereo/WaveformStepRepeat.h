#pragma once

/**
    Hold-to-repeat of the waveform toolbar's two step buttons: a press steps once at once, a
    held button steps again after 18 ticks of 16 ms (about 290 ms) and then every 3 ticks (about
    48 ms) until it is released or disabled.
*/
class WaveformStepRepeat
{
public:
    /** Ticks from the press to the first repeated step. */
    static constexpr int FIRST_REPEAT_TICKS = 18;
    /** Ticks between later repeated steps. */
    static constexpr int REPEAT_TICKS = 3;

    /** Which step to take. */
    enum class Step
    {
        none,
        back,
        forward
    };

    /** A step button changed state; `downAndEnabled` tells whether it is now held down and
        enabled (itself and all its parents). Returns the step to take at once, if any. */
    Step buttonStateChanged (bool forwardButton, bool downAndEnabled) noexcept;

    /** One 16 ms tick: the repeated step due now, if any. */
    Step tick() noexcept;

    /** The step-forward control was disabled: a forward repeat ends. */
    void forwardDisabled() noexcept;

    bool isRepeating() const noexcept { return repeatActive; }
    bool isRepeatingForward() const noexcept { return repeatActive && repeatForward; }
    bool isHolding (bool forwardButton) const noexcept { return forwardButton ? holdingForward : holdingBack; }

private:
    bool repeatActive = false;
    bool repeatForward = false;
    bool holdingBack = false;
    bool holdingForward = false;
    int repeatCountdown = 0;
};
