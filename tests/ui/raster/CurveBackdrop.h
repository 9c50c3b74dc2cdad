#pragma once

#include <juce_graphics/juce_graphics.h>

namespace SpectrumViewTest
{
/** A backdrop for the FFT curves to blend over: an opaque dark ramp with a translucent band. */
inline juce::Image curveBackdrop (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff101820), 0, 0, juce::Colour (0xff302040), (float) w, (float) h, false));
    g.fillAll();
    g.setColour (juce::Colour (0x40ffffff));
    g.fillRect (0, h / 3, w, h / 6);
    return image;
}
} // namespace SpectrumViewTest
