/*
 * Converts routes to names and back through one table indexed by the enum's value, so the table's
 * order must match the enum's.
 */
#include "ui/editor/MainEditorRoute.h"

#include <array>

namespace
{
constexpr std::array<const char*, 8> ROUTE_NAMES { "input",     "hearing_correction", "limiter",
                                                   "crossfeed", "corrective_eq",      "macro",
                                                   "graphs",    "essentials" };
} // namespace

juce::String mainEditorRouteName (MainEditorRoute route)
{
    const auto index = (size_t) route;
    // A value outside the table gives an empty string.
    return index < ROUTE_NAMES.size() ? juce::String (ROUTE_NAMES[index]) : juce::String();
}

std::optional<MainEditorRoute> mainEditorRouteFromName (const juce::String& name)
{
    // The comparison is case-sensitive, and an unknown name gives nullopt.
    for (size_t i = 0; i < ROUTE_NAMES.size(); ++i)
        if (name == ROUTE_NAMES[i])
            return (MainEditorRoute) i;

    return std::nullopt;
}
