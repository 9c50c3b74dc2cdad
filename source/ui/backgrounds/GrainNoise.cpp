/*
 * Renders film-grain frames from a seeded generator and works out which two frames a phase falls
 * between. framePosition splits the phase into a frame number and a fraction; seedForFrame turns
 * the number into the seed render starts from, and crossFadeMix turns the fraction into an
 * opacity. Every draw advances one state word, so adding, dropping or reordering a nextValue call
 * changes the rest of that pass.
 */
#include "ui/backgrounds/GrainNoise.h"

#include "ui/backgrounds/BackgroundPixels.h"

#include <cmath>

namespace GrainNoise
{
namespace
{
constexpr juce::uint32 FRAME_SEED_STEP = 7919u;
constexpr juce::uint32 FRAME_SEED_BASE = 12345u;
constexpr juce::uint32 SPECK_SEED_OFFSET = 42000u;
constexpr float FRAMES_PER_MINUTE = 60.0f * 0.25f; // one frame every four seconds
constexpr int CELL = 3;
constexpr float GRAIN_CHANCE = 0.08f;
constexpr int PIXELS_PER_SPECK = 8000;
} // namespace

juce::uint32 seedForFrame (juce::int32 frame) noexcept
{
    return static_cast<juce::uint32> (frame) * FRAME_SEED_STEP + FRAME_SEED_BASE;
}

FramePosition framePosition (float phase) noexcept
{
    const auto f = phase * FRAMES_PER_MINUTE;
    // Truncation gives a fraction in [0, 1) for a phase of zero or more: phase 0.5 makes f 7.5, so
    // frame 7 and fraction 0.5.
    const auto m = static_cast<juce::int32> (f);
    return { m, f - static_cast<float> (m) };
}

float crossFadeMix (float q) noexcept
{
    if (q < 0.15f)
        return 0.0f;

    if (q > 0.85f)
        return 1.0f;

    // For q = 0.325, u is 0.25 and the mix 0.0625 · 2.5 = 0.15625.
    const auto u = (q - 0.15f) / 0.7f;
    return u * u * (3.0f - 2.0f * u);
}

int speckCount (int width, int height) noexcept
{
    const auto area = width * height;
    return area >= PIXELS_PER_SPECK ? area / PIXELS_PER_SPECK : 0;
}

float nextValue (juce::uint32& state) noexcept
{
    state = state * 1103515245u + 12345u;
    return static_cast<float> ((state >> 16) & 0x7fffu) / 32768.0f;
}

void render (juce::Image& image, int width, int height, juce::uint32 seed, const Palette& palette, juce::uint32& state)
{
    if (image.isValid() && image.getWidth() == width && image.getHeight() == height)
        image.clear (image.getBounds());
    else
        image = juce::Image (juce::Image::ARGB, width, height, true);

    juce::Graphics g (image);
    state = seed;

    const auto colourFor = [&palette] (float v)
    { return palette[static_cast<size_t> (juce::jlimit (0, 4, static_cast<int> (5.0f * v)))]; };

    // The inclusive bound covers a partial last cell: height 10 gives rows 0, 3, 6 and 9. At
    // height 9 the row at 9 lies outside the image but still uses up draws.
    for (int y = 0; y <= CELL * (height / CELL); y += CELL)
    {
        for (int x = 0; x <= CELL * (width / CELL); x += CELL)
        {
            // A skipped cell takes one draw, a painted one four.
            if (nextValue (state) > GRAIN_CHANCE)
                continue;

            auto alpha = 0.03f + 0.08f * nextValue (state);

            if (nextValue (state) > 0.9f)
                alpha *= 2.5f;

            g.setColour (BackgroundPixels::withAlphaFraction (colourFor (nextValue (state)), alpha));
            g.fillRect (x, y, CELL, CELL);
        }
    }

    // Reseeding makes the specks independent of how many draws the grain took.
    state = seed + SPECK_SEED_OFFSET;

    for (int i = speckCount (width, height); --i >= 0;)
    {
        // Separate declarators are evaluated left to right, which fixes the order of the draws;
        // function arguments would not.
        const auto g1 = nextValue (state), g2 = nextValue (state), g3 = nextValue (state);
        const auto g4 = nextValue (state), g5 = nextValue (state);
        const auto side = 2.0f + 4.0f * g3;
        g.setColour (BackgroundPixels::withAlphaFraction (colourFor (g5), 0.02f + 0.06f * g4));
        g.fillEllipse (g1 * static_cast<float> (width), g2 * static_cast<float> (height), side, side);
    }
}
} // namespace GrainNoise
