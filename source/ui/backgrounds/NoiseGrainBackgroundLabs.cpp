#include "ui/backgrounds/NoiseGrainBackgroundLabs.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundClock.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <array>
#include <cmath>

namespace
{
namespace B = TemplateConstantsV2::AtmosphericB;

constexpr float COLUMN_PITCH = 32.0f;
constexpr float TILE_WIDTH = 28.0f;
constexpr float TILE_HEIGHT = 10.0f;
constexpr float TILE_PITCH = static_cast<float> (BackgroundGeometry::GRAIN_TILE_PITCH);
} // namespace

NoiseGrainBackgroundLabs::NoiseGrainBackgroundLabs (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

void NoiseGrainBackgroundLabs::timerCallback()
{
    if (isPaused())
        return;

    if (fftBuffer != nullptr)
        analyser.drain (*fftBuffer);

    const auto interval = analyser.chooseIntervalMs();

    if (interval != timerIntervalMs)
    {
        timerIntervalMs = interval;
        startTimer (interval);
    }

    phase = BackgroundClock::phaseSince (startMs);
    repaint();
}

void NoiseGrainBackgroundLabs::paint (juce::Graphics& g)
{
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    const int w = getWidth(), h = getHeight();
    const auto fw = static_cast<float> (w), fh = static_cast<float> (h);
    const auto t = BackgroundPaint::timeOf (phase);

    applyRoundedClipIfEnabled (g);
    BackgroundPaint::fillBounds (g, w, h, B::BASE);

    const auto a1 = 0.12f + 0.08f * std::sin (0.5f * t);
    BackgroundPaint::fillGlow (g, w, h,
                               { (0.5f + 0.35f * std::sin (0.25f * t)) * fw, (0.5f + 0.3f * std::cos (0.2f * t)) * fh },
                               0.4f * fw, B::RADIAL_LARGE, a1);
    BackgroundPaint::fillGlow (
        g, w, h, { (0.7f + 0.2f * std::cos (0.18f * t)) * fw, (0.3f + 0.25f * std::sin (0.22f * t)) * fh }, 0.28f * fw,
        B::RADIAL_MEDIUM_2, 0.6f * a1);

    const int columns = BackgroundGeometry::grainColumns (w);
    const int bands = BackgroundGeometry::grainBands (columns);
    analyser.updateBands (bands);

    const auto centreLine = fh * 0.5f;
    const int rows = BackgroundGeometry::grainRows (h);
    const std::array<juce::Colour, 4> cycle { B::OVERLAY_GRAD_1, B::WAVY_SET_2, B::RADIAL_UPPER_1, B::DODGE_PRIMARY };
    const auto magenta = TemplateConstantsV2::CorePalette::PURPLE_MAGENTA;
    const auto blue = TemplateConstantsV2::CorePalette::LEFT_CHANNEL;
    const juce::PathStrokeType outlineStroke (1.0f);

    for (int column = 0; column <= columns; ++column)
    {
        const int band = juce::jmin (column, bands - 1);
        const auto level = analyser.getBandLevel (band);
        const int lit = static_cast<int> (level * static_cast<float> (rows + 1));
        const auto colour = cycle[static_cast<size_t> (band % 4)];
        const auto tipColour = colour.interpolatedWith (B::DODGE_PRIMARY, 0.75f);
        const auto rootColour = colour.interpolatedWith (B::WAVY_SET_2, 0.25f);
        const auto upperX = COLUMN_PITCH * static_cast<float> (column);
        const auto lowerX = COLUMN_PITCH * static_cast<float> (columns - column);

        // The unlit tiles of a column share colour and alpha: outlined together.
        juce::Path outlines;

        for (int i = 0; i <= rows; ++i)
        {
            const auto fi = static_cast<float> (i);
            const juce::Rectangle<float> upper (upperX, centreLine - TILE_PITCH * (fi + 1.0f), TILE_WIDTH, TILE_HEIGHT);
            const juce::Rectangle<float> lower (lowerX, centreLine + TILE_PITCH * fi, TILE_WIDTH, TILE_HEIGHT);

            if (i >= lit)
            {
                outlines.addRoundedRectangle (upper, 3.0f);
                outlines.addRoundedRectangle (lower, 3.0f);
                continue;
            }

            const auto s = std::sqrt (static_cast<float> (i + 1) / static_cast<float> (lit + 1));

            for (const auto& tile : { upper, lower })
            {
                g.setColour (
                    withAlphaFraction (rootColour.interpolatedWith (tipColour, s), 0.03f * (0.5f + 0.6f * s * level)));
                g.fillRoundedRectangle (tile, 2.0f);

                if (s > 0.2f)
                {
                    g.setColour (withAlphaFraction (magenta, 0.25f * s * accentIntensity));
                    g.fillRoundedRectangle (tile, 2.0f);
                    g.setColour (withAlphaFraction (blue, 0.15f * s * accentIntensity));
                    g.fillRoundedRectangle (tile, 2.0f);
                }
            }
        }

        if (! outlines.isEmpty())
        {
            g.setColour (
                withAlphaFraction (colour, 0.15f + 0.1f * unitSin (0.15f * static_cast<float> (column) + t / 2.0f)));
            g.strokePath (outlines, outlineStroke);
        }
    }

    BackgroundPaint::fillLinear (g, w, h, B::RADIAL_MEDIUM_1.withAlpha (static_cast<juce::uint8> (0x0f)), { 0.0f, fh },
                                 B::RADIAL_ROAM.withAlpha (static_cast<juce::uint8> (0x08)), { fw, 0.0f });
    BackgroundPaint::fillDarkOverlay (g, w, h);
}
