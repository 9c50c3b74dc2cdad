/*
 * Turns the tracked rows of the palette list into an array of addresses sorted by rank, and copies
 * the colours behind them on request. The list macro is expanded once to check the ranks while
 * compiling and once to place the addresses.
 */
#include "theme/TrackedPaletteConstants.h"

#include "theme/TemplateConstantsV2.h"

namespace Theme::TrackedPaletteConstants
{
namespace
{
/** The ranks of the tracked rows, in list order. */
constexpr std::array<size_t, COUNT> trackedRanks {
#define TESSARY_PALETTE_RANK(group, member, colour, rank) rank,
#define TESSARY_PALETTE_NO_RANK(...)
    TESSARY_PALETTE_CONSTANTS (TESSARY_PALETTE_RANK, TESSARY_PALETTE_NO_RANK, TESSARY_PALETTE_NO_RANK)
#undef TESSARY_PALETTE_RANK
#undef TESSARY_PALETTE_NO_RANK
};

// COUNT ranks that are all below COUNT and all different must fill every place. With three rows,
// 2, 0, 1 passes, while 0, 1, 3 and 0, 1, 1 fail.
constexpr bool ranksAreEachPlaceOnce()
{
    std::array<bool, COUNT> taken {};

    for (const auto rank : trackedRanks)
    {
        if (rank >= COUNT || taken[rank])
            return false;

        taken[rank] = true;
    }

    return true;
}

static_assert (ranksAreEachPlaceOnce(), "the tracked ranks of PaletteConstantList.h must run from 0 without gaps");
} // namespace

const std::array<const juce::Colour*, COUNT>& getAll()
{
    static const auto all = []
    {
        namespace T = TemplateConstantsV2;

        // The rank check leaves no slot null, so snapshot can dereference every entry.
        std::array<const juce::Colour*, COUNT> byRank {};
#define TESSARY_PALETTE_PLACE(group, member, colour, rank) byRank[rank] = &T::group::member;
#define TESSARY_PALETTE_NO_PLACE(...)
        TESSARY_PALETTE_CONSTANTS (TESSARY_PALETTE_PLACE, TESSARY_PALETTE_NO_PLACE, TESSARY_PALETTE_NO_PLACE)
#undef TESSARY_PALETTE_PLACE
#undef TESSARY_PALETTE_NO_PLACE
        return byRank;
    }();

    return all;
}

std::vector<juce::Colour> snapshot()
{
    std::vector<juce::Colour> colours;
    colours.reserve (COUNT);

    for (const auto* constant : getAll())
        colours.push_back (*constant);

    return colours;
}
} // namespace Theme::TrackedPaletteConstants
