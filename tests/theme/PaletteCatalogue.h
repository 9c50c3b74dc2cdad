#pragma once

#include <juce_graphics/juce_graphics.h>

#include <type_traits>
#include <vector>

namespace TessaryTest
{
/** One palette constant as the code declares it: where it lives and whether it is writable. */
struct PaletteEntry
{
    const char* group;
    const char* name;
    const juce::Colour* colour;
    bool live;
};

template <typename ColourType>
PaletteEntry makeEntry (const char* group, const char* name, ColourType& colour)
{
    return { group, name, &colour, ! std::is_const_v<ColourType> };
}

/** Every colour constant of TemplateConstantsV2 (the backing flag excepted), in declaration order. */
const std::vector<PaletteEntry>& paletteEntries();

/** Every member of TemplateConstantsV2Default, in declaration order. */
const std::vector<PaletteEntry>& defaultEntries();
} // namespace TessaryTest
