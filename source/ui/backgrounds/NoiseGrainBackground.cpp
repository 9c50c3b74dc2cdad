/*
 * Paints drifting glows, then two cached noise images cross-faded, then a faint falling band, and
 * darkens the result. Each noise image carries the number of the frame it was rendered for, and
 * paint renders it again only when that number differs from the one the phase asks for. The costly
 * step therefore runs on a frame change or after a resize, while glows and band are worked out
 * afresh from the time in each paint.
 */
#include "ui/backgrounds/NoiseGrainBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundPaint.h"
#include "ui/backgrounds/GrainNoise.h"

#include <array>
#include <cmath>

namespace
{
struct Glow
{
    // Centre and sway are fractions of the width in x and of the height in y, the radius of the
    // width alone. The first glow, 0.30 with a sway of 0.20, swings between 0.10 and 0.50 of the
    // width.
    float cx, cy, sx, sy, offset, speed, radiusFraction;
    const juce::Colour* colour;
    float alpha;
};

namespace A = TemplateConstantsV2::Atmospheric;

// clang-format off
const std::array<Glow, 5> GLOWS { {
    { 0.30f, 0.30f, 0.20f, 0.15f, 0.0f, 0.15f, 0.40f, &A::RADIAL_LARGE,    0.15f },
    { 0.70f, 0.50f, 0.15f, 0.20f, 1.0f, 0.12f, 0.35f, &A::RADIAL_MEDIUM_2, 0.12f },
    { 0.50f, 0.70f, 0.18f, 0.12f, 2.0f, 0.18f, 0.30f, &A::RADIAL_SMALL,    0.10f },
    { 0.20f, 0.60f, 0.12f, 0.18f, 0.5f, 0.14f, 0.25f, &A::DODGE_PRIMARY,   0.08f },
    { 0.80f, 0.20f, 0.10f, 0.15f, 1.5f, 0.16f, 0.28f, &A::WAVY_SET_2,      0.10f },
} };
// clang-format on

constexpr float BAND_SPEED = 100.0f;
constexpr float BAND_HEIGHT = 20.0f;
} // namespace

NoiseGrainBackground::NoiseGrainBackground (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

void NoiseGrainBackground::resized()
{
    // The frame numbers must be reset together with the images: paint compares only the numbers
    // and would otherwise take a released image for a current one.
    grainImageA = {};
    grainImageB = {};
    grainFrameA = -1;
    grainFrameB = -1;
    repaint();
}

void NoiseGrainBackground::renderNoiseToImage (juce::Image& image, int width, int height, juce::uint32 seed) const
{
    const GrainNoise::Palette palette { A::OVERLAY_GRAD_1, A::DODGE_PRIMARY, A::WAVY_SET_2, A::RADIAL_UPPER_1,
                                        TemplateConstantsV2::Text::PRIMARY };
    GrainNoise::render (image, width, height, seed, palette, randomState);
    ++renders;
}

void NoiseGrainBackground::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitSin;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    BackgroundPaint::fillBounds (canvas, A::BASE);
    auto& g = canvas.graphics();

    for (size_t i = 0; i < GLOWS.size(); ++i)
    {
        const auto& glow = GLOWS[i];
        const auto angle = glow.offset + glow.speed * t;
        // The cosine runs at 0.8 of the sine's rate, so the path is no plain ellipse and closes
        // only after the angle has advanced by 10 pi.
        const juce::Point<float> centre ((glow.cx + glow.sx * std::sin (angle)) * fw,
                                         (glow.cy + glow.sy * std::cos (0.8f * angle)) * fh);
        const auto alpha = glow.alpha * (0.7f + 0.6f * unitSin (0.5f * static_cast<float> (i) + 0.3f * t));
        BackgroundPaint::fillGlow (canvas, w, h, centre, glow.radiusFraction * fw, *glow.colour, alpha);
    }

    if (w > 0 && h > 0)
    {
        const auto position = GrainNoise::framePosition (phase);
        const auto mix = GrainNoise::crossFadeMix (position.fraction);

        // Going from frame 7 to 8, A is rendered with the seed B had for frame 8, so the fade
        // carries on from the picture it ended with, and B moves on to frame 9.
        if (grainFrameA != position.frame)
        {
            renderNoiseToImage (grainImageA, w, h, GrainNoise::seedForFrame (position.frame));
            grainFrameA = position.frame;
        }

        if (grainFrameB != position.frame + 1)
        {
            renderNoiseToImage (grainImageB, w, h, GrainNoise::seedForFrame (position.frame + 1));
            grainFrameB = position.frame + 1;
        }

        if (mix < 1.0f)
            canvas.drawImage (grainImageA, 1.0f - mix);

        if (mix > 0.0f)
            canvas.drawImage (grainImageB, mix);

        // The cycle is 20 pixels longer than the height, so the band enters from above the top and
        // leaves fully at the bottom. At height 400 and t = 1 its top is at 100 - 20 = 80.
        const auto bandTop = std::fmod (t * BAND_SPEED, fh + BAND_HEIGHT) - BAND_HEIGHT;
        const auto band = A::OVERLAY_GRAD_1;
        g.setGradientFill (juce::ColourGradient (band.withAlpha (static_cast<juce::uint8> (0)), 0.0f, bandTop,
                                                 band.withAlpha (static_cast<juce::uint8> (8)), 0.0f,
                                                 bandTop + BAND_HEIGHT / 2.0f, false));
        g.fillRect (0.0f, static_cast<float> (static_cast<int> (bandTop)), fw, BAND_HEIGHT);
    }

    BackgroundPaint::fillDarkOverlay (canvas);
}
