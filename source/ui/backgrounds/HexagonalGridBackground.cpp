/*
 * Paints an animated hexagon grid lit by slowly drifting hot spots. Each frame lays down the base
 * colour and one glow, then colours each hexagon by its distance from the spots and a travelling
 * wave, adds meter-driven glints where asked, and ends with a colour wash and a dark overlay. The
 * hexagon shapes are cached by canvas bounds and scale and addressed by a running index, so the
 * loop that fills the cache and the loop that draws must visit the cells in the same order.
 */
#include "ui/backgrounds/HexagonalGridBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundGeometry.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
constexpr float GLINT_RADIUS = 30.0f;
} // namespace

const HexagonalGridBackground::Colours& HexagonalGridBackground::Colours::live()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    // Holds the addresses of the colours, not copies, so each frame reads the values they have at
    // that moment.
    static const Colours colours { &A::BASE,
                                   &A::RADIAL_LARGE,
                                   { &A::OVERLAY_GRAD_1, &A::WAVY_SET_2, &A::RADIAL_UPPER_1, &A::DODGE_PRIMARY },
                                   &A::RADIAL_MEDIUM_1,
                                   &A::RADIAL_ROAM };
    return colours;
}

const HexagonalGridBackground::Colours& HexagonalGridBackground::Colours::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    static const Colours colours { &B::BASE,
                                   &B::RADIAL_LARGE,
                                   { &B::OVERLAY_GRAD_1, &B::WAVY_SET_2, &B::RADIAL_UPPER_1, &B::DODGE_PRIMARY },
                                   &B::RADIAL_MEDIUM_1,
                                   &B::RADIAL_ROAM };
    return colours;
}

HexagonalGridBackground::HexagonalGridBackground (bool startPaused)
    : HexagonalGridBackground (startPaused, Colours::live())
{
}

HexagonalGridBackground::HexagonalGridBackground (bool startPaused, const Colours& c)
    : BackgroundStyleBase (startPaused)
    , colours (c)
{
}

void HexagonalGridBackground::paint (juce::Graphics& g)
{
    // Null glints switch off the meter-driven part, and the third hot spot stays out of the heat.
    paintGrid (g, false, nullptr);
}

