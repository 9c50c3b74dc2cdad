/*
 * The timer drains the FFT ring into the analyser, picks the next interval and advances the phase;
 * paint turns the analyser's band levels into colours for a grid of cached tile shapes. The shapes
 * are rebuilt only when the frame bounds or the scale change, and a frame then addresses them by
 * index alone. The order in which paint adds them and the index it computes later must therefore
 * agree.
 */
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
    // While paused nothing is drained, and the phase and the interval stay as they are.
    if (isPaused())
        return;

    if (fftBuffer != nullptr)
        analyser.drain (*fftBuffer);

    const auto interval = analyser.chooseIntervalMs();

    // The timer is restarted only on a change; the field is set with it because
    // getTimerIntervalMs() reports it.
    if (interval != timerIntervalMs)
    {
        timerIntervalMs = interval;
        startTimer (interval);
    }

    // Read from the clock instead of counted per tick, so the drift keeps its speed when the
    // interval changes.
    phase = clock.phaseNow();
    repaint();
}

void NoiseGrainBackgroundLabs::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    BackgroundPaint::fillBounds (canvas, B::BASE);

    // Swings between 0.04 and 0.20; the second glow takes 0.6 of it and so pulses in step.
    const auto a1 = 0.12f + 0.08f * std::sin (0.5f * t);
    BackgroundPaint::fillGlow (canvas, w, h,
                               { (0.5f + 0.35f * std::sin (0.25f * t)) * fw, (0.5f + 0.3f * std::cos (0.2f * t)) * fh },
                               0.4f * fw, B::RADIAL_LARGE, a1);
    BackgroundPaint::fillGlow (
        canvas, w, h, { (0.7f + 0.2f * std::cos (0.18f * t)) * fw, (0.3f + 0.25f * std::sin (0.22f * t)) * fh },
        0.28f * fw, B::RADIAL_MEDIUM_2, 0.6f * a1);

    const int columns = BackgroundGeometry::grainColumns (w);
    const int bands = BackgroundGeometry::grainBands (columns);
    // Must come before the getBandLevel() calls below, which index the same number of bands.
    analyser.updateBands (bands);

    const auto centreLine = fh * 0.5f;
    const int rows = BackgroundGeometry::grainRows (h);
    const std::array<juce::Colour, 4> cycle { B::OVERLAY_GRAD_1, B::WAVY_SET_2, B::RADIAL_UPPER_1, B::DODGE_PRIMARY };
    const auto magenta = TemplateConstantsV2::CorePalette::PURPLE_MAGENTA;
    const auto blue = TemplateConstantsV2::CorePalette::LEFT_CHANNEL;
    const juce::PathStrokeType outlineStroke (1.0f);
    // Row 0 sits directly above the centre line and higher rows go upwards.
    const auto upperTile = [centreLine] (int column, int i)
    {
        return juce::Rectangle<float> (COLUMN_PITCH * static_cast<float> (column),
                                       centreLine - TILE_PITCH * (static_cast<float> (i) + 1.0f), TILE_WIDTH,
                                       TILE_HEIGHT);
    };
    // Rows go downwards from the centre line and columns count from the right, so the lower half
    // runs the other way: with 10 columns, column 3 lies at x = 96 above and at x = 224 below.
    const auto lowerTile = [centreLine, columns] (int column, int i)
    {
        return juce::Rectangle<float> (COLUMN_PITCH * static_cast<float> (columns - column),
                                       centreLine + TILE_PITCH * static_cast<float> (i), TILE_WIDTH, TILE_HEIGHT);
    };

    // The tiles stay put for a size: their spans are made once, and a frame only blends colours
    // along them. Tiles never touch, so an outline drawn tile by tile gives the pixels of the
    // column's outlines stroked together.
    if (canvas.isVisible() && ! tileShapes.isFor (canvas.getFrameBounds(), canvas.getScale(), 0))
    {
        tileShapes.reset (canvas.getFrameBounds(), canvas.getScale(), 0);

        for (int column = 0; column <= columns; ++column)
        {
            for (int i = 0; i <= rows; ++i)
            {
                // Each pair adds four shapes, rows within columns, and the drawing loop relies on
                // this order. With rows = 9, tile 3 of column 2 owns shapes 4 * (2 * 10 + 3) = 92
                // to 95.
                for (const auto& tile : { upperTile (column, i), lowerTile (column, i) })
                {
                    juce::Path fill, outline;
                    fill.addRoundedRectangle (tile, 2.0f);
                    outline.addRoundedRectangle (tile, 3.0f);
                    tileShapes.addPath (fill);
                    tileShapes.addStroke (outline, outlineStroke);
                }
            }
        }
    }

    for (int column = 0; column <= columns; ++column)
    {
        // Columns past the last band repeat it, which keeps the index within the bands.
        const int band = juce::jmin (column, bands - 1);
        const auto level = analyser.getBandLevel (band);
        // Rounds down over rows + 1 tiles: with rows = 9, a level of 0.5 lights tiles 0 to 4, and
        // a level below 0.1 lights none.
        const int lit = static_cast<int> (level * static_cast<float> (rows + 1));
        const auto colour = cycle[static_cast<size_t> (band % 4)];
        const auto tipColour = colour.interpolatedWith (B::DODGE_PRIMARY, 0.75f);
        const auto rootColour = colour.interpolatedWith (B::WAVY_SET_2, 0.25f);
        // The unlit tiles of a column share colour and alpha.
        const auto outlineColour =
            withAlphaFraction (colour, 0.15f + 0.1f * unitSin (0.15f * static_cast<float> (column) + t / 2.0f));

        for (int i = 0; i <= rows; ++i)
        {
            // Shapes of this tile pair: upper fill, upper outline, lower fill, lower outline.
            const int first = 4 * (column * (rows + 1) + i);

            if (i >= lit)
            {
                canvas.fillShape (tileShapes, first + 1, outlineColour);
                canvas.fillShape (tileShapes, first + 3, outlineColour);
                continue;
            }

            // Rises from the centre line to the tip without reaching 1: with 8 lit tiles it goes
            // from 0.33 to 0.94. The square root lets the low tiles brighten quickly.
            const auto s = std::sqrt (static_cast<float> (i + 1) / static_cast<float> (lit + 1));

            for (const int fill : { first, first + 2 })
            {
                canvas.fillShape (
                    tileShapes, fill,
                    withAlphaFraction (rootColour.interpolatedWith (tipColour, s), 0.03f * (0.5f + 0.6f * s * level)));

                // Leaves the accents off the innermost tiles of tall stacks: with 30 lit tiles the
                // first has s = 0.18 and gets the base fill alone.
                if (s > 0.2f)
                {
                    canvas.fillShape (tileShapes, fill, withAlphaFraction (magenta, 0.25f * s * accentIntensity));
                    canvas.fillShape (tileShapes, fill, withAlphaFraction (blue, 0.15f * s * accentIntensity));
                }
            }
        }
    }

    BackgroundPaint::fillLinear (canvas, B::RADIAL_MEDIUM_1.withAlpha (static_cast<juce::uint8> (0x0f)), { 0.0f, fh },
                                 B::RADIAL_ROAM.withAlpha (static_cast<juce::uint8> (0x08)), { fw, 0.0f });
    BackgroundPaint::fillDarkOverlay (canvas);
}
