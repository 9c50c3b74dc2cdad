/*
 * Maps frequencies and values to plot pixels and turns range requests, drags and wheel events into
 * value ranges with a fitting grid step. Nothing here keeps state: the caller passes in the plot
 * and axis state and stores whatever comes back. Pan and zoom both end in fineRange, which leaves
 * their bounds unsnapped, while snapRange can round outwards to grid lines. All three get a
 * decibel step from chooseDbGridStep, so line density follows the plot height. An empty optional
 * means the input gave no usable range.
 */
#include "ui/crossfeed/GridMapping.h"

#include <algorithm>
#include <cmath>

namespace GridMapping
{
namespace
{
constexpr float MIN_FREQUENCY_HZ = 20.0f;
constexpr float KNOT_FREQUENCY_HZ = 1000.0f;
// With warp 0 the knot sits at 35 % of the width, with 0.5 at 18 %; warp 1 would give 1 %, which
// KNOT_MIN raises to 5 %.
constexpr double KNOT_POSITION = 0.35;
constexpr double KNOT_WARP_SPAN = 0.34;
constexpr double KNOT_MIN = 0.05;
constexpr double KNOT_MAX = 0.95;
constexpr float PIXELS_PER_LINE = 16.0f;
constexpr double ZOOM_RATE = 0.1;
constexpr float STEP_LADDER[] = { 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f };
constexpr float LAST_STEP = 50.0f;

// Fine steps exist only up to a span of 20; a wider fine request falls through to the coarse
// table, so a fine span of 30 also gets 2.
float baseStep (float span, bool fine) noexcept
{
    if (fine && span <= 20.0f)
        return span <= 5.0f ? 0.5f : (span <= 10.0f ? 1.0f : 2.0f);

    return span <= 40.0f ? 2.0f : (span <= 80.0f ? 5.0f : 10.0f);
}

std::optional<ValueRange> fineRange (double minimum, double maximum, float plotHeight) noexcept
{
    auto lo = float (minimum);
    auto hi = float (maximum);

    // Tested after narrowing, so a double too large for a float is rejected too.
    if (! std::isfinite (lo) || ! std::isfinite (hi))
        return std::nullopt;

    // Ends that differ as doubles can round to the same float.
    if (hi <= lo)
        hi = lo + 1.0f;

    return ValueRange { lo, hi, chooseDbGridStep (hi - lo, true, plotHeight) };
}
} // namespace

// Two cubic Hermite pieces joined at the knot with the shared slope m. The harmonic mean stays
// below twice the smaller segment slope, which keeps the curve from turning back. For a 20 Hz to
// 20 kHz axis without warp, a = 0.566 and b = 0.35 give slopes 0.618 and 1.499, and m = 0.875.
double smoothLogWarp (double t, double a, double b) noexcept
{
    if (a <= 0.0 || a >= 1.0)
        return t;

    const double s0 = b / a;
    const double s1 = (1.0 - b) / (1.0 - a);
    const double m = s0 > 0.0 && s1 > 0.0 ? 2.0 * s0 * s1 / (s0 + s1) : 1.0;

    if (t <= a)
    {
        const double u = t / a;
        const double h10 = u * u * u - 2.0 * u * u + u;
        const double h01 = 3.0 * u * u - 2.0 * u * u * u;
        const double h11 = u * u * u - u * u;
        // The h00 term is absent because this piece starts at 0; at u = 1 only h01 * b is left, so
        // it meets the right piece at b.
        return h10 * a * s0 + h01 * b + h11 * a * m;
    }

    const double u = (t - a) / (1.0 - a);
    const double h00 = 2.0 * u * u * u - 3.0 * u * u + 1.0;
    const double h10 = u * u * u - 2.0 * u * u + u;
    const double h01 = 3.0 * u * u - 2.0 * u * u * u;
    const double h11 = u * u * u - u * u;
    return h00 * b + h10 * (1.0 - a) * m + h01 + h11 * (1.0 - a) * s1;
}

float frequencyToX (float hz, juce::Rectangle<float> plot, float xMin, float xMax, float warpAmount) noexcept
{
    const float x0 = plot.getX();
    const float w = plot.getWidth();

    if (hz <= 0.0f || ! std::isfinite (hz) || w <= 0.0f)
        return x0;

    // The floor of 20 Hz keeps log10 away from an xMin of 0, which is the component's default.
    const float lo = std::max (xMin, MIN_FREQUENCY_HZ);
    const float hi = std::max (xMax, lo + 0.1f);
    const float f = std::clamp (hz, lo, hi);
    const double L0 = std::log10 (double (lo));
    const double L1 = std::log10 (double (hi));
    const double Lf = std::log10 (double (f));
    const double Lp = std::log10 (double (std::clamp (KNOT_FREQUENCY_HZ, lo, hi)));

    double r = 0.0;
    // An axis that does not have 1 kHz strictly inside, such as 2 to 20 kHz, has no knot to bend
    // at and stays purely logarithmic.
    if (L0 < Lp && Lp < L1)
    {
        const double t = (Lf - L0) / (L1 - L0);
        const double knotX = (Lp - L0) / (L1 - L0);
        const double knotY = std::clamp (KNOT_POSITION - KNOT_WARP_SPAN * double (warpAmount), KNOT_MIN, KNOT_MAX);
        r = smoothLogWarp (t, knotX, knotY);
    }
    else if (L1 > L0)
    {
        r = (Lf - L0) / (L1 - L0);
    }

    // Must come before the clamp, which would pass a NaN through.
    if (! std::isfinite (r))
        r = 0.0;

    return x0 + float (std::clamp (r, 0.0, 1.0)) * w;
}

// yMax must differ from yMin. Values outside the range land outside the plot, so clipping is up to
// the caller. On a plot at y 24 with height 146 and range -2..10, the value 4 gives 97.
float valueToY (float v, juce::Rectangle<float> plot, float yMin, float yMax) noexcept
{
    return plot.getY() + plot.getHeight() - (v - yMin) / (yMax - yMin) * plot.getHeight();
}

float chooseDbGridStep (float span, bool fine, float plotHeight) noexcept
{
    const float base = baseStep (span, fine);

    if (span <= 0.0f || plotHeight <= 0.0f)
        return base;

    const float budget = std::max (std::floor (plotHeight / PIXELS_PER_LINE), 2.0f);

    // At height 146 the budget is 9: a coarse span of 60 starts at step 5, needs 12 intervals, and
    // so moves on to 10.
    for (const float step : STEP_LADDER)
        if (step >= base && span / step <= budget)
            return step;

    return LAST_STEP;
}

std::optional<ValueRange> snapRange (float minimum, float maximum, bool fine, float plotHeight, bool decibelUnit,
                                     float currentStep) noexcept
{
    if (! std::isfinite (minimum) || ! std::isfinite (maximum))
        return std::nullopt;

    if (maximum <= minimum)
        maximum = minimum + 1.0f;

    ValueRange r { minimum, maximum, currentStep };

    if (decibelUnit)
    {
        r.step = chooseDbGridStep (maximum - minimum, fine, plotHeight);
        if (! fine)
        {
            // A request of -3.2..7.1 with step 2 becomes -4..8.
            r.minimum = std::floor (minimum / r.step) * r.step;
            r.maximum = std::ceil (maximum / r.step) * r.step;
        }
    }

    return r;
}

// Left and top margins are served first and the others take only what remains, so a small
// component gives an empty plot, not a negative size: width 60 with margins 50 and 20 leaves 0.
juce::Rectangle<float> plotBounds (float width, float height, float axisWidth, float topMargin, float rightMargin,
                                   float bottomMargin) noexcept
{
    const float left = std::min (width, axisWidth);
    const float top = std::min (height, topMargin);
    const float w = (width - left) - std::min (width - left, rightMargin);
    const float h = (height - top) - std::min (height - top, bottomMargin);
    return { left, top, w, h };
}

std::optional<ValueRange> panRange (float startMin, float startMax, float deltaPixels, float plotHeight) noexcept
{
    const float span = startMax - startMin;

    if (plotHeight <= 0.0f || ! (span > 0.0f))
        return std::nullopt;

    // Dragging down raises both ends, so the value under the pointer follows it: 73 pixels on a
    // 146 pixel plot turn -2..10 into 4..16.
    const double delta = double (span) * double (deltaPixels) / double (plotHeight);
    auto r = fineRange (double (startMin) + delta, double (startMax) + delta, plotHeight);
    // Taken from the starting span, because rounding in the shifted ends could push the span
    // across a step threshold during the drag.
    if (r.has_value())
        r->step = chooseDbGridStep (span, true, plotHeight);
    return r;
}

std::optional<ValueRange> zoomRange (float yMin, float yMax, float deltaY, float plotHeight) noexcept
{
    // A deltaY of 1 scales the span by 0.905, so -2..10 becomes about -1.43..9.43 around the
    // unchanged centre 4.
    const double factor = std::exp (-ZOOM_RATE * double (deltaY));
    const double centre = (double (yMin) + double (yMax)) / 2.0;
    const double span =
        std::clamp ((double (yMax) - double (yMin)) * factor, double (MIN_ZOOM_SPAN_DB), double (MAX_ZOOM_SPAN_DB));

    if (! std::isfinite (span) || ! std::isfinite (centre))
        return std::nullopt;

    auto r = fineRange (centre - span / 2.0, centre + span / 2.0, plotHeight);
    if (r.has_value())
        r->step = chooseDbGridStep (float (span), true, plotHeight);
    return r;
}

int valueLineCount (float yMin, float yMax, float step) noexcept
{
    if (! (step > 0.0f) || ! std::isfinite (step) || ! std::isfinite (yMin) || ! std::isfinite (yMax) || yMax < yMin)
        return 0;

    int count = 0;
    // Both ends count: -2..10 with step 2 gives 7. The limit also ends the loop when the step is
    // too small to change yMin.
    while (count < MAX_VALUE_LINES && yMin + float (count) * step <= yMax)
        ++count;

    return count;
}

juce::String frequencyLabel (float hz)
{
    if (hz < 1000.0f)
        return juce::String (int (hz));

    const float k = hz / 1000.0f;
    // The tolerance lets 2000.5 Hz read as 2k instead of 2.0k.
    if (std::abs (k - std::round (k)) < 0.001f)
        return juce::String (int (std::round (k))) + "k";

    return juce::String (k, 1) + "k";
}

juce::String valueLabel (float v, float step, const juce::String& unit)
{
    // The cast drops the fraction towards zero, so -3.2 reads as -3.
    if (step >= 1.0f)
        return juce::String (int (v)) + " " + unit;

    return juce::String (v, 1) + " " + unit;
}
} // namespace GridMapping
