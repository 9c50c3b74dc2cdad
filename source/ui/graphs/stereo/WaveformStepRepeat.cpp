/*
 * Tracks which step buttons are held and which one of them repeats. Presses step at once through
 * buttonStateChanged; tick then counts down to later steps.
 */
#include "ui/graphs/stereo/WaveformStepRepeat.h"

WaveformStepRepeat::Step WaveformStepRepeat::buttonStateChanged (bool forwardButton, bool downAndEnabled) noexcept
{
    auto& holding = forwardButton ? holdingForward : holdingBack;

    if (downAndEnabled)
    {
        if (holding)
            return Step::none;

        holding = true;
        repeatActive = true;
        // The latest press takes over the single repeat, so releasing the other button must not
        // end it.
        repeatForward = forwardButton;
        repeatCountdown = FIRST_REPEAT_TICKS;
        return forwardButton ? Step::forward : Step::back;
    }

    if (holding)
    {
        holding = false;
        if (repeatActive && repeatForward == forwardButton)
            repeatActive = false;
    }

    return Step::none;
}

WaveformStepRepeat::Step WaveformStepRepeat::tick() noexcept
{
    if (! repeatActive)
        return Step::none;

    // A countdown of 18 gives 17 silent ticks, then a step on the 18th.
    if (repeatCountdown-- > 1)
        return Step::none;

    repeatCountdown = REPEAT_TICKS;
    return repeatForward ? Step::forward : Step::back;
}

void WaveformStepRepeat::forwardDisabled() noexcept
{
    if (repeatActive && repeatForward)
    {
        repeatActive = false;
        holdingForward = false;
    }
}
