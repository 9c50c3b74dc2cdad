/*
 * Gives the palette colours their storage by expanding one constant list with three macros, and
 * keeps the counter that marks palette changes. Live and tracked entries become mutable colours,
 * fixed entries const ones. The counter starts at 1 and moves only through advancePaletteRevision.
 */
#include "theme/TemplateConstantsV2.h"

// Every start-up value is a literal, so no member depends on the initialisation of another file.
namespace TemplateConstantsV2
{
#define TESSARY_PALETTE_DEFINE_LIVE(group, member, colour)                                                             \
    namespace group                                                                                                    \
    {                                                                                                                  \
    juce::Colour member { colour };                                                                                    \
    }
#define TESSARY_PALETTE_DEFINE_TRACKED(group, member, colour, rank) TESSARY_PALETTE_DEFINE_LIVE (group, member, colour)
// A const at namespace scope has internal linkage by default; the extern declarations in the
// included header are what make these definitions visible to other files.
#define TESSARY_PALETTE_DEFINE_FIXED(group, member, colour)                                                            \
    namespace group                                                                                                    \
    {                                                                                                                  \
    const juce::Colour member { colour };                                                                              \
    }
TESSARY_PALETTE_CONSTANTS (TESSARY_PALETTE_DEFINE_TRACKED, TESSARY_PALETTE_DEFINE_LIVE, TESSARY_PALETTE_DEFINE_FIXED)
#undef TESSARY_PALETTE_DEFINE_TRACKED
#undef TESSARY_PALETTE_DEFINE_LIVE
#undef TESSARY_PALETTE_DEFINE_FIXED

namespace RoundedPanel
{
bool MOBILE_BACKING_ENABLED = false;
} // namespace RoundedPanel

namespace
{
// Message thread only, as the constants it stands for.
juce::uint32 paletteRevision = 1;
} // namespace

juce::uint32 getPaletteRevision() noexcept
{
    return paletteRevision;
}

void advancePaletteRevision() noexcept
{
    // Unsigned, so after the largest value it wraps to 0. Test revisions for being equal, not for
    // being larger.
    ++paletteRevision;
}
} // namespace TemplateConstantsV2
