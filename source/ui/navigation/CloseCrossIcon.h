#pragma once

#include <juce_core/juce_core.h>

/** The drawers' close cross: a 24 x 24 SVG with a transparent full-size path and one white path
    (tinted by the button). */
namespace CloseCrossIcon
{
juce::String getSvg();
}
