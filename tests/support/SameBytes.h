#pragma once

#include <juce_graphics/juce_graphics.h>

namespace TessaryTest
{
/** Whether two images hold the same bytes, row by row as their pixels are stored: for a picture
    that must come out exactly as another (a kept picture against a fresh paint). Images of other
    sizes or formats are not the same. */
bool sameBytes (const juce::Image& a, const juce::Image& b);
} // namespace TessaryTest
