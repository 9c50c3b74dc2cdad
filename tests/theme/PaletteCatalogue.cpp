/*
 * Expands the two constant lists into vectors, built on first use and then shared, whose entries
 * hold each constant's names, constness and address, so reading through an entry gives the current
 * colour.
 */
#include "theme/PaletteCatalogue.h"

#include "theme/TemplateConstantsV2.h"
#include "theme/TemplateConstantsV2Default.h"

// Expanded from theme/PaletteConstantList.h; the tests compare it with tests/data/theme.

namespace TessaryTest
{
// T is looked up where the macro expands, so each function's own alias picks the namespace.
#define TESSARY_PALETTE_ENTRY(group, member, ...) makeEntry (#group, #member, T::group::member),

const std::vector<PaletteEntry>& paletteEntries()
{
    namespace T = TemplateConstantsV2;

    static const std::vector<PaletteEntry> entries { TESSARY_PALETTE_CONSTANTS (
        TESSARY_PALETTE_ENTRY, TESSARY_PALETTE_ENTRY, TESSARY_PALETTE_ENTRY) };
    return entries;
}

const std::vector<PaletteEntry>& defaultEntries()
{
    namespace T = TemplateConstantsV2Default;

    static const std::vector<PaletteEntry> entries { TESSARY_PALETTE_DEFAULTS (TESSARY_PALETTE_ENTRY) };
    return entries;
}

#undef TESSARY_PALETTE_ENTRY
} // namespace TessaryTest
