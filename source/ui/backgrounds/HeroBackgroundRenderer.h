#pragma once

#include "ui/backgrounds/HeroBackgroundStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace HeroBackground
{
/** Draws the parts of a hero picture that are not images: the soft elliptical glows and the logo
    mark's outline, parsed once per process from the embedded SVG lock-up. */
class Renderer
{
public:
    /** Fills the area with a soft glow about the centre, radii rx and ry, in the Style's glow
        colour (brightness-multiplied) scaled by its glow strength; nothing when the strength is 0
        or less. */
    static void fillGlow (juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> centre, float rx, float ry,
                          const Style& style);

    /** The mark: the largest "path" of the embedded SVG by bounding-box area (the first of equal
        ones), in the document's own units; empty when the document has none. */
    static const juce::Path& getLogoMarkPath();

    /** The same rule applied to any SVG text. */
    static juce::Path findLargestPath (const juce::String& svgText);

private:
    Renderer() = delete;
};
} // namespace HeroBackground
