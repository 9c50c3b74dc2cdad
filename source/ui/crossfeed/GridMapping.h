#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** The frequency grid's mappings, as pure functions of the plot rectangle and the axis state: the
    component and the curves drawn over it share them, so grid and curves always line up. */
namespace GridMapping
{
/** Smallest value span the wheel zoom reaches, in dB. */
constexpr float MIN_ZOOM_SPAN_DB = 4.0f;
/** Largest value span the wheel zoom reaches, in dB. */
constexpr float MAX_ZOOM_SPAN_DB = 200.0f;
/** Most horizontal lines or value labels drawn, however wide the range. */
constexpr int MAX_VALUE_LINES = 1000;

/** A shown value range with its grid step. */
struct ValueRange
{
    float minimum = -2.0f;
    float maximum = 10.0f;
    float step = 2.0f;
};

/** A monotone cubic through (0, 0), (a, b) and (1, 1), with the harmonic mean of the two segment slopes at
    the knot; t unchanged when a is not inside (0, 1). */
double smoothLogWarp (double t, double a, double b) noexcept;

/** The x pixel of hz on a log axis from max(xMin, 20) to xMax, bent so that 1 kHz lies at
    0.35 - 0.34 warpAmount of the width (clamped to 5..95 %). Non-positive or non-finite frequencies and
    empty plots give the left edge. */
float frequencyToX (float hz, juce::Rectangle<float> plot, float xMin, float xMax, float warpAmount) noexcept;

/** The y pixel of value v on a linear axis from yMin (plot bottom) to yMax (plot top). */
float valueToY (float v, juce::Rectangle<float> plot, float yMin, float yMax) noexcept;

/** The step of the value grid lines for a span in dB: a base step, raised along 0.5, 1, 2, 5, 10, 20 until
    no more than max(floor(plotHeight / 16), 2) lines fit, else 50. */
float chooseDbGridStep (float span, bool fine, float plotHeight) noexcept;

/** The range a requested (minimum, maximum) becomes: nothing when either is not finite; a non-increasing
    pair becomes (minimum, minimum + 1); with a dB unit the step is chosen and, unless fine, both ends snap
    outwards to multiples of it. currentStep is kept for other units. */
std::optional<ValueRange> snapRange (float minimum, float maximum, bool fine, float plotHeight, bool decibelUnit,
                                     float currentStep) noexcept;

/** The plot inside the margins; a 400 x 200 component with margins 50, 24, 20, 30 gives (50, 24, 330, 146). */
juce::Rectangle<float> plotBounds (float width, float height, float axisWidth, float topMargin, float rightMargin,
                                   float bottomMargin) noexcept;

/** The range a drag of deltaPixels (down positive) makes of the range at the drag's start; nothing when the
    result is not finite or the plot or span is empty. */
std::optional<ValueRange> panRange (float startMin, float startMax, float deltaPixels, float plotHeight) noexcept;

/** The range one wheel event of deltaY makes: span x exp(-0.1 deltaY) around the centre, kept within
    4..200 dB; nothing when the result is not finite. */
std::optional<ValueRange> zoomRange (float yMin, float yMax, float deltaY, float plotHeight) noexcept;

/** How many values yMin + k step (k from 0) lie at or below yMax, counted without accumulating a float and
    limited to MAX_VALUE_LINES; 0 for a step that is not positive and finite. */
int valueLineCount (float yMin, float yMax, float step) noexcept;

/** The text of a frequency label: 0, 50, 500, 1k, 2.5k. */
juce::String frequencyLabel (float hz);

/** The text of a value label: the integer part with the unit when step >= 1, else one decimal. */
juce::String valueLabel (float v, float step, const juce::String& unit);
} // namespace GridMapping
