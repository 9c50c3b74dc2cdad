#include "ui/crossfeed/FilterGraphAxisFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float GROWTH_PAD_DB = 1.0f;
constexpr float FALL_PAD_DB = 2.0f;
constexpr float MAX_IMBALANCE_DB = 0.5f;

void widen (const std::vector<float>& values, float& lo, float& hi) noexcept
{
    for (const float v : values)
        if (std::isfinite (v))
        {
            lo = std::min (lo, v);
            hi = std::max (hi, v);
        }
}
} // namespace

std::optional<std::pair<float, float>> FilterGraphAxisFit::update (const std::vector<float>& left,
                                                                   const std::vector<float>& right, bool yAxisLocked,
                                                                   bool rangeTouched)
{
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    widen (left, lo, hi);
    if (! left.empty())
        widen (right, lo, hi);

    if (! std::isfinite (lo) || ! std::isfinite (hi))
        return std::nullopt;

    const bool grew = hi > lastDataMax;
    const float headTop = fittedMax - hi;
    const float headBottom = lo - fittedMin;
    const float imbalance = std::abs (headTop - headBottom);

    const bool needed =
        grew ? (hi + GROWTH_PAD_DB > fittedMax || fittedMin > lo - GROWTH_PAD_DB || imbalance > MAX_IMBALANCE_DB)
             : (std::max (headTop, headBottom) > FALL_PAD_DB || imbalance > MAX_IMBALANCE_DB);

    lastDataMax = hi;

    if (yAxisLocked || ! (needed || ! rangeTouched))
        return std::nullopt;

    const float pad = grew ? GROWTH_PAD_DB : FALL_PAD_DB;
    const float centre = (lo + hi) / 2.0f;
    const float half = (hi - lo) / 2.0f + pad;

    if (! std::isfinite (centre - half) || ! std::isfinite (centre + half))
        return std::nullopt;

    fittedMin = centre - half;
    fittedMax = centre + half;
    return std::make_pair (fittedMin, fittedMax);
}
