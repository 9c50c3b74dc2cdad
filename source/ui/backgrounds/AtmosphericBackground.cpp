/*
 * Paints an animated backdrop: drifting orbs, two turning streaks, a faint wash and three sets of
 * wavy lines over a base colour, under a final dark overlay. A timer stores the clock's phase and
 * asks for a repaint, and paint derives the motion from that stored phase. Pausing and resuming
 * change the clock first and then post a repaint to the message thread. The palette holds
 * addresses, so a rewritten colour constant shows at the next paint. Shapes stack in drawing
 * order, so moving a block in paint changes the picture.
 */
#include "ui/backgrounds/AtmosphericBackground.h"

#include "services/PostToMessageThread.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/backgrounds/BackgroundClock.h"
#include "ui/backgrounds/BackgroundPaint.h"

#include <cmath>

namespace
{
constexpr int LINE_POINTS = 50;

// The values index the palette, so this order must match the address list in livePalette; swapping
// two entries there swaps their colours without a compile error.
enum Role
{
    base,
    radialLarge,
    radialMedium1,
    radialMedium2,
    radialSmall,
    radialRoam,
    radialUpper1,
    radialUpper2,
    dodgePrimary,
    dodgeSecondary,
    overlayGrad1,
    overlayGrad2,
    wavySet0,
    wavySet1,
    wavySet2
};

const AtmosphericBackground::Palette& livePalette()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    static const AtmosphericBackground::Palette palette {
        &A::BASE,           &A::RADIAL_LARGE,   &A::RADIAL_MEDIUM_1, &A::RADIAL_MEDIUM_2, &A::RADIAL_SMALL,
        &A::RADIAL_ROAM,    &A::RADIAL_UPPER_1, &A::RADIAL_UPPER_2,  &A::DODGE_PRIMARY,   &A::DODGE_SECONDARY,
        &A::OVERLAY_GRAD_1, &A::OVERLAY_GRAD_2, &A::WAVY_SET_0,      &A::WAVY_SET_1,      &A::WAVY_SET_2
    };
    return palette;
}

using BackgroundPaint::unitCos;
using BackgroundPaint::unitSin;
using BackgroundPixels::withAlphaFraction;

/** An orb: a radial gradient to transparent at (cx + r, cy + r), filling the circle of radius r,
    so it ends with a hard edge at about 29 % of its centre alpha. */
void fillOrb (BackgroundCanvas& canvas, juce::Colour colour, float alpha, float cx, float cy, float r)
{
    juce::Path circle;
    circle.addEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    // The gradient ends r * 1.414 from the centre, so the circle's rim lies 1 / 1.414 = 0.71 of
    // the way along, leaving 0.29 of the alpha.
    canvas.fillPath (circle,
                     juce::ColourGradient (withAlphaFraction (colour, alpha), cx, cy,
                                           colour.withAlpha (static_cast<juce::uint8> (0)), cx + r, cy + r, true));
}

void fillStreak (juce::Graphics& g, juce::Colour colour, juce::Point<float> centre, float angle, float width,
                 float height, float alpha, float endAlpha)
{
    juce::Graphics::ScopedSaveState saved (g);
    // The transform is set before the fill, so gradient and rectangle turn together; the saved
    // state undoes it, otherwise later shapes would be rotated too.
    g.addTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));
    const auto rect = juce::Rectangle<float> (width, height).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (withAlphaFraction (colour, alpha), rect.getTopLeft(),
                                             withAlphaFraction (colour, endAlpha), rect.getBottomRight(), false));
    g.fillRect (rect);
}
} // namespace

AtmosphericBackground::AtmosphericBackground (bool startPaused)
    : AtmosphericBackground (startPaused, livePalette())
{
}

AtmosphericBackground::AtmosphericBackground (bool startPaused, const Palette& colours)
    : palette (colours)
    , clock (startPaused)
{
    setOpaque (false);

    if (! startPaused)
        startTimer (BackgroundClock::FRAME_INTERVAL_MS);
}

AtmosphericBackground::~AtmosphericBackground()
{
    stopTimer();
}

void AtmosphericBackground::timerCallback()
{
    // Pausing does not stop the timer, so ticks still arrive and must leave phase where it froze.
    if (clock.isPaused())
        return;

    phase = clock.phaseNow();
    repaint();
}

void AtmosphericBackground::resized()
{
    repaint();
}

void AtmosphericBackground::pauseAnimation()
{
    // The stored phase is left alone, so the 0.0f is ignored and the last frame is drawn again.
    if (clock.pause())
        postRepaint (false, 0.0f);
}

