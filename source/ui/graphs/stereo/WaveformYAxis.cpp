/*
 * Hands mouse enter, exit and wheel events to optional callbacks, onHover with true or false and
 * onWheel; an unset one drops the event.
 */
#include "ui/graphs/stereo/WaveformYAxis.h"

namespace WaveformYAxis
{
void InteractionZone::mouseEnter (const juce::MouseEvent&)
{
    if (onHover)
        onHover (true);
}

void InteractionZone::mouseExit (const juce::MouseEvent&)
{
    if (onHover)
        onHover (false);
}

void InteractionZone::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (onWheel)
        onWheel (wheel);
}
} // namespace WaveformYAxis
