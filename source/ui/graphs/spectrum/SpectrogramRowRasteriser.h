#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/**
    Draws the spectrogram's rows, thin anti-aliased polylines under one linear colour gradient,
    straight into an ARGB image.

    A row line is narrower than a pixel: each pixel along a segment is covered by the line's width
    in proportion to how much of the pixel it crosses, box-filtered across the two pixels it
    straddles, and blended source-over. For lines this thin that is what a path stroke with mitred
    joints and flat ends draws, at a small part of the cost of building and filling a stroke
    outline per row.

    The image must be of the ARGB format; coordinates are in its pixels.
*/
class SpectrogramRowRasteriser
{
public:
    /** Number of steps of the gradient table. */
    static constexpr int GRADIENT_STEPS = 256;

    /** Starts drawing into `image`, inside `clip` (pixels), with colours taken along the gradient
        from `start` to `end` (pixels) through the given stops. */
    void begin (juce::Image::BitmapData& image, juce::Rectangle<int> clip, juce::Point<float> start,
                juce::Point<float> end, const juce::ColourGradient& stops);

    /** Draws a polyline of `count` points, `width` pixels wide, at opacity `alpha` (0 … 1).
        Pixels outside the clip are left alone. */
    void drawPolyline (const juce::Point<float>* points, int count, float width, float alpha) noexcept;

private:
    void drawSegment (juce::Point<float> a, juce::Point<float> b, float width) noexcept;
    void blend (int x, int y, float coverage) noexcept;

    juce::Image::BitmapData* bitmap = nullptr;
    juce::Rectangle<int> clipArea;
    juce::Point<float> gradientStart;
    juce::Point<float> gradientStep; // (end - start) / |end - start|², so that t = (p - start) · step
    std::array<juce::PixelARGB, GRADIENT_STEPS> gradient {};
    float alpha255 = 255.0f;
};