void AtmosphericBackground::resumeAnimation()
{
    if (! clock.resume())
        return;

    const auto now = clock.phaseNow();

    if (! isTimerRunning())
        startTimer (BackgroundClock::FRAME_INTERVAL_MS);

    postRepaint (true, now);
}

void AtmosphericBackground::postRepaint (bool storePhase, float newPhase)
{
    postToMessageThread (this,
                         [storePhase, newPhase] (AtmosphericBackground& self)
                         {
                             // Without a parent the new phase is dropped as well; after a resume
                             // the next timer tick supplies a fresh one.
                             if (self.getParentComponent() == nullptr)
                                 return;

                             if (storePhase)
                                 self.phase = newPhase;

                             self.repaint();
                         });
}

void AtmosphericBackground::paint (juce::Graphics& target)
{
    const int w = getWidth(), h = getHeight();
    const auto W = static_cast<float> (w), H = static_cast<float> (h);
    const auto T = BackgroundPaint::timeOf (phase);
    const auto colour = [this] (Role role) { return *palette[static_cast<size_t> (role)]; };
    const auto s = [T] (float k) { return unitSin (k * T); };
    const auto c = [T] (float k) { return unitCos (k * T); };

    if (roundedClipEnabled && cornerRadius > 0.0f)
    {
        juce::Path clip;
        clip.addRoundedRectangle (0.0f, 0.0f, W, H, cornerRadius);
        target.reduceClipRegion (clip);
    }

    BackgroundCanvas canvas (canvasFrame, target, w, h);
    BackgroundPaint::fillBounds (canvas, colour (base));
    auto& g = canvas.graphics();

    // Orbs.
    {
        const auto theta = T * (0.35f + 0.15f * std::sin (0.15f * T));
        // The radius swings between 0.05 and 0.25 of the width: 0.25 * (0.6 - 0.4) and 0.25 * (0.6
        // + 0.4).
        fillOrb (canvas, colour (radialLarge), 0.1f + 0.4f * s (0.8f), W * (0.5f + 0.35f * std::sin (0.5f * theta)),
                 H * (0.5f + 0.25f * std::sin (theta)), 0.25f * W * (0.6f + 0.4f * std::sin (1.7f * T)));
    }
    {
        // The orbit runs from -0.05 W to 0.35 W; a negative value puts the orb on the opposite
        // side of the centre. Both axes use W, so the path does not flatten in a wide window.
        const auto orbit = W * (0.15f + 0.2f * std::sin (0.06f * T));
        fillOrb (canvas, colour (radialMedium1).interpolatedWith (colour (radialMedium2), s (1.1f)),
                 0.15f + 0.25f * c (1.4f), 0.5f * W + orbit * std::cos (0.3f * T),
                 0.5f * H + orbit * std::sin (0.3f * T), W * (0.2f + 0.1f * std::cos (2.3f * T)));
    }
    fillOrb (canvas, colour (radialSmall), 0.1f + 0.4f * s (3.4f),
             W * (0.5f + 0.3f * std::sin (1.85f * T) + 0.1f * std::cos (1.05f * T)),
             H * (0.5f + 0.2f * std::cos (1.05f * T) + 0.105f * std::sin (2.65f * T)), W * (0.08f + 0.12f * s (2.1f)));
    fillOrb (canvas, colour (radialRoam), 0.05f + 0.2f * s (0.9f), W * (0.2f + 0.6f * s (0.3f)),
             H * (0.3f + 0.4f * c (0.21f)), W * (0.18f + 0.08f * std::sin (1.9f * T)));
    // This orb and the next keep to the upper right: the centre here ranges over 0.5 to 0.9 W and
    // 0 to 0.4 H.
    fillOrb (canvas, colour (radialUpper1), 0.08f + 0.15f * c (1.1f), W * (0.7f + 0.2f * std::sin (0.32f * T)),
             H * (0.2f + 0.2f * std::cos (0.24f * T)), W * (0.12f + 0.06f * std::sin (1.3f * T)));
    fillOrb (canvas, colour (radialUpper2), 0.06f + 0.12f * s (0.8f), W * (0.8f + 0.15f * std::cos (0.3f * T)),
             H * (0.15f + 0.25f * std::sin (0.225f * T)), W * (0.09f + 0.04f * std::cos (1.7f * T)));

    // Streaks.
    {
        // One value moves both axes, so the centre slides along a straight diagonal while circling
        // it at 0.08 W.
        const auto m = s (0.4f);
        const juce::Point<float> centre (W * (0.2f + 0.6f * m) + 0.08f * W * std::cos (1.2f * T),
                                         H * (0.3f + 0.4f * m) + 0.08f * W * std::sin (1.2f * T));
        const auto k = 0.5f + 0.8f * s (1.8f);
        const auto a = 0.08f + 0.12f * s (2.1f);
        // The wobble is multiplied by T, so the swings of the angle widen as T grows.
        fillStreak (g, colour (dodgePrimary), centre, 0.15f * T * (0.8f + 0.4f * std::sin (0.6f * T)), 0.12f * W * k,
                    0.06f * H * k, a, 0.2f * a);
    }
    {
        const juce::Point<float> centre (0.5f * W + std::sin (0.7f * T) * W * (0.25f + 0.15f * std::sin (0.5f * T)),
                                         H * (0.7f + 0.1f * std::cos (0.21f * T)));
        const auto a = 0.06f + 0.05f * c (1.6f);
        fillStreak (g, colour (dodgeSecondary), centre, -0.096f * T, W * (0.08f + 0.04f * std::cos (3.1f * T)),
                    H * (0.04f + 0.02f * std::sin (2.7f * T)), a, 0.3f * a);
    }

    // Wash.
    BackgroundPaint::fillLinear (canvas, colour (overlayGrad1).withAlpha (static_cast<juce::uint8> (0x14)), { W, H },
                                 colour (overlayGrad2).withAlpha (static_cast<juce::uint8> (0x08)), { 0.0f, 0.0f });

    // Undulating lines.
    const std::array<Role, 3> sets { wavySet0, wavySet1, wavySet2 };

    // The sets hold 12, 16 and 20 lines of LINE_POINTS segments, 48 * 50 = 2400 segments a frame,
    // so raising either count adds directly to the paint time.
    for (int i = 0; i < 3; ++i)
    {
        const auto fi = static_cast<float> (i);
        // Each set runs the same formulas 2.1 further along in time, which keeps the three from
        // moving in step.
        const auto tau = T + 2.1f * fi;
        const auto x0 = W * (0.1f + 0.8f * unitSin (0.3f * tau));
        const auto y0 = H * (0.2f + 0.6f * unitCos (0.25f * tau));
        const auto x1 = W * (0.2f + 0.7f * unitSin (0.4f * tau));
        const auto y1 = H * (0.3f + 0.5f * unitCos (0.35f * tau));
        const auto spacing = H * (0.015f + 0.01f * std::sin (0.8f * tau));
        const auto waveNumber = 0.015f + 0.01f * std::cos (0.9f * tau);
        const auto a0 = 0.08f + 0.02f * fi;
        const int n = 12 + 4 * i;
        const auto setColour = colour (sets[static_cast<size_t> (i)]);

        for (int j = 0; j < n; ++j)
        {
            const auto fj = static_cast<float> (j);
            const auto drift = 0.3f * W * (fj / static_cast<float> (n)) * std::sin (0.6f * tau + 0.4f * fj);
            const auto amplitude = (3.0f + 0.8f * fj) * (1.0f + 0.6f * std::sin (1.1f * tau + 0.3f * fj));
            const auto wavePhase = 0.4f * fj + 1.2f * tau + 1.5f * fi;
            const juce::Point<float> start (x0 + 0.1f * drift, y0 + fj * spacing);
            const juce::Point<float> end (x1 + 0.05f * drift, y1 + 0.8f * fj * spacing);
            const auto d = end - start;

            juce::Path path;
            path.startNewSubPath (start);

            for (int k = 1; k <= LINE_POINTS; ++k)
            {
                const auto t = static_cast<float> (k) / static_cast<float> (LINE_POINTS);
                // The sine follows the horizontal distance from the start, so waveNumber is in
                // radians per pixel: at 0.015 one wave takes about 419 pixels.
                path.lineTo (start.x + t * d.x,
                             start.y + t * d.y + amplitude * std::sin (t * d.x * waveNumber + wavePhase));
            }

            const auto width = 0.8f + 0.15f * fj + 0.5f * std::sin (2.3f * tau + 0.2f * fj);
            const auto alpha = juce::jlimit (
                0.0f, 1.0f, a0 + (0.25f - 0.008f * fj - a0) * unitSin (1.2f * tau + 0.3f * fj + 0.8f * fi));

            if (g.getClipBounds().isEmpty())
                continue;

            g.setColour (withAlphaFraction (setColour, alpha));
            g.strokePath (path,
                          juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }
    }

    // Comes last so that it lies over the lines as well; moved earlier, it would leave them
    // uncovered.
    BackgroundPaint::fillDarkOverlay (canvas);
}
