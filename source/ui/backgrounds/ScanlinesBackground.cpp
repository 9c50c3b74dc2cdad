/*
 * Paints a sheen, a glow, the scrolling lines and a sweeping band from back to front, then darkens
 * the whole. Every position and alpha is derived from the frame time, and paint() stores nothing
 * of its own between frames. The palette is a reference to one of two static tables chosen by the
 * constructor, so the same paint code serves both looks.
 */
#include "ui/backgrounds/ScanlinesBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundGeometry.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
constexpr float SCANLINE_PITCH = 6.0f;
constexpr float LINE_HEIGHT = 2.0f;
constexpr float SWEEP_BAND_HEIGHT = 40.0f;
constexpr juce::uint8 SWEEP_BAND_ALPHA = 0x26;
} // namespace

const ScanlinesBackground::Colours& ScanlinesBackground::Colours::live()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    // The entries follow the field order of Colours. All have the same type, so a swapped pair
    // would compile and only show on screen. Pointers are stored so that each paint reads the
    // colours as they are then.
    static const Colours colours { &A::BASE,          &A::RADIAL_LARGE, &A::RADIAL_SMALL,   &A::OVERLAY_GRAD_1,
                                   &A::DODGE_PRIMARY, &A::WAVY_SET_2,   &A::DODGE_SECONDARY };
    return colours;
}

const ScanlinesBackground::Colours& ScanlinesBackground::Colours::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    static const Colours colours { &B::BASE,           &B::RADIAL_LARGE,    &B::RADIAL_UPPER_2,
                                   &B::RADIAL_UPPER_2, &B::DODGE_SECONDARY, &B::WAVY_SET_2,
                                   &B::RADIAL_SMALL };
    return colours;
}

ScanlinesBackground::ScanlinesBackground (bool startPaused)
    : ScanlinesBackground (startPaused, Colours::live())
{
}

// Only the reference is kept, so the table passed in must outlive the component; the static ones
// do.
ScanlinesBackground::ScanlinesBackground (bool startPaused, const Colours& c)
    : BackgroundStyleBase (startPaused)
    , colours (c)
{
}

void ScanlinesBackground::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitCos;
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    BackgroundPaint::fillBounds (canvas, *colours.base);
    auto& g = canvas.graphics();

    const auto sheen = *colours.sheen;
    const auto sheenTop = fh * (0.3f + 0.4f * unitSin (0.2f * t));
    // The alpha swings between 0.06 and 0.30, and the sheen fades out over 0.4 of the height.
    BackgroundPaint::fillLinear (canvas, withAlphaFraction (sheen, 0.18f + 0.12f * std::sin (0.5f * t)),
                                 { fw / 2.0f, sheenTop }, sheen.withAlpha (static_cast<juce::uint8> (0)),
                                 { fw / 2.0f, sheenTop + 0.4f * fh });

    BackgroundPaint::fillGlow (canvas, w, h, { fw * (0.2f + 0.6f * unitCos (0.15f * t)), fh / 2.0f }, 0.3f * fw,
                               *colours.glow, 0.12f + 0.1f * std::sin (0.4f * t));

    // Line positions are relative to the height: an empty component has none.
    if (w > 0 && h > 0)
    {
        // Stays below one pitch: at t = 1, 20 mod 6 moves the lines by 2. On the wrap each line
        // takes the place its lower neighbour had, so the scroll looks endless.
        const auto scroll = std::fmod (20.0f * t, SCANLINE_PITCH);
        const auto lines = BackgroundGeometry::scanLines (h);
        const auto highlighted = BackgroundGeometry::highlightedScanLine (t);

        for (int k = lines.first; k <= lines.last; ++k)
        {
            const auto y = SCANLINE_PITCH * static_cast<float> (k) + scroll;

            // Skips lines wholly above the top, given their height of 2, or below the bottom.
            if (y < -2.0f || y > fh)
                continue;

            const auto u = y / fh;
            // Depends on the position, not on the index k, so the shimmer does not jump when the
            // scroll wraps.
            auto alpha = 0.05f + 0.07f * unitSin (10.0f * u + 0.8f * t);

            if (BackgroundGeometry::isHighlightedScanLine (k, highlighted))
                alpha += 0.1f;

            const auto cycle = u + 0.3f * t;
            // The fraction picks one hue per third: u = 0.5 at t = 1 gives 0.8 and line3, at t = 2
            // it gives 0.1 and line1. As t grows, the hues move upwards against the scroll.
            const auto v = cycle - std::floor (cycle);
            const auto colour = v < 0.33f ? *colours.line1 : (v < 0.66f ? *colours.line2 : *colours.line3);
            g.setColour (withAlphaFraction (colour, alpha));
            g.fillRect (juce::Rectangle<float> (0.0f, y, fw, LINE_HEIGHT));
        }

        // The band fades in over its first 10 pixels, holds for 10, and the stop added last at 1
        // leaves its lower 20 pixels transparent.
        const auto band = *colours.band;
        // Runs from fully above the top to fully below the bottom: at height 300 the cycle is 340
        // pixels, and t = 2 puts the top at 100 - 40 = 60.
        const auto bandTop = std::fmod (50.0f * t, fh + SWEEP_BAND_HEIGHT) - SWEEP_BAND_HEIGHT;
        juce::ColourGradient gradient (band.withAlpha (static_cast<juce::uint8> (0)), 0.0f, bandTop,
                                       band.withAlpha (SWEEP_BAND_ALPHA), 0.0f, bandTop + SWEEP_BAND_HEIGHT / 2.0f,
                                       false);
        gradient.addColour (0.5, band.withAlpha (SWEEP_BAND_ALPHA));
        gradient.addColour (1.0, band.withAlpha (static_cast<juce::uint8> (0)));
        g.setGradientFill (gradient);
        g.fillRect (juce::Rectangle<float> (0.0f, bandTop, fw, SWEEP_BAND_HEIGHT));
    }

    BackgroundPaint::fillDarkOverlay (canvas);
}
