/*
 * Paints soft discs that drift and breathe over a diagonal wash. Each frame is computed afresh
 * from the time beginFrame returns and the constant disc table, so no state passes from one paint
 * to the next. The layers go from back to front: wash, discs with their rings, vignette, dark
 * veil. The palette is a set of pointers chosen at construction, which lets a subclass reuse the
 * same drawing in other colours.
 */
#include "ui/backgrounds/BokehBlurBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
struct Disc
{
    // Centres and swings are fractions of the width (x) and height (y), size is a fraction of the
    // width, and phases are radians. A speed is in swings per minute, as t grows by 2π a minute:
    // 0.15 takes 6 min 40 s. Keep speeds to two decimals: 100 minutes then hold whole swings (15
    // here), and the discs do not jump when phase wraps.
    float cx, cy, ax, ay, phaseX, phaseY, speedX, speedY, size, alpha;
};

// clang-format off
constexpr std::array<Disc, 10> DISCS { {
    { 0.20f, 0.30f, 0.15f, 0.12f, 0.0f, 0.3f, 0.15f, 0.18f, 0.25f, 0.12f },
    { 0.75f, 0.60f, 0.12f, 0.15f, 1.2f, 0.8f, 0.12f, 0.14f, 0.22f, 0.10f },
    { 0.50f, 0.20f, 0.20f, 0.10f, 2.1f, 1.5f, 0.10f, 0.12f, 0.18f, 0.14f },
    { 0.15f, 0.70f, 0.18f, 0.15f, 0.5f, 2.0f, 0.18f, 0.20f, 0.15f, 0.10f },
    { 0.85f, 0.25f, 0.10f, 0.18f, 1.8f, 0.4f, 0.14f, 0.16f, 0.14f, 0.12f },
    { 0.40f, 0.80f, 0.15f, 0.10f, 2.5f, 1.2f, 0.16f, 0.14f, 0.12f, 0.08f },
    { 0.65f, 0.15f, 0.12f, 0.08f, 0.8f, 1.8f, 0.20f, 0.22f, 0.10f, 0.10f },
    { 0.30f, 0.55f, 0.10f, 0.12f, 1.5f, 0.6f, 0.22f, 0.18f, 0.08f, 0.06f },
    { 0.90f, 0.80f, 0.08f, 0.10f, 2.2f, 1.0f, 0.12f, 0.15f, 0.09f, 0.08f },
    { 0.10f, 0.10f, 0.10f, 0.08f, 0.3f, 2.3f, 0.18f, 0.16f, 0.07f, 0.07f },
} };
// clang-format on

constexpr int RINGED_DISCS = 5;
// Hex 4C is 76 of 255, about 30 % opaque.
constexpr juce::uint8 WASH_END_ALPHA = 0x4c;
constexpr juce::uint8 VIGNETTE_EDGE_ALPHA = 0x4c;
} // namespace

juce::Colour BokehBlurBackground::Colours::vignetteCentre() const
{
    return vignetteCentreColour->withAlpha (vignetteCentreAlpha);
}

juce::Colour BokehBlurBackground::Colours::vignetteEdge() const
{
    return vignetteEdgeColour->withAlpha (VIGNETTE_EDGE_ALPHA);
}

const BokehBlurBackground::Colours& BokehBlurBackground::Colours::live()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    // Addresses are stored, not values, so a colour changed in place shows at the next paint. The
    // order of the ten disc entries matters: entry i colours row i of DISCS.
    static const Colours colours { &A::BASE,
                                   &A::RADIAL_MEDIUM_1,
                                   { &A::RADIAL_LARGE, &A::RADIAL_MEDIUM_2, &A::RADIAL_SMALL, &A::RADIAL_ROAM,
                                     &A::RADIAL_UPPER_1, &A::DODGE_PRIMARY, &A::RADIAL_UPPER_2, &A::DODGE_SECONDARY,
                                     &A::OVERLAY_GRAD_1, &A::WAVY_SET_2 },
                                   &A::BASE,
                                   0,
                                   &A::BASE };
    return colours;
}

