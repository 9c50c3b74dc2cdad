#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A horizontal slider that moves by the distance dragged instead of jumping to the click:
    180 pixels cross the whole range, 818 with Shift held for fine moves. Double-click and the
    wheel behave as a plain slider's. */
class PolarRelativeDragSlider : public juce::Slider
{
public:
    /** Pixels of drag that cross the whole range, and with Shift held. */
    static constexpr double PIXELS_PER_RANGE = 180.0;
    static constexpr double FINE_PIXELS_PER_RANGE = 180.0 / 0.22;

    PolarRelativeDragSlider() = default;

    /** Called on every mouse-down and mouse-up (may be empty). */
    std::function<void()> onDragBegan, onDragEnded;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** The value a drag of `dragPixels` from `startValue` reaches, limited to the range. */
    static double draggedValue (double startValue, double dragPixels, double minimum, double maximum,
                                bool fine) noexcept;

private:
    juce::Point<float> dragStart;
    double dragStartValue = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarRelativeDragSlider)
};