void HexagonalGridBackground::paintGrid (juce::Graphics& target, bool thirdHotSpot, const HexagonMeterGlow* glints)
{
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    BackgroundPaint::fillBounds (canvas, *colours.base);

    // Stays within 0.15 to 0.85 of the width and 0.2 to 0.8 of the height. The two rates differ,
    // so the path is not a plain ellipse.
    const juce::Point<float> spotB ((0.5f + 0.35f * std::sin (0.25f * t)) * fw,
                                    (0.5f + 0.3f * std::cos (0.2f * t)) * fh);
    // The strength swings between 0.06 and 0.30.
    BackgroundPaint::fillGlow (canvas, w, h, spotB, 0.4f * fw, *colours.glow, 0.18f + 0.12f * std::sin (0.5f * t));

    // Ranges from -0.1 to 0.7 of the width, so this spot drifts past the left edge at times.
    const juce::Point<float> spotA (fw * (0.3f + 0.4f * std::cos (0.18f * t)),
                                    fh * (0.6f + 0.25f * std::sin (0.22f * t)));
    const juce::Point<float> spotC (fw * (0.7f + 0.2f * std::sin (0.15f * t)),
                                    fh * (0.4f + 0.35f * std::cos (0.28f * t)));

    // Distances count in half-widths; a component of width 0 has no heat anywhere.
    const auto unit = fw / 2.0f;
    // Falls in a straight line from 1 at the spot to 0 half a width away: in an 800 wide component
    // a hexagon 100 away gets 1 - 100 / 400 = 0.75.
    const auto closeness = [unit] (juce::Point<float> p, juce::Point<float> spot)
    { return unit > 0.0f ? juce::jmax (0.0f, 1.0f - p.getDistanceFrom (spot) / unit) : 0.0f; };

    // inputGlow is 0 until a meter snapshot has been read and stays around 0.1 or higher
    // afterwards, so this mainly holds glints back until there are readings.
    const bool withGlints = glints != nullptr && glints->inputGlow > 0.05f;
    const auto rows = BackgroundGeometry::hexagonRows (h);
    const auto columns = BackgroundGeometry::hexagonColumns (w);
    const juce::PathStrokeType outline (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    // The grid's outlines depend on the size alone: their spans are made once per size, and a
    // frame only blends each hexagon's colours along them.
    if (canvas.isVisible() && ! hexagonShapes.isFor (canvas.getFrameBounds(), canvas.getScale(), 0))
    {
        hexagonShapes.reset (canvas.getFrameBounds(), canvas.getScale(), 0);

        for (int r = rows.first; r <= rows.last; ++r)
        {
            for (int c = columns.first; c <= columns.last; ++c)
            {
                const auto hexagon = BackgroundGeometry::hexagonOutline (BackgroundGeometry::hexagonCentre (c, r));
                // Each hexagon adds its fill and then its outline, so the nth one, counted from 0,
                // owns shapes 2n and 2n + 1. The drawing loop relies on this order.
                hexagonShapes.addPath (hexagon);
                hexagonShapes.addStroke (hexagon, outline);
            }
        }
    }

    int shape = 0;

    for (int r = rows.first; r <= rows.last; ++r)
    {
        for (int c = columns.first; c <= columns.last; ++c)
        {
            const auto centre = BackgroundGeometry::hexagonCentre (c, r);
            // The strongest spot wins instead of the sum, which keeps heat at 1 or below. The
            // weights 0.7 and 0.5 make the other two spots dimmer than spotB.
            auto heat = juce::jmax (0.7f * closeness (centre, spotA), closeness (centre, spotB));

            if (thirdHotSpot)
                heat = juce::jmax (0.5f * closeness (centre, spotC), heat);

            // The phase depends on x + y, so the bands lie diagonally across the grid.
            const auto wave = unitSin ((centre.x + centre.y) * 0.005f + 0.8f * t);
            // Away from the spots heat is 0 and the cell keeps a steady 0.08; the wave shows only
            // where there is heat.
            const auto alpha = 0.08f + 0.25f * heat * wave;
            const auto colour = *colours.cells[static_cast<size_t> (BackgroundGeometry::hexagonColourIndex (c, r))];
            const int fillShape = shape;
            // Advanced before the tests below, so a cell without an outline or glint does not
            // shift the indices of later cells.
            shape += 2;

            canvas.fillShape (hexagonShapes, fillShape, withAlphaFraction (colour, alpha));

            if (heat > 0.25f)
                canvas.fillShape (hexagonShapes, fillShape + 1, withAlphaFraction (colour, 0.7f * alpha));

            if (! withGlints)
                continue;

            // Only glints need the path itself, as their gradients are not drawn from the cached
            // shapes; it is therefore built only when they are on.
            const auto hexagon = BackgroundGeometry::hexagonOutline (centre);

            // Depends on column and row but not on time, so each hexagon keeps its own threshold
            // and the glints look scattered without flickering from frame to frame.
            const auto threshold = 0.35f + 0.25f * unitSin (static_cast<float> (127 * c + 311 * r));
            const auto v = wave * heat;

            if (v <= threshold)
                continue;

            // Rescales the part above the threshold: with a threshold of 0.4, v = 0.7 gives 0.3 /
            // 0.6 = 0.5.
            const auto q = juce::jmin (1.0f, (v - threshold) / (1.0f - threshold));
            const auto magenta = TemplateConstantsV2::CorePalette::PURPLE_MAGENTA;
            // Fades to the same magenta at zero alpha, so the hue holds out to the rim of the
            // glint.
            canvas.fillPath (hexagon, juce::ColourGradient (withAlphaFraction (magenta, 0.8f * q * glints->inputGlow),
                                                            centre, magenta.withAlpha (static_cast<juce::uint8> (0)),
                                                            { centre.x + GLINT_RADIUS, centre.y }, true));

            if (glints->reductionGlow > 0.02f)
            {
                const auto blue = TemplateConstantsV2::CorePalette::LEFT_CHANNEL;
                // Grows from 21 to 24 units as the reduction goes from 0 to 12 dB, staying inside
                // the 30 unit magenta glint.
                const auto radius = GLINT_RADIUS * (0.7f + 0.1f * glints->reductionAmount);
                canvas.fillPath (hexagon,
                                 juce::ColourGradient (withAlphaFraction (blue, 0.6f * q * glints->reductionGlow),
                                                       centre, blue.withAlpha (static_cast<juce::uint8> (0)),
                                                       { centre.x + radius, centre.y }, true));
            }
        }
    }

    // Laid over the finished cells from bottom left to top right, at about 8% and 4% opacity, so
    // it tints the grid without hiding it.
    BackgroundPaint::fillLinear (canvas, colours.wash1->withAlpha (static_cast<juce::uint8> (0x14)), { 0.0f, fh },
                                 colours.wash2->withAlpha (static_cast<juce::uint8> (0x0a)), { fw, 0.0f });
    BackgroundPaint::fillDarkOverlay (canvas);
}
