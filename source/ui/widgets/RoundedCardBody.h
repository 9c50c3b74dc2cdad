#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Everything that decides the pixels of a rounded card's body (the sunlight backing, the fill
    and the border), with every colour already read from the palette, and the paint that draws it.

    Two equal bodies paint the same pixels, which is what lets a card keep a picture of its body
    and check it against the current one at every paint. */
struct RoundedCardBody
{
    float width = 0.0f;
    float height = 0.0f;
    float radius = 0.0f;
    float borderWidth = 0.0f;
    bool backing = false;
    bool fill = false;
    bool border = false;
    std::array<juce::uint32, 2> backingColours {}; ///< ARGB, first and second
    std::array<juce::uint32, 2> fillColours {};    ///< ARGB, first and second
    std::array<juce::uint32, 4> borderColours {};  ///< ARGB, at 0, 0.08, 0.87 and 1

    /** Whether the body draws anything at all. */
    bool drawsAnything() const noexcept { return width > 0.0f && height > 0.0f && (backing || fill || border); }

    /** Draws the backing, the fill and the border in that order, each a diagonal gradient from
        the top-left to the bottom-right corner, and leaves the last of them as the fill. */
    void paint (juce::Graphics& g) const;

    /** Sets the fill that paint leaves behind (the last layer's gradient); nothing when no layer
        is drawn. */
    void applyFinalFill (juce::Graphics& g) const;

    bool operator== (const RoundedCardBody& other) const noexcept;
    bool operator!= (const RoundedCardBody& other) const noexcept { return ! operator== (other); }

private:
    juce::ColourGradient diagonal (const std::array<juce::uint32, 2>& colours) const;
    juce::ColourGradient borderGradient() const;
};
