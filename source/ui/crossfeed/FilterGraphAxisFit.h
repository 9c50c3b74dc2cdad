#pragma once

#include <optional>
#include <utility>
#include <vector>

/** When and how a filter graph refits its value axis to new data: the first data fits freely; afterwards
    the axis stays put while the curve keeps at least 1 dB (after a rise) and at most 2 dB (after a fall)
    of room on both sides and stays centred within 0.5 dB. Values that are not finite are left out; data
    without a finite value counts as empty. */
class FilterGraphAxisFit
{
public:
    /** Checks new data (both channels count, also points that are not drawn). Returns the range to ask the
        grid for (unsnapped), or nothing when the axis stays. yAxisLocked forbids a refit; with rangeTouched
        false the axis refits whatever the margins. */
    std::optional<std::pair<float, float>> update (const std::vector<float>& left, const std::vector<float>& right,
                                                   bool yAxisLocked, bool rangeTouched);

    float getLastDataMax() const noexcept { return lastDataMax; }
    float getFittedMin() const noexcept { return fittedMin; }
    float getFittedMax() const noexcept { return fittedMax; }

private:
    float lastDataMax = 0.0f;
    float fittedMin = -2.0f;
    float fittedMax = 10.0f;
};
