/*
 * Paints three families of circles that widen around drifting centres. Each frame follows from the
 * current time and the constant set table alone, with no ring positions kept between paints. A
 * plain fill and two glows go first, then the rings set by set, then the dark veil. Colours are
 * read through the palette chosen at construction, which the B style replaces.
 */
#include "ui/backgrounds/ConcentricRingsBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
struct RingSet
{
    // Centre and swing are fractions of the width (cx, ax) and height (cy, ay); outerFraction is
    // of the longer side. phaseOffset shifts both the drift and the flicker.
    float phaseOffset, cx, ax, cy, ay, outerFraction;
    int rings;
};

// clang-format off
constexpr std::array<RingSet, 3> SETS { {
    { 0.0f, 0.35f, 0.15f, 0.45f, 0.10f, 0.9f, 12 },
    { 1.0f, 0.65f, 0.10f, 0.55f, 0.15f, 0.8f, 10 },
    { 2.0f, 0.50f, 0.20f, 0.30f, 0.08f, 0.7f, 8 },
} };
// clang-format on

constexpr float MIN_RING_ALPHA = 0.01f;
constexpr float MIN_RING_RADIUS = 5.0f;
} // namespace

const ConcentricRingsBackground::Colours& ConcentricRingsBackground::Colours::live()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    // The last three entries match SETS by index.
    static const Colours colours {
        &A::BASE, &A::RADIAL_SMALL, &A::DODGE_PRIMARY, { &A::OVERLAY_GRAD_1, &A::DODGE_PRIMARY, &A::WAVY_SET_2 }
    };
    return colours;
}

const ConcentricRingsBackground::Colours& ConcentricRingsBackground::Colours::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    static const Colours colours {
        &B::BASE, &B::RADIAL_UPPER_2, &B::DODGE_SECONDARY, { &B::RADIAL_UPPER_2, &B::DODGE_SECONDARY, &B::WAVY_SET_2 }
    };
    return colours;
}

ConcentricRingsBackground::ConcentricRingsBackground (bool startPaused)
    : ConcentricRingsBackground (startPaused, Colours::live())
{
}

ConcentricRingsBackground::ConcentricRingsBackground (bool startPaused, const Colours& c)
    : BackgroundStyleBase (startPaused)
    , colours (c)
{
}

void ConcentricRingsBackground::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    const auto largest = juce::jmax (fw, fh);
    BackgroundPaint::fillBounds (canvas, *colours.base);

    // The alpha stays between 0.08 and 0.32 here and between 0.05 and 0.25 in the second glow, so
    // neither goes negative.
    BackgroundPaint::fillGlow (
        canvas, w, h, { (0.35f + 0.15f * std::sin (0.2f * t)) * fw, (0.45f + 0.1f * std::cos (0.15f * t)) * fh },
        0.35f * fw, *colours.glow1, 0.2f + 0.12f * std::sin (0.4f * t));
    BackgroundPaint::fillGlow (
        canvas, w, h, { (0.65f + 0.1f * std::cos (0.18f * t)) * fw, (0.55f + 0.15f * std::sin (0.22f * t)) * fh },
        0.3f * fw, *colours.glow2, 0.15f + 0.1f * std::cos (0.35f * t));

    for (size_t k = 0; k < SETS.size(); ++k)
    {
        const auto& set = SETS[k];
        const auto phi = set.phaseOffset;
        const juce::Point<float> centre ((set.cx + set.ax * std::sin (0.2f * t + phi)) * fw,
                                         (set.cy + set.ay * std::cos (0.15f * t + phi)) * fh);
        const auto outer = set.outerFraction * largest;
        const auto spacing = outer / static_cast<float> (set.rings);
        const auto cycle = 0.5f * t + phi;
        // The fraction of the cycle moves the rings out by up to one spacing, then starts again.
        // For set 0 at a longer side of 1000, outer is 900 and spacing 75, so a cycle of 2.25
        // gives 18.75. One spacing takes about 19 seconds.
        const auto offset = (cycle - std::floor (cycle)) * spacing;

        for (int i = 0; i < set.rings; ++i)
        {
            auto r = static_cast<float> (i) * spacing + offset;

            if (r > outer)
                r -= outer;

            // Empty bounds make outer 0; u is then 0 instead of a division by zero.
            const auto u = outer > 0.0f ? r / outer : 0.0f;
            // The fade falls from 1 at the centre to 0.3 at the outer edge, and the flicker runs
            // from 0.6 to 1, so alpha peaks at 0.25.
            const auto alpha =
                0.25f * (1.0f - 0.7f * u) * (0.6f + 0.4f * unitSin (0.5f * static_cast<float> (i) + 0.8f * t + phi));

            // Ring 0 restarts at radius 0 each cycle and appears only once it is past 5 pixels.
            if (alpha <= MIN_RING_ALPHA || r <= MIN_RING_RADIUS)
                continue;

            // Lines thin from 3.5 near the centre to 1.5 at the outer edge.
            BackgroundPaint::drawEllipse (canvas, { centre.x - r, centre.y - r, 2.0f * r, 2.0f * r },
                                          1.5f + 2.0f * (1.0f - u), withAlphaFraction (*colours.sets[k], alpha));
        }
    }

    BackgroundPaint::fillDarkOverlay (canvas);
}
