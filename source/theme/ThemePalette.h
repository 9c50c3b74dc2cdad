/*
 * Carries the derived colours by value and computes nothing itself. A default-constructed
 * juce::Colour is transparent black, so a field that the filling code forgets still compiles and
 * then paints nothing, which makes such an omission easy to miss.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Theme
{
/** The 22 base colours derived from the theme seeds. */
struct ThemePalette
{
    juce::Colour darkBg;
    juce::Colour darkBgRaised;
    juce::Colour darkPurpleBlack;
    juce::Colour backgroundColour1;
    juce::Colour darkNavy;
    juce::Colour borderAccent1;
    juce::Colour borderGray;
    juce::Colour textPrimary;
    juce::Colour textSecondary;
    juce::Colour textHint;
    juce::Colour accentPink;
    juce::Colour accentPinkBright;
    juce::Colour accentPurple;
    juce::Colour hoverPurple;
    juce::Colour purpleMagenta;
    juce::Colour successGreen;
    juce::Colour warningOrange;
    juce::Colour danger;
    juce::Colour leftChannel;
    juce::Colour rightChannel;
    juce::Colour waveformPurple;
    juce::Colour waveformPink;
};
} // namespace Theme
