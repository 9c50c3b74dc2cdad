#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The skin of the perspective card's sliders: a thin track, a fill from the left end or, with the
    slider property "centeredFill", from "centerValue" (negative side in its own colour), and a
    two-disc thumb. A disabled slider draws at 34 % of each colour's alpha. */
class PolarPerspectiveSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PolarPerspectiveSliderLookAndFeel() = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarPerspectiveSliderLookAndFeel)
};
