/*
 * Shared support for the navigation GUI tests: an editor that records what the cards ask of it, a
 * fixture that owns a real processor, and a counter of parameter writes. The fixture brings theme
 * and language to a known state before and after each test, and looks up parameters in the
 * processor's main state first and its crossfeed state second. The editor and the counter only
 * observe: they change no view flag and no parameter.
 */
#pragma once

#include "processor/VESKLimiterAudioProcessor.h"
#include "support/GuiTest.h"
#include "support/MessageLoop.h"
#include "theme/ThemeManager.h"
#include "theme/ThemeTestSupport.h"
#include "ui/navigation/EditorNavigationTarget.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace NavigationTest
{
/** Records every view operation the navigation cards ask for, with view flags a test can set. */
class FakeEditor : public EditorNavigationTarget
{
public:
    bool isGraphPanelShown() const override { return graphs; }
    bool isRightColumnOpen() const override { return rightColumn; }
    bool isCrossfeedPanelShown() const override { return crossfeed; }
    bool isCrossfeedVisualsShown() const override { return visuals; }
    bool isHelpPanelShown() const override { return help; }
    bool isMeterContainerShown() const override { return meters; }

    // The setters record the call and leave the flags alone, so after a click the getters still
    // report what the test has set.
    void setGraphPanelVisible (bool visible) override { record ("graphs", visible); }
    void setCrossfeedPanelVisible (bool visible) override { record ("crossfeed", visible); }
    void setCrossfeedVisualsVisible (bool visible) override { record ("visuals", visible); }
    void setRightColumnOpen (bool open) override { record ("rightColumn", open); }
    void setMeterContainerVisible (bool visible) override { record ("meters", visible); }
    void setHelpPanelShown (bool shown) override { record ("help", shown); }

    /** The calls so far as "name=0/1", joined by spaces. */
    juce::String callText() const { return calls.joinIntoString (" "); }

    bool graphs = false, rightColumn = false, crossfeed = false, visuals = false, help = false, meters = false;
    juce::StringArray calls;

private:
    void record (const char* name, bool on) { calls.add (juce::String (name) + "=" + (on ? "1" : "0")); }
};

/** GUI fixture with a real processor, the factory theme and English texts. */
class NavigationGuiTest : public TessaryTest::GuiTest
{
protected:
    void SetUp() override
    {
        TessaryTest::GuiTest::SetUp();
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::flushMessages();
        processor = std::make_unique<VESKLimiterAudioProcessor>();
    }

    void TearDown() override
    {
        // The processor goes while the base fixture is still set up. Theme and language are
        // restored because their singletons outlive the test, which may have changed them.
        processor.reset();
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::factory());
        LocaleManager::getInstance().loadLocale ("en");
        TessaryTest::flushMessages();
        TessaryTest::GuiTest::TearDown();
    }

    float value (const juce::String& id) const
    {
        auto* parameter = processor->parameters.getParameter (id);

        if (parameter == nullptr && processor->crossfeedState != nullptr)
            parameter = processor->crossfeedState->getParameter (id);

        // -1 lies outside the normalised range of 0 to 1, so an unknown id fails the comparison
        // and cannot pass for a switch that is off.
        return parameter != nullptr ? parameter->getValue() : -1.0f;
    }

    void set (const juce::String& id, bool on) const
    {
        auto* parameter = processor->parameters.getParameter (id);

        if (parameter == nullptr && processor->crossfeedState != nullptr)
            parameter = processor->crossfeedState->getParameter (id);

        // Leaves only this helper: the test is marked as failed but carries on after the call.
        ASSERT_NE (parameter, nullptr) << id;
        // Listeners run on the calling thread before this returns, so a test can play the host by
        // calling set from a thread of its own.
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
    }

    /** Sets the interface language parameter (0 en, 1 ru, 2 jp, 3 pt, 4 de, 5 es, 6 fr). */
    void setLanguageIndex (int index) const
    {
        auto* parameter =
            dynamic_cast<juce::RangedAudioParameter*> (processor->parameters.getParameter ("current_language"));
        ASSERT_NE (parameter, nullptr);
        // The setter takes a normalised value, so the index is first mapped through the
        // parameter's own range.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
    }

    std::unique_ptr<VESKLimiterAudioProcessor> processor;
};

/** Counts the values a parameter is set to (its listener), from any thread. */
class ParameterWrites : public juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterWrites (juce::AudioProcessorParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }

    // The parameter must outlive the counter. Counters local to a test meet this, as the processor
    // is destroyed later, in TearDown.
    ~ParameterWrites() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}

    // Atomic because the callback runs on whichever thread writes the parameter, while the test
    // reads the count on its own.
    std::atomic<int> count { 0 };

private:
    juce::AudioProcessorParameter& parameter;
};
} // namespace NavigationTest
