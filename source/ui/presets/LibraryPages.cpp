/*
 * Defines the page id string that the header declares as extern.
 */
#include "ui/presets/LibraryPages.h"

namespace LibraryPages
{
const juce::String presets { "presets" };
} // namespace LibraryPages
