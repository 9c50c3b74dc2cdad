#pragma once

#include "processor/VESKLimiterAudioProcessor.h"
#include "support/Languages.h"
#include "support/MessageLoop.h"
#include "ui/locale/LocaleManager.h"
#include "ui/meters/CompositeMeter.h"
#include "ui/meters/MeterLevelSource.h"
#include "ui/widgets/ThemedWidgetTest.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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

/** Gives a panel's meters a spread of levels: every value of its level source, inputs and outputs
    apart and the peaks above the averages. */
template <typename Panel>
void setLevels (Panel& panel)
{
    const float values[] = { 3, -8, -12, -18, -12, -18, -2, -6, -9, -14, -9, -14, 6, 3, 4, 2, 4, 2 };
    for (int i = 0; i < MeterLevelSource::NUM_VALUES; ++i)
        panel.levels.setValue (i, values[i]);
}

/** Ticks every bar meter under the component often enough for the ballistics to settle and the
    held numbers to show. */
inline void settleMeters (juce::Component& component)
{
    std::vector<Gui::CompositeMeter*> meters;
    const std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        if (auto* meter = dynamic_cast<Gui::CompositeMeter*> (&c))
            meters.push_back (meter);
        for (auto* child : c.getChildren())
            collect (*child);
    };
    collect (component);

    for (int i = 0; i < 40; ++i)
        for (auto* meter : meters)
            meter->refresh();
}

/** Squared distance of two colours' RGB. */
inline int colourDistance (juce::Colour a, juce::Colour b)
{
    const int r = a.getRed() - b.getRed(), g = a.getGreen() - b.getGreen(), bl = a.getBlue() - b.getBlue();
    return r * r + g * g + bl * bl;
}
} // namespace MeterTest
