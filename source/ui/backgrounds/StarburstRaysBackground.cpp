/*
 * Paints a pulsing disc and two sets of rotating rays around one wandering centre, then a diagonal
 * wash and the dark overlay. Centre and ray length are computed once per frame and shared, so disc
 * and rays move as one figure. All motion follows from the frame time, and the palette comes from
 * one of two static tables picked by the constructor.
 */
#include "ui/backgrounds/StarburstRaysBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
constexpr int MAIN_RAYS = 24;
constexpr int FINE_RAYS = 12;
// Half the 15 degrees between main rays, so at t = 0 the fine rays start midway between them.
constexpr float FINE_RAY_OFFSET = 0.1308997f; // 7.5 degrees
constexpr float FINE_RAY_WIDTH = 1.5f;
} // namespace

const StarburstRaysBackground::Colours& StarburstRaysBackground::Colours::live()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    // Built on the first call and kept for the life of the program, as the constructor's reference
    // needs. It holds addresses, so each paint reads the current colours.
    static const Colours colours { &A::BASE,
                                   &A::RADIAL_SMALL,
                                   { &A::OVERLAY_GRAD_1, &A::DODGE_PRIMARY, &A::WAVY_SET_2, &A::RADIAL_UPPER_1 },
                                   &A::DODGE_SECONDARY,
                                   &A::RADIAL_ROAM,
                                   &A::RADIAL_MEDIUM_1 };
    return colours;
}

const StarburstRaysBackground::Colours& StarburstRaysBackground::Colours::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    static const Colours colours { &B::BASE,
                                   &B::RADIAL_UPPER_2,
                                   { &B::RADIAL_UPPER_2, &B::DODGE_SECONDARY, &B::WAVY_SET_2, &B::RADIAL_SMALL },
                                   &B::RADIAL_SMALL,
                                   &B::RADIAL_MEDIUM_1,
                                   &B::RADIAL_MEDIUM_2 };
    return colours;
}

StarburstRaysBackground::StarburstRaysBackground (bool startPaused)
    : StarburstRaysBackground (startPaused, Colours::live())
{
}

StarburstRaysBackground::StarburstRaysBackground (bool startPaused, const Colours& c)
    : BackgroundStyleBase (startPaused)
    , colours (c)
{
}

void StarburstRaysBackground::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitCos;
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    const auto twoPi = 2.0f * BackgroundPaint::PI;
    BackgroundPaint::fillBounds (canvas, *colours.base);
    auto& g = canvas.graphics();

    // Keeps the centre within 0.3 to 0.7 of the width and 0.35 to 0.65 of the height.
    const juce::Point<float> centre (fw * (0.5f + 0.2f * std::sin (0.25f * t)),
                                     fh * (0.5f + 0.15f * std::cos (0.2f * t)));
    const auto r = fw * (0.2f + 0.12f * std::sin (0.6f * t));

    // The radius runs from 0.08 to 0.32 of the width, so this is false only for a component
    // without width.
    if (r > 0.0f)
    {
        const auto disc = *colours.disc;
        juce::Path circle;
        circle.addEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
        // The gradient reaches zero alpha exactly at the radius, which leaves the disc without a
        // visible rim.
        canvas.fillPath (circle, juce::ColourGradient (withAlphaFraction (disc, 0.35f + 0.2f * std::sin (0.8f * t)),
                                                       centre, disc.withAlpha (static_cast<juce::uint8> (0)),
                                                       { centre.x + r, centre.y }, true));
    }

    // The farthest corner is less than 0.96 of the longer side away from the centre, so the rays
    // end outside the component; the fine ones, at 1.2 times that side, do too.
    const auto length = 1.5f * juce::jmax (fw, fh);

    for (int k = 0; k < MAIN_RAYS; ++k)
    {
        const auto fk = static_cast<float> (k);
        const auto angle = twoPi * fk / static_cast<float> (MAIN_RAYS) + 0.1f * t;
        // Neighbours are 0.2 radians apart, which sends the brightening around the star. The width
        // follows 0.7 * q, so thickness and brightness drift out of step.
        const auto q = 0.5f * t + 0.2f * fk;
        // 24 rays are a multiple of the four colours, so the sequence closes without a seam;
        // another ray count should keep that.
        g.setColour (withAlphaFraction (*colours.rays[static_cast<size_t> (k % 4)], 0.12f + 0.18f * unitSin (q)));
        g.drawLine ({ centre, centre + juce::Point<float> (std::cos (angle), std::sin (angle)) * length },
                    1.0f + 2.0f * unitSin (0.7f * q));
    }

    for (int k = 0; k < FINE_RAYS; ++k)
    {
        const auto fk = static_cast<float> (k);
        // Turns at half the speed of the main rays, so the fine ones slowly slide past them.
        const auto angle = twoPi * fk / static_cast<float> (FINE_RAYS) + 0.05f * t + FINE_RAY_OFFSET;
        g.setColour (withAlphaFraction (*colours.fineRays, 0.08f + 0.12f * unitCos (0.3f * fk + 0.3f * t)));
        g.drawLine ({ centre, centre + juce::Point<float> (std::cos (angle), std::sin (angle)) * (0.8f * length) },
                    FINE_RAY_WIDTH);
    }

    BackgroundPaint::fillLinear (canvas, colours.wash1->withAlpha (static_cast<juce::uint8> (0x1a)), { 0.0f, 0.0f },
                                 colours.wash2->withAlpha (static_cast<juce::uint8> (0x0d)), { fw, fh });
    BackgroundPaint::fillDarkOverlay (canvas);
}
