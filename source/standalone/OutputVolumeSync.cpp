/*
 * Decides when the slider follows the system: at 0.50, a system volume of 0.503 leaves it, 0.51
 * moves it.
 */
#include "standalone/OutputVolumeSync.h"

#include <cmath>

namespace OutputVolumeSync
{
std::optional<double> sliderTarget (double sliderValue, float systemVolume) noexcept
{
    const auto volume = static_cast<double> (systemVolume);

    if (std::abs (volume - sliderValue) > SLIDER_TOLERANCE)
        return volume;

    return std::nullopt;
}
} // namespace OutputVolumeSync
