#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Theme::Detail
{
/** Reads CSS-style colour text: white space anywhere is ignored, one optional "#" or "0x" prefix,
    then RRGGBB or RRGGBBAA in hex. On failure returns false and leaves the colour untouched. */
bool parseCssHex (juce::String text, juce::Colour& colour);

/** "#RRGGBB" in upper-case hex; alpha is dropped. */
juce::String toRgbHex (juce::Colour colour);
} // namespace Theme::Detail
