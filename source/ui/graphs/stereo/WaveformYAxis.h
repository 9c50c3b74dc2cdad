#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

/** The dB axis of the waveform view. */
namespace WaveformYAxis
{
/** The lower end of the axis for each y-range value 0 … 9; values between two indices are
    interpolated linearly. The top of the axis is always +2 dB. */
inline constexpr std::array<float, 10> kDbAnchors { -8.0f,  -12.0f, -16.0f, -20.0f, -24.0f,
                                                    -30.0f, -36.0f, -42.0f, -50.0f, -60.0f };

/** The strip left of the plot: the mouse wheel over it zooms the dB axis, and it lights up while
    the pointer is over it. */
class InteractionZone : public juce::Component
{
public:
    InteractionZone() = default;

    /** Called with every wheel move over the strip. */
    std::function<void (const juce::MouseWheelDetails&)> onWheel;
    /** Called with true when the pointer enters, false when it leaves. */
    std::function<void (bool)> onHover;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractionZone)
};
} // namespace WaveformYAxis
