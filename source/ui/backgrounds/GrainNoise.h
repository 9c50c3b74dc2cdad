#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The film grain of the "Grain" background: a seeded 32-bit generator, one noise frame every four
    seconds of phase, and the cross-fade between two frames. The same seed, size and palette always
    give the same frame. */
namespace GrainNoise
{
/** The palette of one frame, read when it is rendered. */
using Palette = std::array<juce::Colour, 5>;

/** The seed of frame m: m·7919 + 12345 in wrapping 32-bit arithmetic. */
juce::uint32 seedForFrame (juce::int32 frame) noexcept;

/** Frame m and the fraction q of the way to frame m + 1 for a phase in minutes. */
struct FramePosition
{
    juce::int32 frame = 0;
    float fraction = 0.0f;
};

FramePosition framePosition (float phase) noexcept;

/** Opacity of frame m + 1 over frame m: 0 until q = 0.15, 1 after 0.85, a smoothstep between. */
float crossFadeMix (float fraction) noexcept;

/** Specks of a w × h frame: w·h / 8000, none below 8000 pixels. */
int speckCount (int width, int height) noexcept;

/** Steps the linear congruential generator and returns its next value in [0, 1). */
float nextValue (juce::uint32& state) noexcept;

/** Renders one frame into the image (reused when it is already w × h, else replaced; always
    cleared first). The generator state is left where the frame ended. */
void render (juce::Image& image, int width, int height, juce::uint32 seed, const Palette& palette, juce::uint32& state);
} // namespace GrainNoise
