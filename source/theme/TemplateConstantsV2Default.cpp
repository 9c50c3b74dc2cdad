#include "theme/TemplateConstantsV2Default.h"

// Literal values only: the set depends on nothing, so any file may read it during start-up.
namespace TemplateConstantsV2Default
{
#define TESSARY_PALETTE_DEFINE_DEFAULT(group, member, colour)                                                          \
    namespace group                                                                                                    \
    {                                                                                                                  \
    const juce::Colour member { colour };                                                                              \
    }
TESSARY_PALETTE_DEFAULTS (TESSARY_PALETTE_DEFINE_DEFAULT)
#undef TESSARY_PALETTE_DEFINE_DEFAULT
} // namespace TemplateConstantsV2Default
