/*
 * Turns horizontal mouse travel into a value change measured from the press, not from the previous
 * event, so rounding to the slider's step does not build up during a drag.
 */
#include "ui/graphs/stereo/PolarRelativeDragSlider.h"

void PolarRelativeDragSlider::mouseDown (const juce::MouseEvent& e)
{
    // The base class is left out on purpose: a click never moves the value.
    dragStart = e.position;
    dragStartValue = getValue();

    if (onDragBegan)
        onDragBegan();
}

void PolarRelativeDragSlider::mouseDrag (const juce::MouseEvent& e)
{
    const auto minimum = getMinimum();
    const auto maximum = getMaximum();
    if (maximum - minimum <= 0.0)
        return;

    setValue (
        draggedValue (dragStartValue, (double) (e.position.x - dragStart.x), minimum, maximum, e.mods.isShiftDown()),
        juce::sendNotificationAsync);
}

void PolarRelativeDragSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);

    if (onDragEnded)
        onDragEnded();
}

double PolarRelativeDragSlider::draggedValue (double startValue, double dragPixels, double minimum, double maximum,
                                              bool fine) noexcept
{
    const auto range = maximum - minimum;
    if (range <= 0.0)
        return startValue;

    const auto pixels = fine ? FINE_PIXELS_PER_RANGE : PIXELS_PER_RANGE;
    // Over a range of 360, 90 pixels add 180, or about 39.6 in fine mode. Pressing Shift mid-drag
    // rescales the whole distance since the press.
    return juce::jlimit (minimum, maximum, startValue + dragPixels / pixels * range);
}
