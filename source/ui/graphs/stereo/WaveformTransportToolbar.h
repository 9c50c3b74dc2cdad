#pragma once

#include "services/SharedTimer.h"
#include "theme/ThemeRefreshable.h"
#include "ui/graphs/stereo/WaveformStepRepeat.h"
#include "ui/graphs/stereo/WaveformToolbarFade.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <functional>
#include <memory>

/**
    The waveform view's transport strip in the top right corner of the plot: step back, pause or
    play, step forward, zoom out, zoom in and reset. It fades in while the pointer is over the
    view and out when it leaves, and the step buttons repeat while held. Every action is a
    callback the view installs; the strip keeps no waveform state. Message thread only.
*/
class WaveformTransportToolbar : public RoundedPanelBase, public Theme::ThemeRefreshable, private SharedTimer
{
public:
    /** The strip's size. */
    static constexpr int WIDTH = 192;
    static constexpr int HEIGHT = 38;

    WaveformTransportToolbar();
    ~WaveformTransportToolbar() override;

    std::function<void (bool)> onPauseToggled;
    std::function<void()> onStepBack, onStepForward, onZoomIn, onZoomOut, onReset;

    /** Shows the pause state: the play triangle while paused, the pause bars while running. */
    void setPaused (bool isPaused);
    bool isPaused() const noexcept { return paused; }

    /** Enables or disables stepping forward (dimmed to 0.4 when off); disabling ends a forward repeat. */
    void setForwardEnabled (bool shouldBeEnabled);
    bool isForwardEnabled() const noexcept { return forwardEnabled; }

    /** Aims the fade at full (1) or no (0) opacity, starting the timer when needed. */
    void setTargetAlpha (float alpha);
    const WaveformToolbarFade& getFade() const noexcept { return fade; }

    /** The 16 ms step of the fade and the hold-to-repeat (public so that tests can drive it). */
    void timerCallback() override;

    void paintContent (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;

    std::unique_ptr<ToggleIconButtonComponent> stepBackButton, playPauseButton, stepForwardButton, zoomOutButton,
        zoomInButton, resetButton;

private:
    void stepButtonChanged (bool forward);
    void takeStep (WaveformStepRepeat::Step step);
    void applyFade();

    bool paused = false;
    bool forwardEnabled = false;
    WaveformToolbarFade fade;
    WaveformStepRepeat repeat;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformTransportToolbar)
};
