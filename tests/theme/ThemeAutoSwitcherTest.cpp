#include "theme/TemplateConstantsV2.h"
#include "theme/ThemeAutoSwitcher.h"
#include "theme/ThemeTestSupport.h"
#include "theme/TrackedPaletteConstants.h"

#include <gtest/gtest.h>

namespace
{
using ThemeAutoSwitcherTest = TessaryTest::ThemeTest;

/** The least processor a parameter tree needs. */
class StubProcessor : public juce::AudioProcessor
{
public:
    StubProcessor() : parameters (*this, nullptr, "Parameters", {})
    {
        parameters.state.setProperty (ThemeAutoSwitch::kModeProperty(), 0, nullptr);
    }

    const juce::String getName() const override { return "Stub"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState parameters;
};
} // namespace

TEST_F (ThemeAutoSwitcherTest, WatchesTheLastEditorsTreeAndSwitchesNothing)
{
    auto& switcher = ThemeAutoSwitcher::getInstance();
    StubProcessor first, second;

    switcher.attach (first.parameters);
    switcher.attach (second.parameters);
    EXPECT_EQ (switcher.getAttachedParameters(), &second.parameters);

    const auto seeds = Theme::ThemeManager::getInstance().getSeeds();
    const auto constants = Theme::TrackedPaletteConstants::snapshot();

    for (const auto mode : { 1, 2, 0 })
    {
        second.parameters.state.setProperty (ThemeAutoSwitch::kModeProperty(), mode, nullptr);
        first.parameters.state.setProperty (ThemeAutoSwitch::kModeProperty(), mode, nullptr);
        juce::ValueTree child ("Child");
        second.parameters.state.appendChild (child, nullptr);
        child.setProperty (ThemeAutoSwitch::kModeProperty(), mode, nullptr);
    }

    TessaryTest::flushMessages();
    EXPECT_TRUE (Theme::ThemeManager::getInstance().getSeeds().matches (seeds));
    EXPECT_EQ (Theme::TrackedPaletteConstants::snapshot(), constants);
    EXPECT_FALSE (switcher.isSwitchTimerRunning());

    // Closing the other editor's processor would not detach; detaching is explicit.
    switcher.detachInternal();
    EXPECT_EQ (switcher.getAttachedParameters(), nullptr);
    second.parameters.state.setProperty (ThemeAutoSwitch::kModeProperty(), 5, nullptr);
    TessaryTest::flushMessages();
    EXPECT_EQ (ThemeAutoSwitch::kModeProperty().toString(), "theme_auto_mode");
}
