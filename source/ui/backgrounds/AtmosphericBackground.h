#pragma once

#include "services/SharedTimer.h"
#include "ui/backgrounds/BackgroundClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** "Orbs": six drifting glowing orbs, two rotating gradient streaks, a diagonal wash, three sets
    of undulating lines and a dark veil, in the theme-driven atmospheric palette. Not a
    BackgroundStyleBase, but it runs on the same BackgroundClock; it carries its own rounded clip,
    and its resume jumps to the current phase at once. */
class AtmosphericBackground : public juce::Component, public SharedTimer
{
public:
    explicit AtmosphericBackground (bool startPaused);
    ~AtmosphericBackground() override;

    void pauseAnimation();
    void resumeAnimation();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    bool isPaused() const noexcept { return clock.isPaused(); }
    bool isFrozen() const noexcept { return clock.isFrozen(); }

    /** Frees the frame image the paint draws into; the next paint makes a new one. Called by the
        container once its snapshot is rendered (see BackgroundStyleBase::releaseFrame). */
    void releaseFrame() { canvasFrame = {}; }

    /** True while the style holds a frame image. */
    bool hasFrame() const noexcept { return canvasFrame.isValid(); }

    bool roundedClipEnabled = false;
    float cornerRadius = 15.0f;
    float phase = 0.0f;

    /** The fifteen colour roles the picture uses, bottom to top: BASE, RADIAL_LARGE,
        RADIAL_MEDIUM_1, RADIAL_MEDIUM_2, RADIAL_SMALL, RADIAL_ROAM, RADIAL_UPPER_1,
        RADIAL_UPPER_2, DODGE_PRIMARY, DODGE_SECONDARY, OVERLAY_GRAD_1, OVERLAY_GRAD_2,
        WAVY_SET_0, WAVY_SET_1, WAVY_SET_2. */
    using Palette = std::array<const juce::Colour*, 15>;

protected:
    /** For the fixed-palette twin. */
    AtmosphericBackground (bool startPaused, const Palette& colours);

private:
    void postRepaint (bool storePhase, float newPhase);

    const Palette& palette;
    BackgroundClock clock;
    juce::Image canvasFrame; ///< the frame image the paint draws into (BackgroundCanvas)

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AtmosphericBackground)
};
