#pragma once

#include "processor/VESKLimiterAudioProcessor.h"
#include "support/Languages.h"
#include "support/MessageLoop.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/ThemedWidgetTest.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace MeterTest
{
/** GUI fixture with a real processor (never prepared unless a test does it), the factory theme,
    English texts, and a parent for panels that only work inside one. */
class MeterGuiTest : public TessaryTest::ThemedWidgetTest
{
protected:
    void SetUp() override
    {
        ThemedWidgetTest::SetUp();
        setLanguage ("en", 0);
        parent.setSize (1200, 800);
    }

    void TearDown() override
    {
        setLanguage ("en", 0);
        ThemedWidgetTest::TearDown();
    }

    /** Switches language as the editor does: the parameter, then the texts, then a pump. */
    void setLanguage (const juce::String& code, int index)
    {
        TessaryTest::selectLanguage (processor->parameters, { code, index });
        TessaryTest::pumpMessages (10);
    }

    void setParameter (const char* id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float parameterValue (const char* id)
    {
        auto* parameter = processor->parameters.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    std::unique_ptr<VESKLimiterAudioProcessor> processor = std::make_unique<VESKLimiterAudioProcessor>();
    juce::Component parent;
};

/** Renders a component and its children into an ARGB image over a backdrop. */
inline juce::Image render (juce::Component& component, juce::Colour backdrop = juce::Colours::transparentBlack)
{
    return WidgetTest::render (component, backdrop);
}

/** Squared distance of two colours' RGB. */
inline int colourDistance (juce::Colour a, juce::Colour b)
{
    const int r = a.getRed() - b.getRed(), g = a.getGreen() - b.getGreen(), bl = a.getBlue() - b.getBlue();
    return r * r + g * g + bl * bl;
}
} // namespace MeterTest
