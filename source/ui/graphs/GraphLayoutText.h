#pragma once

#include "ui/graphs/GraphLayoutState.h"

#include <string>

namespace GraphLayout
{
/** Largest pixel value (locked tile size, divider position) that a layout text can carry. */
inline constexpr int MAX_LAYOUT_PX = 100000;
/** Range of tile weights that a layout text can carry. */
inline constexpr float MIN_LAYOUT_WEIGHT = 0.0001f;
inline constexpr float MAX_LAYOUT_WEIGHT = 10000.0f;

/** Writes the state as the layout text: one GraphLayout element with Graph and Divider children,
    LF line ends, numbers written locale-free. Graphs of kind mobile are left out. */
std::string serialize (const GraphLayoutState& state);

/** Reads a layout text. Returns true when a GraphLayout element was found and then replaces the
    whole state (defaults for whatever the text leaves out); returns false and leaves the state
    untouched otherwise. Never throws; unknown elements, attributes and values are ignored. */
bool parse (const std::string& text, GraphLayoutState& state);
} // namespace GraphLayout
