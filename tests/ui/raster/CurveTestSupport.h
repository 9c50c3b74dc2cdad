#pragma once

#include "support/ImageDifference.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace SpectrumViewTest
{
/** A plot as the FFT view lays one out at its reference size (340 × 250), and its corner. */
inline const juce::Rectangle<float> CURVE_PLOT { 50.0f, 38.0f, 240.0f, 182.0f };
inline constexpr float CURVE_CORNER = 4.0f;

/** A backdrop for the FFT curves to blend over: an opaque dark ramp with a translucent band. */
inline juce::Image curveBackdrop (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff101820), 0, 0, juce::Colour (0xff302040), (float) w, (float) h, false));
    g.fillAll();
    g.setColour (juce::Colour (0x40ffffff));
    g.fillRect (0, h / 3, w, h / 6);
    return image;
}

/** One point per column of the plot, y from `shape` (0 top … 1 bottom, clamped into the plot). */
inline std::vector<juce::Point<float>> curveOf (const juce::Rectangle<float>& plot,
                                                const std::function<float (float)>& shape)
{
    std::vector<juce::Point<float>> points;
    const int columns = juce::roundToInt (plot.getWidth()) + 1;
    for (int i = 0; i < columns; ++i)
    {
        const float t = (float) i / (float) (columns - 1);
        const float y = plot.getY() + juce::jlimit (0.0f, 1.0f, shape (t)) * plot.getHeight();
        points.emplace_back (plot.getX() + plot.getWidth() * t, y);
    }
    return points;
}
/** The area's gradient as the FFT view draws it under a curve of `colour`. */
inline juce::ColourGradient curveGradient (juce::Colour colour, const juce::Rectangle<float>& plot)
{
    juce::ColourGradient gradient (colour.withAlpha ((juce::uint8) 87), plot.getCentreX(), plot.getY(),
                                   colour.withAlpha ((juce::uint8) 5), plot.getCentreX(), plot.getBottom(), false);
    gradient.addColour (0.38, colour.withAlpha ((juce::uint8) 51));
    gradient.addColour (0.78, colour.withAlpha ((juce::uint8) 18));
    return gradient;
}

/** The curve's area as the painter used to fill it with the renderer's paths: down to the plot's
    bottom, inside the plot's rounded outline (to which the context's clip is reduced). */
inline void pathFillUnder (juce::Graphics& g, const std::vector<juce::Point<float>>& curve,
                           const juce::Rectangle<float>& plot, const juce::ColourGradient& gradient)
{
    juce::Path clip;
    clip.addRoundedRectangle (plot, CURVE_CORNER);
    g.reduceClipRegion (clip);
    juce::Path fill;
    fill.startNewSubPath (curve.front().x, plot.getBottom());
    for (auto p : curve)
        fill.lineTo (p);
    fill.lineTo (plot.getRight(), plot.getBottom());
    fill.closeSubPath();
    g.setGradientFill (gradient);
    g.fillPath (fill);
}
/** Curves drawn two ways over the same backdrop: bounds the largest difference of a channel and
    the share of the pixels the first way drew that the second leaves more than 4 levels apart, and
    prints both under `tag` for the case `name`. */
inline void expectCurvesAlike (const juce::Image& expected, const juce::Image& actual, const juce::Image& backdrop,
                               const char* tag, const char* name, float scale, int largest, double share)
{
    const auto result = TessaryTest::compareImages (expected, actual, 4);
    const auto drawn = TessaryTest::compareImages (expected, backdrop).differing; // what the first way changed
    const auto off = drawn == 0 ? 0.0 : (double) result.differing / (double) drawn;
    std::printf ("[ %-8s ] %-26s scale %.0f: largest difference %3d, %5.2f %% of %6d drawn pixels off by more than 4\n",
                 tag, name, (double) scale, result.largest, 100.0 * off, drawn);
    EXPECT_LE (result.largest, largest) << name << " at scale " << scale;
    EXPECT_LE (off, share) << name << " at scale " << scale;
    EXPECT_GT (drawn, 0) << name;
}
} // namespace SpectrumViewTest