const BokehBlurBackground::Colours& BokehBlurBackground::Colours::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    // Seven colours serve ten discs, the last three being repeats. The vignette centre's alpha is
    // copied once, at the first call, unlike the colours behind the pointers.
    static const Colours colours { &B::BASE,
                                   &B::RADIAL_MEDIUM_2,
                                   { &B::RADIAL_LARGE, &B::RADIAL_ROAM, &B::RADIAL_UPPER_1, &B::RADIAL_UPPER_2,
                                     &B::DODGE_SECONDARY, &B::WAVY_SET_2, &B::RADIAL_SMALL, &B::RADIAL_UPPER_2,
                                     &B::DODGE_SECONDARY, &B::RADIAL_SMALL },
                                   &TemplateConstantsV2::Button::TRANSPARENT_BG,
                                   TemplateConstantsV2::Button::TRANSPARENT_BG.getAlpha(),
                                   &B::RADIAL_MEDIUM_1 };
    return colours;
}

BokehBlurBackground::BokehBlurBackground (bool startPaused)
    : BokehBlurBackground (startPaused, Colours::live())
{
}

BokehBlurBackground::BokehBlurBackground (bool startPaused, const Colours& c)
    : BackgroundStyleBase (startPaused)
    , colours (c)
{
}

void BokehBlurBackground::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);

    BackgroundPaint::fillLinear (canvas, *colours.washStart, { 0.0f, 0.0f },
                                 colours.washEnd->withAlpha (WASH_END_ALPHA), { fw, fh });

    for (size_t i = 0; i < DISCS.size(); ++i)
    {
        const auto& disc = DISCS[i];
        const auto fi = static_cast<float> (i);
        const juce::Point<float> centre (fw * (disc.cx + disc.ax * std::sin (disc.speedX * t + disc.phaseX)),
                                         fh * (disc.cy + disc.ay * std::cos (disc.speedY * t + disc.phaseY)));
        // The radius swings between 0.7 and 1.1 of its nominal size: disc 0 at width 1000 goes
        // from 175 to 275. The 0.5 · i term keeps the discs from swelling together.
        const auto r = disc.size * fw * (0.9f + 0.2f * std::sin (0.4f * t + 0.5f * fi));
        // The factor runs from 0.7 to 1.3, so disc 0 (0.12) varies between 0.084 and 0.156.
        const auto a = disc.alpha * (0.7f + 0.6f * unitSin (0.7f * fi + 0.3f * t));
        const auto colour = *colours.discs[i];

        // An empty width gives radius 0, where the gradient's two points would coincide. Written
        // this way round, the test also skips a NaN.
        if (! (r > 0.0f))
            continue;

        juce::Path circle;
        circle.addEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
        // The second point lies one radius from the centre, so the colour reaches alpha 0 exactly
        // at the circle's edge and no outline shows.
        canvas.fillPath (circle, juce::ColourGradient (withAlphaFraction (colour, a), centre,
                                                       colour.withAlpha (static_cast<juce::uint8> (0)),
                                                       { centre.x + r, centre.y }, true));

        if (i < RINGED_DISCS)
        {
            // The ring sits at 80 % of the radius with 30 % of the disc's current alpha, so it
            // breathes and fades with its disc.
            BackgroundPaint::drawEllipse (canvas, { centre.x - 0.8f * r, centre.y - 0.8f * r, 1.6f * r, 1.6f * r },
                                          1.5f, withAlphaFraction (colour, 0.3f * a));
        }
    }

    if (w > 0 && h > 0)
    {
        // The gradient reaches 0.7 of the longer side: at 1000 × 600 that is 700, and the corners,
        // 583 from the centre, get about 83 % of the way to the edge colour.
        canvas.fill (juce::ColourGradient (colours.vignetteCentre(), fw / 2.0f, fh / 2.0f, colours.vignetteEdge(),
                                           fw / 2.0f + 0.7f * juce::jmax (fw, fh), fh / 2.0f, true));
    }

    BackgroundPaint::fillDarkOverlay (canvas);
}
