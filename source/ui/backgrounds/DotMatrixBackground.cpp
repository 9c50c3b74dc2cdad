/*
 * Paints a grid of dots over two moving glows, computing the whole picture from the frame time.
 * The two glow centres are also the sources of the ripples: a dot's distances to them drive its
 * size, alpha and part of its colour. The palette is a set of pointers fixed at construction and
 * read during paint, so a derived class swaps colours without changing the motion.
 */
#include "ui/backgrounds/DotMatrixBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundGeometry.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
// dotGrid is passed just the component's size, so a new spacing here does not change the range of
// dots it returns. The half spacing must follow too, as it puts a dot in the middle of its cell.
constexpr float DOT_SPACING = 24.0f;
constexpr float HALF_DOT_SPACING = 12.0f;

/** The cheap octagonal estimate of the distance the ripples use. */
float octagonalDistance (juce::Point<float> a, juce::Point<float> b)
{
    // Offsets of 3 and 4 give 1.2 + 3.84 = 5.04 against a true distance of 5. The estimate stays
    // within about 4 percent and saves two square roots per dot.
    const auto dx = std::abs (a.x - b.x), dy = std::abs (a.y - b.y);
    return 0.4f * juce::jmin (dx, dy) + 0.96f * juce::jmax (dx, dy);
}
} // namespace

const DotMatrixBackground::Colours& DotMatrixBackground::Colours::live()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    static const Colours colours { &A::BASE,           &A::RADIAL_LARGE,  &A::DODGE_PRIMARY,
                                   &A::OVERLAY_GRAD_1, &A::DODGE_PRIMARY, &A::WAVY_SET_2 };
    return colours;
}

const DotMatrixBackground::Colours& DotMatrixBackground::Colours::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    static const Colours colours { &B::BASE,           &B::RADIAL_LARGE,    &B::RADIAL_UPPER_2,
                                   &B::RADIAL_UPPER_2, &B::DODGE_SECONDARY, &B::WAVY_SET_2 };
    return colours;
}

DotMatrixBackground::DotMatrixBackground (bool startPaused)
    : DotMatrixBackground (startPaused, Colours::live())
{
}

DotMatrixBackground::DotMatrixBackground (bool startPaused, const Colours& c)
    : BackgroundStyleBase (startPaused)
    , colours (c)
{
}

void DotMatrixBackground::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitCos;
    using BackgroundPaint::unitSin;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    BackgroundPaint::fillBounds (canvas, *colours.base);

    const juce::Point<float> p1 (fw * (0.3f + 0.4f * unitSin (0.2f * t)), fh * (0.4f + 0.2f * unitCos (0.15f * t)));
    const juce::Point<float> p2 (fw * (0.7f + 0.2f * unitCos (0.25f * t)), fh * (0.6f + 0.3f * unitSin (0.18f * t)));
    BackgroundPaint::fillGlow (canvas, w, h, p1, 0.35f * fw, *colours.glow1, 0x40 / 255.0f);
    BackgroundPaint::fillGlow (canvas, w, h, p2, 0.25f * fw, *colours.glow2, 0x33 / 255.0f);

    // The hue mix divides by the size: an empty component has no dots to colour.
    if (w > 0 && h > 0)
    {
        const auto grid = BackgroundGeometry::dotGrid (w, h);
        const auto diagonal = std::sqrt (fw * fw + fh * fh);
        const auto d1 = *colours.dot1, d2 = *colours.dot2, d3 = *colours.dot3;

        for (int j = grid.rows.first; j <= grid.rows.last; ++j)
        {
            for (int i = grid.columns.first; i <= grid.columns.last; ++i)
            {
                const juce::Point<float> dot (DOT_SPACING * static_cast<float> (i) + HALF_DOT_SPACING,
                                              DOT_SPACING * static_cast<float> (j) + HALF_DOT_SPACING);
                const auto dist1 = octagonalDistance (dot, p1);
                const auto dist2 = octagonalDistance (dot, p2);
                // Subtracting the time term makes the rings travel outwards, at 0.15 / 0.025 = 6
                // pixels per unit of t from p1 and about 6.7 from p2. Their mean q sets the size,
                // from 2.55 at 0 to 3.75 at 1, and the alpha, from 0.25 to 0.6.
                const auto q = (unitSin (0.025f * dist1 - 0.15f * t) + unitSin (0.03f * dist2 - 0.2f * t)) / 2.0f;
                const auto size = 3.0f * (0.85f + 0.4f * q);
                const auto m1 = unitSin (3.14159f * dot.x / fw + 2.0f * dot.y / fh + 0.1f * t);
                const auto m2 = unitCos (6.28f * (dist1 + dist2) / (2.0f * diagonal) + 0.08f * t);
                // The 0.4 holds back the third colour: an m2 of 1 mixes in 40 percent of it, so
                // the blend of the first two still shows.
                const auto colour = d1.interpolatedWith (d2, m1).interpolatedWith (d3, 0.4f * m2);

                BackgroundPaint::fillEllipse (canvas, { dot.x - size / 2.0f, dot.y - size / 2.0f, size, size },
                                              BackgroundPixels::withAlphaFraction (colour, 0.25f + 0.35f * q));
            }
        }
    }

    BackgroundPaint::fillDarkOverlay (canvas);
}
