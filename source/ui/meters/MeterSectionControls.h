#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What the column and row meter sections do alike with their title, gain value box and gain
    slider. Message thread only. */
namespace MeterSectionControls
{
/** The bar's range, dB: levels, and gain reduction. */
inline constexpr float LEVEL_MIN_DB = -100.0f;
inline constexpr float LEVEL_MAX_DB = 6.0f;
inline constexpr float REDUCTION_MIN_DB = 0.0f;
inline constexpr float REDUCTION_MAX_DB = 20.0f;

/** The width of a text in a font, rounded up to whole pixels. */
int textWidth (const juce::Font& font, const juce::String& text);

/** The editable value box: "0.0" in the value font, kept as an image except while it is being
    edited (the editor set up for gains), opened by a click, with the tooltip; text typed into it
    goes to `commit`. */
void setUpValueBox (juce::Label& box, float fontHeight, juce::Justification justification, const char* tooltip,
                    std::function<void()> commit);

/** The gain slider in the style and look: no text box, thumb shown, enabled and opaque, the
    palette's thumb and track colours, kept as an image; a move calls `onMove`. */
void setUpGainSlider (juce::Slider& slider, juce::Slider::SliderStyle style, juce::LookAndFeel& look,
                      std::function<void()> onMove);

/** The palette's thumb and track colours on the gain slider. */
void applySliderColours (juce::Slider& slider);

/** The palette's colours on the title and the value box. */
void applyLabelColours (juce::Label& title, juce::Label& valueBox);
} // namespace MeterSectionControls
