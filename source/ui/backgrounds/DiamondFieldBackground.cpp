/*
 * Paints a fixed grid of diamonds whose position, size and alpha are worked out afresh from the
 * frame time, with nothing stored between frames. One wandering focus sets how bright a diamond
 * can be, while phases built from its row and column keep neighbours out of step. The palette
 * given at construction also carries a flag that picks between a shadowed, lightened fill and a
 * plain one, so both looks share the motion in paint.
 */
#include "ui/backgrounds/DiamondFieldBackground.h"

#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
constexpr int COLUMNS = 12;
constexpr int ROWS = 8;
constexpr float LIGHTEN = 0.18f;
} // namespace

const DiamondFieldBackground::Colours& DiamondFieldBackground::Colours::live()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    // Pointers are stored instead of colour values, so paint picks up the theme's current colours
    // without the palette being rebuilt.
    static const Colours colours { &A::BASE,
                                   { &A::RADIAL_LARGE, &A::RADIAL_MEDIUM_2, &A::RADIAL_SMALL, &A::RADIAL_ROAM,
                                     &A::RADIAL_UPPER_1 },
                                   &A::OVERLAY_GRAD_1,
                                   &A::DODGE_SECONDARY,
                                   true };
    return colours;
}

const DiamondFieldBackground::Colours& DiamondFieldBackground::Colours::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    static const Colours colours { &B::BASE,
                                   { &B::RADIAL_UPPER_2, &B::DODGE_SECONDARY, &B::WAVY_SET_2, &B::RADIAL_LARGE,
                                     &B::RADIAL_SMALL },
                                   &B::RADIAL_MEDIUM_1,
                                   &B::RADIAL_MEDIUM_2,
                                   false };
    return colours;
}

DiamondFieldBackground::DiamondFieldBackground (bool startPaused)
    : DiamondFieldBackground (startPaused, Colours::live())
{
}

DiamondFieldBackground::DiamondFieldBackground (bool startPaused, const Colours& c)
    : BackgroundStyleBase (startPaused)
    , colours (c)
{
}

void DiamondFieldBackground::paint (juce::Graphics& target)
{
    using BackgroundPaint::unitSin;
    using BackgroundPixels::withAlphaFraction;

    auto [canvas, w, h, fw, fh, t] = beginFrame (target);
    BackgroundPaint::fillBounds (canvas, *colours.base);

    const juce::Point<float> focus (fw * (0.5f + 0.4f * std::sin (0.3f * t)),
                                    fh * (0.5f + 0.3f * std::cos (0.25f * t)));
    const auto halfDiagonal = std::sqrt (fw * fw + fh * fh) / 2.0f;
    const auto cellW = fw / static_cast<float> (COLUMNS);
    const auto cellH = fh / static_cast<float> (ROWS);

    for (int r = 0; r < ROWS; ++r)
    {
        for (int c = 0; c < COLUMNS; ++c)
        {
            const auto fr = static_cast<float> (r), fc = static_cast<float> (c);
            const auto wobble = 0.4f * t + 0.3f * fc + 0.5f * fr;
            const juce::Point<float> centre ((fc + 0.5f) * cellW + 0.15f * cellW * std::sin (wobble),
                                             (fr + 0.5f) * cellH + 0.15f * cellH * std::cos (0.7f * wobble));
            // An empty component has a half diagonal of 0, and the test avoids dividing by it.
            // Otherwise proximity falls from 1 at the focus to 0 at half a diagonal away and stays
            // 0 beyond that.
            const auto proximity =
                halfDiagonal > 0.0f ? 1.0f - juce::jmin (1.0f, centre.getDistanceFrom (focus) / halfDiagonal) : 1.0f;
            const auto twinkle = unitSin (0.4f * fc + 1.5f * t + 0.3f * fr);
            // This becomes the diamond's alpha: with twinkle at 1 it is 0.25 at the focus and 0.05
            // far from it.
            const auto brightness = juce::jlimit (0.0f, 1.0f, (0.5f + 0.5f * twinkle) * (0.05f + 0.2f * proximity));
            // d is half the diamond's width and runs from 0.12 to 0.3 of a cell width. With a
            // wobble of up to 0.15 the tip reaches at most 0.45 from the cell's middle, so
            // neighbours in a row do not touch.
            const auto d = 0.3f * cellW * (0.7f + 0.3f * std::sin (0.2f * fc + 0.8f * t + 0.25f * fr));
            const auto colour = *colours.diamonds[static_cast<size_t> ((r + c) % 5)];

            juce::Path diamond;
            diamond.startNewSubPath (centre.x, centre.y - d);
            diamond.lineTo (centre.x + d, centre.y);
            diamond.lineTo (centre.x, centre.y + d);
            diamond.lineTo (centre.x - d, centre.y);
            diamond.closeSubPath();

            if (colours.shadowsAndLightening)
            {
                // The shadow goes first so that the diamond covers it, and its offset scales with
                // d to follow the pulse. A brightness of 0.25 gives it an alpha of 0.04, against
                // 0.295 for the lightened fill.
                canvas.fillPath (diamond,
                                 withAlphaFraction (TemplateConstantsV2::DialogOverlay::BACKGROUND,
                                                    juce::jmin (1.0f, 0.16f * brightness)),
                                 juce::AffineTransform::translation (0.08f * d, 0.11f * d));
                canvas.fillPath (diamond,
                                 withAlphaFraction (colour.brighter (LIGHTEN), juce::jmin (1.0f, 1.18f * brightness)));
            }
            else
            {
                canvas.fillPath (diamond, withAlphaFraction (colour, brightness));
            }
        }
    }

    BackgroundPaint::fillLinear (canvas, colours.wash1->withAlpha (static_cast<juce::uint8> (0x14)), { fw, fh },
                                 colours.wash2->withAlpha (static_cast<juce::uint8> (0x08)), { 0.0f, 0.0f });
    BackgroundPaint::fillDarkOverlay (canvas);
}
