/*
 * Supplies the fixture and the recording helpers for window tests. The fixture swaps a recorder in
 * for the real window ordering, then builds and prepares a processor; teardown undoes this in
 * reverse, with a message pump in between. The two watchers register as JUCE listeners for their
 * own lifetime and collect what happened to one parameter or one component, so a test can act
 * first and inspect the records afterwards.
 */
#pragma once

#include "processor/VESKLimiterAudioProcessor.h"
#include "standalone/XErrorTolerance.h"
#include "support/MessageLoop.h"
#include "theme/ThemeTestSupport.h"
#include "ui/graphs/ChildWindowHelper.h"
#include "ui/graphs/windows/WindowOrdering.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace WindowTest
{
/** Records the ordering requests instead of touching the desktop. */
class RecordingWindowOrdering final : public WindowOrdering
{
public:
    // Both pointers are kept for comparison only; a recorded window may already be destroyed when
    // a test reads the call.
    struct Call
    {
        juce::TopLevelWindow* window;
        juce::Component* parent;
    };

    void orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent) override
    {
        orderCalls.push_back ({ window, parent });
    }

    void detachChildWindowsForParent (juce::Component* parent) override { detachCalls.push_back (parent); }

    std::vector<Call> orderCalls;
    std::vector<juce::Component*> detachCalls;
};

/** Counts the value changes of one parameter (each setValueNotifyingHost that reaches it). */
class ParameterWrites final : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterWrites (juce::RangedAudioParameter& watched)
        : parameter (watched)
    {
        parameter.addListener (this);
    }

    // Unregistering would touch the parameter, so a test that destroys the processor first must
    // call forgetParameter() before this runs.
    ~ParameterWrites() override
    {
        if (! parameterGone)
            parameter.removeListener (this);
    }

    /** For a parameter destroyed while watched (with its processor). */
    void forgetParameter() noexcept { parameterGone = true; }

    // Normalised values in the order they arrived; the size is the number of notifications.
    std::vector<float> values;

private:
    void parameterValueChanged (int, float newValue) override { values.push_back (newValue); }
    void parameterGestureChanged (int, bool) override {}

    juce::RangedAudioParameter& parameter;
    bool parameterGone = false;
};

/** Counts the deletions of one component. */
class DeletionWatch final : private juce::ComponentListener
{
public:
    // A null component is accepted: nothing is registered and the count stays 0.
    explicit DeletionWatch (juce::Component* watched)
        : component (watched)
    {
        if (component != nullptr)
            component->addComponentListener (this);
    }

    ~DeletionWatch() override
    {
        if (component != nullptr)
            component->removeComponentListener (this);
    }

    int deletions = 0;
    std::function<void()> onDeletion;

private:
    void componentBeingDeleted (juce::Component&) override
    {
        // The count is raised and the pointer cleared before the callback, so onDeletion already
        // sees the deletion, and the destructor will not unregister from a dead component.
        ++deletions;
        component = nullptr;
        if (onDeletion != nullptr)
            onDeletion();
    }

    juce::Component* component;
};

/** A prepared processor (48 kHz), the factory theme, English, X errors tolerated and the window
    ordering recorded. */
class WindowGuiTest : public WidgetTest::WidgetGuiTest
{
protected:
    void SetUp() override
    {
        WidgetGuiTest::SetUp();
        TessaryTest::tolerateXErrors();
        LocaleManager::getInstance().loadLocale ("en");
        // The helper now points at a member of this fixture, so the earlier ordering is kept and
        // must be put back before the fixture dies.
        previousOrdering = ChildWindowHelper::setWindowOrdering (&ordering);
        processor = std::make_unique<VESKLimiterAudioProcessor>();
        // This sets the rate and block size the processor reports about itself; prepareToPlay gets
        // the same numbers so the two agree.
        processor->setRateAndBufferSizeDetails (48000.0, 512);
        processor->prepareToPlay (48000.0, 512);
    }

    void TearDown() override
    {
        // The processor goes first and messages are pumped while the recorder is still installed,
        // so late ordering requests do not reach the real desktop ordering.
        processor.reset();
        TessaryTest::pumpMessages (20);
        ChildWindowHelper::setWindowOrdering (previousOrdering);
        WidgetGuiTest::TearDown();
    }

    juce::AudioProcessorValueTreeState& parameters() { return processor->parameters; }

    // The id must exist: getParameter returns null for an unknown one, and the result is
    // dereferenced here.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *parameters().getParameter (id); }

    float value (const juce::String& id) { return parameter (id).getValue(); }

    void setValue (const juce::String& id, float normalised) { parameter (id).setValueNotifyingHost (normalised); }

    RecordingWindowOrdering ordering;
    WindowOrdering* previousOrdering = nullptr;
    std::unique_ptr<VESKLimiterAudioProcessor> processor;
};
} // namespace WindowTest
