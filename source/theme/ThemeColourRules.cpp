/*
 * Computes colour decisions from their inputs alone: the light background test, brightness and
 * contrast measures, text colours by fill, the sunlight backing and the light scheme's tones. Two
 * measures exist side by side: relativeLuminance feeds contrastRatio, while perceivedBrightness
 * feeds wantsLightText, on which both text choices rest. LightModeTones converts the seeds to HSB
 * once at construction, and its const methods build opaque colours from those stored values.
 */
#include "theme/ThemeColourRules.h"

#include "theme/TemplateConstantsV2Default.h"

#include <algorithm>
#include <cmath>

namespace Theme::Detail
{
namespace
{
constexpr int LIGHT_BACKGROUND_MIN_CHANNEL = 128;
constexpr float CONTRAST_THRESHOLD = 0.55f;
constexpr juce::uint32 DARK_TEXT_ARGB = 0xff111827u;
constexpr juce::uint32 SLATE_ARGB = 0xff4b5563u;

// Backing: how far a pastel value of ±1 moves saturation and brightness.
constexpr float BACKING_SATURATION_SHARE = 0.35f;
constexpr float BACKING_WASH_SHARE = 0.65f;
constexpr float BACKING_BRIGHTNESS_SHARE = 0.18f;

// Light scheme.
constexpr float ACCENT_MIN_SATURATION = 0.08f;
constexpr float ACCENT_SATURATION_SCALE = 0.94f;
constexpr float ACCENT_SATURATION_LOW = 0.46f;
constexpr float ACCENT_SATURATION_HIGH = 0.92f;
constexpr float BACKGROUND_TONE_SATURATION_SCALE = 0.08f;
constexpr float BACKGROUND_TONE_SATURATION_MAX = 0.22f;
constexpr float TINT_TONE_SATURATION_SCALE = 0.18f;
constexpr float TINT_TONE_SATURATION_MAX = 0.2f;
constexpr float CONTROL_GREY_SATURATION_MAX = 0.18f;
constexpr float CONTROL_GREY_MIN_BRIGHTNESS = 0.18f;
constexpr float ROW_SATURATION_SCALE = 0.18f;
constexpr float ATMOSPHERE_K_LOW = 0.38f;
constexpr float ATMOSPHERE_K_HIGH = 0.86f;

constexpr juce::uint8 OPAQUE = 255;

// WCAG 2: the sRGB transfer curve and the weights of the three channels in the luminance.
constexpr float SRGB_LINEAR_LIMIT = 0.04045f;
constexpr float SRGB_LINEAR_SLOPE = 12.92f;
constexpr float SRGB_CURVE_OFFSET = 0.055f;
constexpr float SRGB_CURVE_SCALE = 1.055f;
constexpr float SRGB_CURVE_EXPONENT = 2.4f;
constexpr float LUMINANCE_RED = 0.2126f;
constexpr float LUMINANCE_GREEN = 0.7152f;
constexpr float LUMINANCE_BLUE = 0.0722f;
constexpr float CONTRAST_FLARE = 0.05f;

// Undoes the sRGB encoding of one channel. Channel 10 scales to about 0.039 and takes the straight
// segment, giving about 0.003; channel 11 scales to about 0.043 and takes the power curve.
float linearChannel (juce::uint8 channel) noexcept
{
    const auto c = (float) channel / 255.0f;
    return c <= SRGB_LINEAR_LIMIT ? c / SRGB_LINEAR_SLOPE
                                  : std::pow ((c + SRGB_CURVE_OFFSET) / SRGB_CURVE_SCALE, SRGB_CURVE_EXPONENT);
}

float clamp01 (float x) noexcept
{
    return juce::jlimit (0.0f, 1.0f, x);
}
} // namespace

bool isLightBackground (juce::Colour backgroundBase) noexcept
{
    // The largest channel decides, not the perceived brightness: pure blue counts as light here,
    // although perceivedBrightness gives it only about 0.26.
    const auto highest = std::max ({ backgroundBase.getRed(), backgroundBase.getGreen(), backgroundBase.getBlue() });
    return highest >= LIGHT_BACKGROUND_MIN_CHANNEL;
}

float perceivedBrightness (juce::Colour fill) noexcept
{
    const auto r = (float) fill.getRed() / 255.0f;
    const auto g = (float) fill.getGreen() / 255.0f;
    const auto b = (float) fill.getBlue() / 255.0f;
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

float relativeLuminance (juce::Colour colour) noexcept
{
    return LUMINANCE_RED * linearChannel (colour.getRed()) + LUMINANCE_GREEN * linearChannel (colour.getGreen())
           + LUMINANCE_BLUE * linearChannel (colour.getBlue());
}

float contrastRatio (juce::Colour a, juce::Colour b) noexcept
{
    const auto la = relativeLuminance (a), lb = relativeLuminance (b);
    // Sorting by luminance makes the argument order irrelevant, and the flare term keeps the
    // divisor above zero for black.
    return (std::max (la, lb) + CONTRAST_FLARE) / (std::min (la, lb) + CONTRAST_FLARE);
}

bool wantsLightText (juce::Colour fill) noexcept
{
    // The three weights add up to 1, so a grey's brightness is its channel / 255: grey 140 gives
    // about 0.549 and wants light text, grey 141 about 0.553 and wants dark.
    return perceivedBrightness (fill) < CONTRAST_THRESHOLD;
}

juce::Colour contrastTextColour (juce::Colour fill) noexcept
{
    return wantsLightText (fill) ? juce::Colour { 0xffffffffu } : juce::Colour { DARK_TEXT_ARGB };
}

juce::Colour dialogContrastTextColour (juce::Colour fill) noexcept
{
    return wantsLightText (fill) ? TemplateConstantsV2Default::Text::PRIMARY
                                 : TemplateConstantsV2Default::CorePalette::NEAR_BLACK;
}

juce::Colour backingColour (juce::Colour base, float pastel, int alpha) noexcept
{
    const auto v = juce::jlimit (-1.0f, 1.0f, pastel);
    float h = 0.0f, s = 0.0f, b = 0.0f;
    base.getHSB (h, s, b);

    float newSaturation = 0.0f, newBrightness = 0.0f;

    if (v < 0.0f)
    {
        // Here v is negative. With s and b both 0.5 and v = -1, saturation rises to 0.5 + 0.5 *
        // 0.35 = 0.675 and brightness falls to 0.5 * 0.82 = 0.41.
        newSaturation = s + (1.0f - s) * BACKING_SATURATION_SHARE * (-v);
        newBrightness = b * (1.0f + BACKING_BRIGHTNESS_SHARE * v);
    }
    else
    {
        // With s and b both 0.5 and v = 1, saturation falls to 0.5 * 0.35 = 0.175 and brightness
        // rises to 0.5 + 0.5 * 0.18 = 0.59. A value of 0 also lands here and changes neither.
        newSaturation = s * (1.0f - BACKING_WASH_SHARE * v);
        newBrightness = b + (1.0f - b) * BACKING_BRIGHTNESS_SHARE * v;
    }

    return juce::Colour (h, clamp01 (newSaturation), clamp01 (newBrightness),
                         (juce::uint8) juce::jlimit (0, 255, alpha));
}

LightModeTones::LightModeTones (const ThemeSeeds& seeds)
{
    float unusedBrightness = 0.0f;
    seeds.backgroundBase.getHSB (bgH, bgS, bgB);
    // The tint's own brightness is dropped because tintTone takes its brightness from the
    // background.
    seeds.panelTint.getHSB (tintH, tintS, unusedBrightness);
}

juce::Colour LightModeTones::accent (juce::Colour seed, float k) const noexcept
{
    float h = 0.0f, s = 0.0f, b = 0.0f;
    seed.getHSB (h, s, b);

    // Without this exit the clamp below would lift a grey seed to a saturation of at least 0.46
    // and turn it into a strong colour of an arbitrary hue.
    if (b <= 0.0f || s < ACCENT_MIN_SATURATION)
        return juce::Colour { SLATE_ARGB };

    // A seed saturation of 0.3 scales to 0.282 and is raised to 0.46; a full 1.0 scales to 0.94
    // and is cut to 0.92.
    const auto saturation = juce::jlimit (ACCENT_SATURATION_LOW, ACCENT_SATURATION_HIGH, ACCENT_SATURATION_SCALE * s);
    return juce::Colour (h, saturation, k, OPAQUE);
}

juce::Colour LightModeTones::backgroundTone (float d) const noexcept
{
    const auto saturation = juce::jlimit (0.0f, BACKGROUND_TONE_SATURATION_MAX, BACKGROUND_TONE_SATURATION_SCALE * bgS);
    return juce::Colour (bgH, saturation, clamp01 (bgB + d), OPAQUE);
}

juce::Colour LightModeTones::tintTone (float d) const noexcept
{
    const auto saturation = juce::jlimit (0.0f, TINT_TONE_SATURATION_MAX, TINT_TONE_SATURATION_SCALE * tintS);
    return juce::Colour (tintH, saturation, clamp01 (bgB + d), OPAQUE);
}

juce::Colour LightModeTones::surfaceMix (float d1, float d2, float t) const noexcept
{
    return backgroundTone (d1).interpolatedWith (tintTone (d2), t).withAlpha (OPAQUE);
}

juce::Colour LightModeTones::controlGrey (float k, float d) const noexcept
{
    // Here k scales the saturation, whereas in accent it is the brightness.
    const auto saturation = juce::jlimit (0.0f, CONTROL_GREY_SATURATION_MAX, k * bgS);
    return juce::Colour (bgH, saturation, juce::jlimit (CONTROL_GREY_MIN_BRIGHTNESS, 1.0f, bgB + d), OPAQUE);
}

juce::Colour LightModeTones::row (float d) const noexcept
{
    return juce::Colour (bgH, clamp01 (ROW_SATURATION_SCALE * bgS), clamp01 (bgB + d), OPAQUE);
}

juce::Colour LightModeTones::atmosphere (juce::Colour seed, float k, float t) const noexcept
{
    // The base is 88 % background tone and 12 % tint tone, both slightly darker than the
    // background. Blending by t then runs from this base at 0 to the accent tone at 1.
    const auto base = surfaceMix (-0.035f, -0.025f, 0.12f);
    const auto tone = accent (seed, juce::jlimit (ATMOSPHERE_K_LOW, ATMOSPHERE_K_HIGH, k));
    return base.interpolatedWith (tone, t).withAlpha (OPAQUE);
}
} // namespace Theme::Detail
