#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Theme::SvgIcon
{
/** A 24 × 24 inline SVG icon as a drawable recoloured with one theme colour: black, white, the
    current primary text colour and the current icon colour are each replaced by the colour (the
    product's icons are drawn in white). Empty for empty text, text that is not an XML document or
    a document that is not an SVG drawing. */
std::unique_ptr<juce::Drawable> createTintedDrawableFromSvg (const juce::String& svgText, juce::Colour colour);

/** Replaces the same four colours in a drawable (the recolouring step alone, for drawing a copy of
    an icon in another colour). */
void tintDrawable (juce::Drawable& drawable, juce::Colour colour);

/** A copy of an icon recoloured the same way (only an icon in one of the four colours changes);
    empty for a null icon. */
std::unique_ptr<juce::Drawable> createRetintedCopy (const juce::Drawable* drawable, juce::Colour colour);
} // namespace Theme::SvgIcon
