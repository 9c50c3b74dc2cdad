#pragma once

#include <optional>

/**
    The decisions of the output volume section when it syncs with the system: whether its slider
    takes input, and whether the system volume has moved far enough from the slider to move it.
    The tolerance keeps the slider from jittering between a value the user set and the nearest
    value the mixer can store.
*/
namespace OutputVolumeSync
{
/** Differences at or below this are left alone. */
constexpr double SLIDER_TOLERANCE = 0.005;

/** The slider is live when the system volume is settable, or when the user forced it on. */
constexpr bool isSliderEnabled (bool volumeSettable, bool forceVolumeSlider) noexcept
{
    return volumeSettable || forceVolumeSlider;
}

/** The value to move the slider to, or none when the system volume is within the tolerance. */
std::optional<double> sliderTarget (double sliderValue, float systemVolume) noexcept;
} // namespace OutputVolumeSync
