#pragma once

#include "parameters/ParameterLayout.h"
#include "support/ParameterTreeHost.h"
#include "ui/widgets/ThemedWidgetTest.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace StereoViewTest
{
/** Renders a component (and its children) into a fresh ARGB image, at a scale, over a backdrop
    colour (transparent by default). */
inline juce::Image render (juce::Component& component, float scale = 1.0f,
                           juce::Colour backdrop = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) component.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) component.getHeight() * scale)), true);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, false);
    return image;
}

/** render() over black, for colour checks. */
inline juce::Image renderOnBlack (juce::Component& component)
{
    return render (component, 1.0f, juce::Colours::black);
}

/** How far apart two colours are, summed over red, green and blue. */
inline int distance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
           + std::abs (a.getBlue() - b.getBlue());
}

/** GUI fixture with the product's parameter tree and the factory theme. */
class StereoGuiTest : public TessaryTest::ThemedWidgetTest
{
protected:
    std::unique_ptr<TessaryTest::ParameterTreeHost> host =
        std::make_unique<TessaryTest::ParameterTreeHost> (Parameters::createParameterLayout());
    juce::AudioProcessorValueTreeState& state = host->parameters;
};
} // namespace StereoViewTest
