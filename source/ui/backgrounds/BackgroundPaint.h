#pragma once

#include "ui/raster/BackgroundCanvas.h"
#include "ui/backgrounds/BackgroundPixels.h"

#include <juce_graphics/juce_graphics.h>

/** Drawing conventions shared by the procedural backgrounds. */
namespace BackgroundPaint
{
/** π as the styles' formulas take it, in single precision. */
constexpr float PI = 3.1415927f;

/** The animation angle t = 2π·phase. */
inline float timeOf (float phase) noexcept
{
    return 2.0f * PI * phase;
}

/** 0.5 + 0.5·sin (x). */
inline float unitSin (float x) noexcept
{
    return 0.5f + 0.5f * std::sin (x);
}

/** 0.5 + 0.5·cos (x). */
inline float unitCos (float x) noexcept
{
    return 0.5f + 0.5f * std::cos (x);
}

/** A glow: a radial gradient from the colour at the alpha at the centre to transparent at the
    radius. Beyond its radius a glow is transparent, so only its square (within the bounds) is
    filled; the pixels are those of a fill over the whole bounds. */
void fillGlow (BackgroundCanvas& canvas, int width, int height, juce::Point<float> centre, float radius,
               juce::Colour colour, float alpha);

/** Fills the bounds with one colour. */
void fillBounds (BackgroundCanvas& canvas, juce::Colour colour);

/** Fills the bounds with a linear gradient between two points. */
void fillLinear (BackgroundCanvas& canvas, juce::Colour c1, juce::Point<float> p1, juce::Colour c2,
                 juce::Point<float> p2);

/** Shapes through the canvas, made as juce::Graphics makes them. */
void fillEllipse (BackgroundCanvas& canvas, juce::Rectangle<float> area, juce::Colour colour);
void drawEllipse (BackgroundCanvas& canvas, juce::Rectangle<float> area, float lineThickness, juce::Colour colour);
void drawLine (BackgroundCanvas& canvas, juce::Line<float> line, float lineThickness, juce::Colour colour);

/** The last layer of every procedural frame: the fixed dark veil. */
void fillDarkOverlay (BackgroundCanvas& canvas);
} // namespace BackgroundPaint
