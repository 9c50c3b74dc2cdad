#pragma once

#include "theme/PaletteCatalogue.h"
#include "theme/PaletteWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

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

/** For each live palette colour in turn: gives it another value in every channel, the alpha byte
    included, and calls `whileChanged`; then gives it its own back and calls `afterwards`. For
    tests that each colour changed alone reaches every picture drawn with it. */
inline void forEachLiveColourChangedAlone (const std::function<void (const PaletteEntry&)>& whileChanged,
                                           const std::function<void (const PaletteEntry&)>& afterwards)
{
    for (const auto& entry : paletteEntries())
    {
        if (! entry.live)
            continue;

        // A live constant is not const: the catalogue only reads it.
        auto& colour = const_cast<juce::Colour&> (*entry.colour);
        {
            const ScopedPaletteColour changed (colour, juce::Colour (colour.getARGB() ^ 0x40808080u));
            whileChanged (entry);
        }
        afterwards (entry);
    }
}
} // namespace TessaryTest
