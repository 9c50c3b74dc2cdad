#pragma once

#include "dsp/crossfeed/CrossfeedParameterList.h"

#include <array>
#include <cstddef>
#include <string_view>

/** The crossfeed parameter ids as compile-time text, expanded from the one parameter list, so that
    a group of them is named by the position of an id (checked while compiling) rather than
    written out again. */
namespace CrossfeedParameterIds
{
#define TESSARY_CROSSFEED_ID_TEXT(id, ...) std::string_view { #id },
/** Every id, in declaration order. */
inline constexpr std::array all { TESSARY_CROSSFEED_PARAMETERS (TESSARY_CROSSFEED_ID_TEXT, TESSARY_CROSSFEED_ID_TEXT) };
#undef TESSARY_CROSSFEED_ID_TEXT

/** The position of the id in the list, or the list's size when it is not there. */
constexpr std::size_t indexOf (std::string_view id) noexcept
{
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == id)
            return i;

    return all.size();
}
} // namespace CrossfeedParameterIds
