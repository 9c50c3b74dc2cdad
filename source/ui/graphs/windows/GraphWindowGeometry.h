#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The sizes and resize limits of the detached graph windows, and the steps that give a window
    its size and constrainer. */
namespace GraphWindowGeometry
{
/** How often a timed window pumps its view while visible. */
inline constexpr int PUMP_INTERVAL_MS = 33;

/** The smallest height any stereo window can be dragged to. */
inline constexpr int STEREO_MIN_HEIGHT_PX = 80;

/** The fixed width-to-height ratio of the polar windows. */
inline constexpr double POLAR_ASPECT_RATIO = 1.33;

/** A window's size after setup and the constrainer's limits; an aspect of 0 leaves it free. */
struct Limits
{
    int width = 0, height = 0;
    int minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    double aspect = 0.0;
};

/** 532 × 400 with that ratio, 320 … 1600 by 280 … 1200. */
Limits fftLimits() noexcept;
/** 800 × 400 with that ratio, 400 … 1200 by 300 … 800. */
Limits waveformLimits() noexcept;
/** 900 × 560 with that ratio, 520 … 1800 by 340 … 1200. */
Limits spectrogramLimits() noexcept;
/** 580 × 300, 580 … 750 by 300 … 400, free ratio. */
Limits loudnessLimits() noexcept;

/** A constrainer with the limits (and the aspect when there is one). */
std::unique_ptr<juce::ComponentBoundsConstrainer> makeConstrainer (const Limits& limits);

/** The stereo windows' constrainer: a minimum height of 80 px and, for the polar windows, the
    1.33 ratio; everything else at the constrainer's defaults. */
std::unique_ptr<juce::ComponentBoundsConstrainer> makeStereoConstrainer (bool polar);

/** Setup of the windows with a fixed ratio: the size, then a fresh constrainer whose ratio is that
    size's, installed; resizable; centred. Returns the constrainer for the window to own. */
std::unique_ptr<juce::ComponentBoundsConstrainer> applyAspectLimits (juce::ResizableWindow& window,
                                                                     const Limits& limits);

/** The bounds the constrainer gives to a window dragged from `previous` to `wanted` by its
    bottom-right corner (what a user's drag of the frame ends with). */
juce::Rectangle<int> constrainDrag (juce::ComponentBoundsConstrainer& constrainer, juce::Rectangle<int> wanted,
                                    juce::Rectangle<int> previous);
} // namespace GraphWindowGeometry
