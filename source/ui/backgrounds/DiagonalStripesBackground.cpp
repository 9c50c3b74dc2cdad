/*
 * Paints an animated picture from the frame time alone, with nothing stored between frames. A
 * palette of pointers chosen at construction lets a derived class change the colours and keep the
 * geometry. paint takes the canvas, size and time from beginFrame, then works from back to front:
 * base, two glows, scrolling stripes, a sparser set of lines, a faint wash and a dark overlay.
 */
#include "ui/backgrounds/DiagonalStripesBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundGeometry.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
constexpr float STRIPE_SPACING = 40.0f;
constexpr float CROSS_PITCH = 80.0f;
constexpr float ROCK_RADIANS = 0.0872665f; // five degrees
} // namespace

const DiagonalStripesBackground::Colours& DiagonalStripesBackground::Colours::live()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    // The struct holds addresses, so a colour changed in the theme shows at the next paint. The
    // static object lives until the program exits, which keeps the reference stored by an instance
    // valid.
    static const Colours colours { &A::BASE,
                                   &A::RADIAL_LARGE,
                                   &A::DODGE_PRIMARY,
                                   { &A::OVERLAY_GRAD_1, &A::WAVY_SET_2, &A::RADIAL_UPPER_1, &A::DODGE_PRIMARY,
                                     &A::RADIAL_UPPER_2 },
                                   &A::RADIAL_MEDIUM_2,
                                   &A::RADIAL_ROAM,
                                   &A::RADIAL_MEDIUM_1 };
    return colours;
}

const DiagonalStripesBackground::Colours& DiagonalStripesBackground::Colours::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    static const Colours colours {
        &B::BASE,
        &B::RADIAL_LARGE,
        &B::RADIAL_UPPER_2,
        { &B::RADIAL_UPPER_2, &B::DODGE_SECONDARY, &B::WAVY_SET_2, &B::RADIAL_SMALL, &B::RADIAL_LARGE },
        &B::RADIAL_UPPER_2,
        &B::RADIAL_MEDIUM_1,
        &B::RADIAL_MEDIUM_2
    };
    return colours;
}

DiagonalStripesBackground::DiagonalStripesBackground (bool startPaused)
    : DiagonalStripesBackground (startPaused, Colours::live())
{
}

DiagonalStripesBackground::DiagonalStripesBackground (bool startPaused, const Colours& c)
    : BackgroundStyleBase (startPaused)
    , colours (c)
{
}

void DiagonalStripesBackground::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    BackgroundPaint::fillBounds (canvas, *colours.base);

    BackgroundPaint::fillGlow (canvas, w, h,
                               { (0.3f + 0.2f * std::sin (0.2f * t)) * fw, (0.4f + 0.2f * std::cos (0.15f * t)) * fh },
                               0.5f * fw, *colours.glow1, 0x26 / 255.0f);
    BackgroundPaint::fillGlow (
        canvas, w, h, { (0.7f + 0.15f * std::cos (0.18f * t)) * fw, (0.5f + 0.25f * std::sin (0.22f * t)) * fh },
        0.45f * fw, *colours.glow2, 0x1f / 255.0f);

    const auto theta = BackgroundPaint::PI / 4.0f + ROCK_RADIANS * std::sin (0.1f * t);
    // The wrap keeps the shift below one stripe spacing: t = 2 gives 60, which becomes 20.
    const auto scroll = std::fmod (30.0f * t, STRIPE_SPACING);
    const auto span = BackgroundGeometry::stripeSpan (w, h);
    const auto d = span.diagonal;
    const auto cx = fw / 2.0f, cy = fh / 2.0f;
    const auto half = (span.n + 4) / 2;

    {
        const auto rotation = juce::AffineTransform::rotation (theta, cx, cy);

        for (int k = span.mainStripes.first; k <= span.mainStripes.last; ++k)
        {
            const bool wide = k % 4 == 0;
            const auto width = wide ? 4.0f : 2.0f;
            // Adding half moves the phase to start near 0 at the left: with span.n = 20, half is
            // 12, so k = -12 gives 0 and k = 12 gives 6, just short of a full sine turn.
            auto alpha =
                0.06f
                + 0.12f * unitSin (6.0f * static_cast<float> (k + half) / static_cast<float> (span.n + 4) + 0.5f * t);

            if (wide)
                alpha *= 1.5f;

            // Centred on the component, so that the range of k covers the rotated bounds with two
            // spare stripes on each side (measured from its left edge, half the field was bare).
            const auto centreLine = STRIPE_SPACING * static_cast<float> (k) + cx + scroll;
            // Two diagonals of length keep the bar's ends out of sight at any tilt: at 300 by 400,
            // d is 500 and the bar reaches 450 above and 550 below the centre, while the corners
            // are 250 away. stripeColourIndex must return 0 to 4 for negative k too, as the array
            // access is unchecked.
            canvas.fillRect (
                juce::Rectangle<float> (centreLine - width / 2.0f, -d / 2.0f, width, 2.0f * d),
                withAlphaFraction (*colours.stripes[static_cast<size_t> (BackgroundGeometry::stripeColourIndex (k))],
                                   alpha),
                rotation);
        }
    }

    {
        const auto rotation = juce::AffineTransform::rotation (BackgroundPaint::PI / 2.0f - theta, cx, cy);

        for (int k = span.crossLines.first; k <= span.crossLines.last; ++k)
        {
            // These lines shift by half the stripes' scroll with the opposite sign: a scroll of 20
            // moves them by -10 before the rotation. The extra -1 centres the width of 2 on the
            // line.
            canvas.fillRect (juce::Rectangle<float> (CROSS_PITCH * static_cast<float> (k) + cx - scroll / 2.0f - 1.0f,
                                                     -d / 2.0f, 2.0f, 2.0f * d),
                             withAlphaFraction (*colours.crossLines,
                                                0.04f + 0.06f * unitSin (0.4f * static_cast<float> (k) + 0.3f * t)),
                             rotation);
        }
    }

    // The casts select the 8-bit overload of withAlpha; a plain int would be ambiguous with the
    // float one.
    BackgroundPaint::fillLinear (canvas, colours.wash1->withAlpha (static_cast<juce::uint8> (0x0f)), { 0.0f, 0.0f },
                                 colours.wash2->withAlpha (static_cast<juce::uint8> (0x0a)), { fw, fh });
    BackgroundPaint::fillDarkOverlay (canvas);
}
