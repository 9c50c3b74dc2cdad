/*
 * Paints the curtains afresh from the animation time on each call, keeping no per-band state
 * between frames. Each band takes its geometry from a constant table and its two colours from the
 * same index of a Colours set, and is built from quads filled with a gradient. The constructor
 * picks the set, and a derived class can pass another. Layers blend in order: wash, bands, top
 * glow, dark overlay.
 */
#include "ui/backgrounds/AuroraBandsBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
// Vertical placement and size are fractions of the height; phaseOffset is in radians and keeps the
// bands out of step, while speed scales the time in the drift and thickness terms only.
struct Band
{
    float yPos, heightShare, phaseOffset, speed;
};

// clang-format off
constexpr std::array<Band, 5> BANDS { {
    { 0.10f, 0.25f, 0.0f, 1.0f },
    { 0.25f, 0.30f, 0.5f, 0.8f },
    { 0.40f, 0.25f, 1.0f, 1.2f },
    { 0.55f, 0.30f, 1.5f, 0.9f },
    { 0.70f, 0.20f, 2.0f, 1.1f },
} };
// clang-format on

constexpr int SEGMENTS = 8;
} // namespace

const AuroraBandsBackground::Colours& AuroraBandsBackground::Colours::live()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    // Holds pointers, not colours: paint reads through them each time, so a colour changed in
    // place shows at the next paint.
    static const Colours colours {
        &A::BASE,
        &A::RADIAL_MEDIUM_1,
        { &A::RADIAL_LARGE, &A::RADIAL_MEDIUM_2, &A::WAVY_SET_2, &A::RADIAL_ROAM, &A::RADIAL_UPPER_2 },
        { &A::RADIAL_SMALL, &A::DODGE_PRIMARY, &A::RADIAL_UPPER_1, &A::OVERLAY_GRAD_1, &A::DODGE_SECONDARY },
        &A::RADIAL_SMALL
    };
    return colours;
}

const AuroraBandsBackground::Colours& AuroraBandsBackground::Colours::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    static const Colours colours {
        &B::BASE,
        &B::RADIAL_MEDIUM_2,
        { &B::RADIAL_LARGE, &B::RADIAL_MEDIUM_2, &B::RADIAL_ROAM, &B::RADIAL_UPPER_2, &B::DODGE_SECONDARY },
        { &B::RADIAL_MEDIUM_2, &B::RADIAL_UPPER_1, &B::RADIAL_UPPER_2, &B::DODGE_SECONDARY, &B::RADIAL_SMALL },
        &B::RADIAL_SMALL
    };
    return colours;
}

AuroraBandsBackground::AuroraBandsBackground (bool startPaused)
    : AuroraBandsBackground (startPaused, Colours::live())
{
}

// Only the reference is stored, so the set passed in must outlive the component; live() and
// fixed() return statics, which do.
AuroraBandsBackground::AuroraBandsBackground (bool startPaused, const Colours& c)
    : BackgroundStyleBase (startPaused)
    , colours (c)
{
}

void AuroraBandsBackground::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    BackgroundPaint::fillLinear (canvas, *colours.base, { 0.0f, 0.0f },
                                 colours.washEnd->withAlpha (static_cast<juce::uint8> (0x4f)), { 0.0f, fh });

    if (w > 0 && h > 0)
    {
        const auto segmentWidth = fw / static_cast<float> (SEGMENTS);

        for (size_t i = 0; i < BANDS.size(); ++i)
        {
            const auto& band = BANDS[i];
            const auto phi = band.phaseOffset;
            // This is the band's upper edge, not its middle, since the quads extend down from it.
            // For the first band it swings between 0.02 and 0.18 of the height (0.10 ± 0.08).
            const auto yc = band.yPos * fh + 0.08f * fh * std::sin (phi + 0.3f * band.speed * t);
            const auto thickness = band.heightShare * fh * (0.8f + 0.4f * unitSin (0.7f * phi + 0.4f * band.speed * t));
            const auto a0 = 0.05f + 0.075f * unitSin (0.5f * t + phi);
            const auto colourA = *colours.bandA[i];
            const auto colourB = *colours.bandB[i];

            for (int j = 0; j < SEGMENTS; ++j)
            {
                const auto fj = static_cast<float> (j);
                // The last segment ends exactly at the right edge.
                const auto x0 = fj * fw / static_cast<float> (SEGMENTS);
                const auto x1 = j == SEGMENTS - 1 ? fw : x0 + segmentWidth;
                // The right edge's phase is 0.3 further on, which is the next segment's left-edge
                // phase: for j = 2 the right edge uses 0.6 + 0.3 and j = 3 starts at 0.9. Changing
                // one of these constants alone would break the band into steps.
                const auto yA = yc + 0.03f * fh * std::sin (0.3f * fj + 0.2f * t + phi);
                const auto yB = yc + 0.03f * fh * std::sin (0.3f * fj + 0.2f * t + phi + 0.3f);

                juce::Path quad;
                quad.startNewSubPath (x0, yA);
                quad.lineTo (x1, yB);
                quad.lineTo (x1, yB + thickness);
                quad.lineTo (x0, yA + thickness);
                quad.closeSubPath();

                // Stops in the order added; the second stop at 1 colours everything beyond the end
                // point, so the lower part of each segment takes A at 0.2·a0.
                juce::ColourGradient gradient (withAlphaFraction (colourA, 0.3f * a0), x0, yA,
                                               withAlphaFraction (colourB, a0), x1, yA + thickness / 2.0f, false);
                // Opacity climbs from 0.3 through 0.8 to the full a0 on the way to the end point.
                gradient.addColour (0.5, withAlphaFraction (colourA.interpolatedWith (colourB, 0.5f), 0.8f * a0));
                gradient.addColour (1.0, withAlphaFraction (colourA, 0.2f * a0));
                canvas.fillPath (quad, gradient);
            }
        }
    }

    // The glow's opacity moves between 0.025 and 0.095, so it never goes out completely, and it
    // fades to nothing at 30% of the height.
    const auto top = *colours.topGlow;
    BackgroundPaint::fillLinear (canvas, withAlphaFraction (top, 0.06f + 0.035f * std::sin (0.3f * t)),
                                 { fw / 2.0f, 0.0f }, top.withAlpha (static_cast<juce::uint8> (0)),
                                 { fw / 2.0f, 0.3f * fh });
    BackgroundPaint::fillDarkOverlay (canvas);
}
