#pragma once

#include <juce_core/juce_core.h>

/** The ids of the library panel's pages. */
namespace LibraryPages
{
/** The preset browser's page: "presets". */
extern const juce::String presets;
} // namespace LibraryPages
