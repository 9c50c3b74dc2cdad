#pragma once

#include "ui/widgets/AppLookAndFeelBase.h"

/** The shared look of the editor's controls: pill scroll-bar thumbs without a track, tick-box
    toggles, linear sliders with tick marks and a thumb beside the track, rotary sliders as two
    arcs with a pointer dot, an 18-pixel text-button font, and the colours of popup menus, combo
    boxes, scroll bars and tooltips (taken from the palette when it is built).

    Panels own one instance each and install it on their controls; it must outlive them. Its
    drawing reads the live palette. Message thread only. */
class AppDesLookAndFeel : public AppLookAndFeelBase
{
public:
    /** Thumbs this long or longer are invisible. */
    static constexpr int LONGEST_VISIBLE_THUMB = 150;

    AppDesLookAndFeel();
    ~AppDesLookAndFeel() override;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Whether a slider gets the thick "control" track: the first ancestor (from its parent up)
        whose name contains "Control" and not "Pass" makes it one. */
    static bool isControlSlider (const juce::Component& slider);

private:
    juce::Font textButtonFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppDesLookAndFeel)
};
