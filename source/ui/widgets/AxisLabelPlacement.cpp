/*
 * Picks labels greedily: candidates are visited in rank order, and each one kept blocks later ones
 * that come too close. The result is indexed like the input, not by rank.
 */
#include "ui/widgets/AxisLabelPlacement.h"

#include <algorithm>
#include <numeric>

namespace AxisLabelPlacement
{
std::vector<bool> choose (std::span<const Candidate> candidates, std::span<const juce::Rectangle<int>> obstacles,
                          int gapPx, int verticalGapPx)
{
    std::vector<size_t> order (candidates.size());
    std::iota (order.begin(), order.end(), size_t { 0 });
    // The stable sort keeps axis order among equal ranks.
    std::stable_sort (order.begin(), order.end(),
                      [&candidates] (size_t a, size_t b) { return candidates[a].rank < candidates[b].rank; });

    std::vector<bool> kept (candidates.size(), false);
    std::vector<juce::Rectangle<int>> taken;
    taken.reserve (candidates.size());

    for (const auto index : order)
    {
        const auto ink = candidates[index].ink;
        if (ink.isEmpty())
            continue;

        // Only the newcomer is grown, so the gap counts once between two labels. With a gap of 3,
        // a kept label ending at x = 50 blocks one starting at 52 but not one at 53.
        const auto grown = ink.expanded (juce::jmax (0, gapPx), juce::jmax (0, verticalGapPx));
        const auto meets = [&grown] (const juce::Rectangle<int>& other) { return grown.intersects (other); };

        if (std::any_of (taken.begin(), taken.end(), meets) || std::any_of (obstacles.begin(), obstacles.end(), meets))
            continue;

        kept[index] = true;
        taken.push_back (ink);
    }

    return kept;
}

juce::Rectangle<int> inkOf (juce::Rectangle<int> box, int textWidth, int textHeight, juce::Justification justification)
{
    textWidth = juce::jmax (0, textWidth);
    textHeight = juce::jmax (0, textHeight);

    return justification.appliedToRectangle (juce::Rectangle<int> (textWidth, textHeight), box);
}
} // namespace AxisLabelPlacement
