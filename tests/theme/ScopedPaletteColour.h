#pragma once

#include "theme/PaletteWriter.h"

#include <juce_graphics/juce_graphics.h>

namespace TessaryTest
{
/** Writes one live palette constant as a theme change writes it: through the palette's writer,
    so that the palette's revision moves. */
inline void writePaletteColour (juce::Colour& constant, juce::Colour value)
{
    Theme::Detail::PaletteWriter (Theme::Detail::PalettePass::dark).set (constant, value);
}

/** Gives one live palette constant another value while it lives, and then its own back, each
    written as a theme change writes it. */
class ScopedPaletteColour
{
public:
    ScopedPaletteColour (juce::Colour& constantToChange, juce::Colour value)
        : constant (constantToChange)
        , saved (constantToChange)
    {
        writePaletteColour (constant, value);
    }

    ~ScopedPaletteColour() { writePaletteColour (constant, saved); }

private:
    juce::Colour& constant;
    const juce::Colour saved;

    JUCE_DECLARE_NON_COPYABLE (ScopedPaletteColour)
};
} // namespace TessaryTest
