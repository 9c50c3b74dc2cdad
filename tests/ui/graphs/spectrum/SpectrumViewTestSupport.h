#pragma once

#include "analysis/SharedFFTBuffer.h"
#include "parameters/ParameterLayout.h"
#include "support/MessageLoop.h"
#include "support/ParameterTreeHost.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppTypefaceProvider.h"
#include "ui/widgets/ThemedWidgetTest.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>

namespace SpectrumViewTest
{
/** GUI fixture with the product's parameter tree, the factory theme and English texts. */
class SpectrumGuiTest : public TessaryTest::ThemedWidgetTest
{
protected:
    void SetUp() override
    {
        ThemedWidgetTest::SetUp();
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (10);
    }

    void TearDown() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::pumpMessages (10);
        ThemedWidgetTest::TearDown();
    }

    /** Sets a parameter to a plain value, as the host or a preset would. */
    void setParameter (const char* id, float plainValue) const
    {
        auto* parameter = state.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float parameterValue (const char* id) const
    {
        auto* parameter = state.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    std::unique_ptr<TessaryTest::ParameterTreeHost> host =
        std::make_unique<TessaryTest::ParameterTreeHost> (Parameters::createParameterLayout());
    juce::AudioProcessorValueTreeState& state = host->parameters;
};

/** Writes `count` samples of a sine (both channels) into the ring. */
inline void writeTone (SharedVisualization::SharedFFTBuffer& ring, double frequency, double rate, int count, int& phase)
{
    for (int i = 0; i < count; ++i)
    {
        StereoSampleEntry entry;
        entry.left = entry.right =
            (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * phase++ / rate));
        ring.write (entry);
    }
}

/** Renders a component and its children into an ARGB image over a backdrop. */
inline juce::Image render (juce::Component& component, juce::Colour backdrop = juce::Colours::black)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()),
                       true);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    component.paintEntireComponent (g, false);
    return image;
}

/** The characters of a text that the product's typeface cannot draw. */
inline juce::String missingGlyphs (const juce::String& text, bool bold = false)
{
    juce::String missing;
    for (auto c : AppTypefaceProvider::getInstance().findMissingCharacters (text, bold))
        missing += juce::String::charToString (c);
    return missing;
}
} // namespace SpectrumViewTest
