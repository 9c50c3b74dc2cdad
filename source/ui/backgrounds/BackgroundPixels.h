#pragma once

#include "ui/raster/AlphaByte.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

/** Pixel reading and writing shared by the image backgrounds' passes, for the three formats a
    decoded picture can have. Colours are read unpremultiplied and written premultiplied. */
namespace BackgroundPixels
{
/** How the styles turn an alpha fraction into a channel value (juce::roundToInt would round halves
    to even, and the alpha tables of the styles are written for the usual rounding). */
constexpr auto ALPHA_ROUNDING = AlphaRounding::floorOfPlusHalf;

/** The colour with its alpha replaced by the fraction. */
inline juce::Colour withAlphaFraction (juce::Colour colour, float alpha) noexcept
{
    return colour.withAlpha (alphaByte (alpha, ALPHA_ROUNDING));
}

/** Hue, saturation and brightness by the HSB model, in single precision. */
struct Hsb
{
    float hue = 0.0f;
    float saturation = 0.0f;
    float brightness = 0.0f;
};

inline Hsb hsbOf (int r, int g, int b) noexcept
{
    const int hi = juce::jmax (r, g, b);
    const int lo = juce::jmin (r, g, b);

    Hsb result;
    result.brightness = static_cast<float> (hi) / 255.0f;

    if (hi == 0)
        return result;

    const auto range = static_cast<float> (hi - lo);
    result.saturation = range / static_cast<float> (hi);

    if (hi == lo)
        return result;

    float h;

    if (hi == r)
        h = static_cast<float> (g - b) / range;
    else if (hi == g)
        h = 2.0f + static_cast<float> (b - r) / range;
    else
        h = 4.0f + static_cast<float> (r - g) / range;

    h /= 6.0f;

    if (h < 0.0f)
        h += 1.0f;

    result.hue = h;
    return result;
}

inline Hsb hsbOf (juce::Colour colour) noexcept
{
    return hsbOf (colour.getRed(), colour.getGreen(), colour.getBlue());
}

/** Reads one pixel: RGB as opaque, ARGB unpremultiplied (integer division, at most 255; alpha 0
    reads as transparent black), a single channel as a grey of that value with it as alpha, and
    any other format as transparent black. */
inline juce::Colour read (juce::Image::PixelFormat format, const juce::uint8* pixel) noexcept
{
    switch (format)
    {
        case juce::Image::RGB:
        {
            const auto& p = *reinterpret_cast<const juce::PixelRGB*> (pixel);
            return juce::Colour (p.getRed(), p.getGreen(), p.getBlue(), static_cast<juce::uint8> (255));
        }
        case juce::Image::ARGB:
        {
            const auto& p = *reinterpret_cast<const juce::PixelARGB*> (pixel);
            const int a = p.getAlpha();

            if (a == 0)
                return juce::Colours::transparentBlack;

            const auto unpremultiply = [a] (int c) { return static_cast<juce::uint8> (juce::jmin (255, c * 255 / a)); };

            return juce::Colour (unpremultiply (p.getRed()), unpremultiply (p.getGreen()), unpremultiply (p.getBlue()),
                                 static_cast<juce::uint8> (a));
        }
        case juce::Image::SingleChannel:
        {
            const auto v = *pixel;
            return juce::Colour (v, v, v, v);
        }
        case juce::Image::UnknownFormat:
        default: return juce::Colours::transparentBlack;
    }
}

/** Writes one pixel: ARGB premultiplied ((c × alpha + 127) / 256 below full alpha), RGB as its
    three channels, a single channel as the colour's alpha. */
inline void write (juce::Image::PixelFormat format, juce::uint8* pixel, juce::Colour colour) noexcept
{
    switch (format)
    {
        case juce::Image::RGB:
            reinterpret_cast<juce::PixelRGB*> (pixel)->setARGB (255, colour.getRed(), colour.getGreen(),
                                                                colour.getBlue());
            break;
        case juce::Image::ARGB:
        {
            // As JUCE's own premultiply: an opaque pixel keeps its channels exactly.
            const int a = colour.getAlpha();
            const auto premultiply = [a] (int c)
            { return static_cast<juce::uint8> (a == 255 ? c : (c * a + 127) >> 8); };
            reinterpret_cast<juce::PixelARGB*> (pixel)->setARGB (
                static_cast<juce::uint8> (a), premultiply (colour.getRed()), premultiply (colour.getGreen()),
                premultiply (colour.getBlue()));
            break;
        }
        case juce::Image::SingleChannel: *pixel = colour.getAlpha(); break;
        case juce::Image::UnknownFormat:
        default: break;
    }
}
} // namespace BackgroundPixels
