#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The one place that makes a juce::Font: the product's typeface at a height and style.

    The height is JUCE's font height in pixels (Noto Sans's ascender to descender); the style
    takes juce::Font's flags (plain, bold, italic, underlined). Fonts resolve their face through
    the default look-and-feel, so make them only while an AppLookAndFeelBase::ScopedDefault is
    held, on the message thread, and never in a static.
*/
namespace AppFont
{
/** A font of the given height and juce::Font style flags. */
juce::Font make (float height, int styleFlags = juce::Font::plain);

/** make (height, juce::Font::plain). */
juce::Font plain (float height);

/** make (height, juce::Font::bold). */
juce::Font bold (float height);
} // namespace AppFont
