/*
 * Drives a real CrossfeedPanel bound to a real processor and checks that parameter, size, mode and
 * sample-rate changes show up in its controls and graphs. Parameter writes reach the panel
 * asynchronously, so the tests write a value, pump the message loop until the expected state
 * appears or a second passes, and then assert. The rate test instead calls applyPendingChanges
 * directly, and the last test paints both modes.
 */
#include "ui/crossfeed/CrossfeedPanel.h"
#include "ui/crossfeed/CrossfeedResponseModel.h"

#include "processor/VESKLimiterAudioProcessor.h"
#include "support/GuiTest.h"
#include "support/MessageLoop.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class CrossfeedPanelTest : public TessaryTest::GuiTest
{
protected:
    CrossfeedPanelTest()
    {
        LocaleManager::getInstance().loadLocale ("en");
        // The rate callback is fixed at 48 kHz, so this panel's curves do not follow the
        // processor's rate; the rate test builds its own panel for that reason.
        panel = std::make_unique<CrossfeedPanel> (*processor->crossfeedState, *processor, [] { return 48000.0; });
        parent.addAndMakeVisible (*panel);
        parent.setSize (900, 600);
        panel->setBounds (0, 0, 900, 600);
    }

    // Takes the value in the parameter's own units and normalises it, since a host notification
    // carries 0 to 1. The id must name an existing parameter.
    void set (const char* id, float plainValue)
    {
        auto* parameter = processor->crossfeedState->getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    // Members are destroyed in reverse order, so the panel goes before the parent that shows it
    // and before the processor and state it was built on.
    std::unique_ptr<VESKLimiterAudioProcessor> processor = std::make_unique<VESKLimiterAudioProcessor>();
    juce::Component parent;
    std::unique_ptr<CrossfeedPanel> panel;
};

TEST_F (CrossfeedPanelTest, LaysOutColumnsAndGraphs)
{
    EXPECT_EQ (panel->getColumn (0).getBounds(), juce::Rectangle<int> (5, 7, 100, 545));
    EXPECT_EQ (panel->getGraph (0).getBounds(), juce::Rectangle<int> (315, 27, 575, 155));
    EXPECT_TRUE (panel->getGraph (2).isVisible());

    panel->setSize (900, 216);
    EXPECT_FALSE (panel->getGraph (0).isVisible());
    EXPECT_TRUE (panel->getColumn (0).isVisible());

    panel->setSize (900, 600);
    const int before = panel->getLayoutPasses();
    panel->setDashboardModeEnabled (true);
    // The repeated call with the same value must not lay out again, which is why one pass is
    // counted for two calls.
    panel->setDashboardModeEnabled (true);
    EXPECT_EQ (panel->getLayoutPasses(), before + 1);
    EXPECT_FALSE (panel->getColumn (0).isVisible());
    EXPECT_FALSE (panel->getGraph (0).isVisible());
    panel->setDashboardModeEnabled (false);
    EXPECT_TRUE (panel->getGraph (0).isVisible());
}

TEST_F (CrossfeedPanelTest, DependentKnobsDimWithTheirSwitch)
{
    set ("cf_enable_fc", 0.0f);
    set ("cf_Regulate", 0.0f);
    // Only one knob is awaited; the other three are checked right afterwards, so they must be
    // dimmed in the same update or an earlier one.
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
        [this] { return ! panel->getKnob ("cf_limiter_release")->getSlider().isEnabled(); }, 1000));
    for (const char* id : { "cf_highshelf", "cf_peak_smoother", "cf_rms_smoother", "cf_limiter_release" })
    {
        auto* knob = panel->getKnob (id);
        ASSERT_NE (knob, nullptr) << id;
        EXPECT_FALSE (knob->getSlider().isEnabled()) << id;
        // JUCE keeps a component's alpha in eight bits, so 0.35 comes back as 89 / 255, about
        // 0.349; hence the tolerance.
        EXPECT_NEAR (knob->getSlider().getAlpha(), 0.35f, 0.01f) << id;
        EXPECT_NEAR (knob->getValueLabel().getAlpha(), 0.35f, 0.01f) << id;
        EXPECT_FLOAT_EQ (knob->getNameLabel().getAlpha(), 1.0f) << id;
    }

    set ("cf_enable_fc", 1.0f);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
        [this] { return panel->getKnob ("cf_highshelf")->getSlider().isEnabled(); }, 1000));
    EXPECT_TRUE (panel->getKnob ("cf_highshelf")->getSlider().isEnabled());
    EXPECT_FLOAT_EQ (panel->getKnob ("cf_highshelf")->getSlider().getAlpha(), 1.0f);
}

TEST_F (CrossfeedPanelTest, ApproachButtonAndDropDownFollowTheParameters)
{
    set ("cf_approach", 1.0f);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [this] { return panel->getApproachButton().getButtonText() == "CLASSIC"; }, 1000));
    set ("cf_approach", 0.0f);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [this] { return panel->getApproachButton().getButtonText() == "MODERN"; }, 1000));

    auto& combo = panel->getOversamplingDropDown().getComboBox();
    ASSERT_EQ (combo.getNumItems(), 3);
    EXPECT_EQ (combo.getItemText (1), "OS: 176/192");
}

// A change from another thread only marks the panel; the graphs change on the message thread.
TEST_F (CrossfeedPanelTest, ParameterChangeFromAnotherThreadReachesTheGraphsOnTheMessageThread)
{
    // Lets updates still queued from construction finish, so the copy taken next is settled and a
    // later difference comes from the cutoff.
    pump (50);
    const auto before = panel->getGraph (2).getDisplayedLeft();
    std::thread host ([this] { set ("cf_cutoff", 3000.0f); });
    host.join();
    // After join the write is done, yet the message loop has not run since, so the curve must
    // still be the old one.
    EXPECT_EQ (panel->getGraph (2).getDisplayedLeft(), before);
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [this, &before] { return panel->getGraph (2).getDisplayedLeft() != before; }, 1000));

    std::thread dashboard ([this] { panel->setDashboardModeEnabled (true); });
    dashboard.join();
    EXPECT_FALSE (panel->isDashboardModeEnabled());
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([this] { return panel->isDashboardModeEnabled(); }, 1000));
}

// The engine's rate can change without any parameter changing: an editor opened before the first
// preparation draws for the fallback rate, and a device may change its rate.
TEST_F (CrossfeedPanelTest, TheGraphsFollowTheRateTheEngineIsPreparedFor)
{
    set ("cf_targetSampleRate", 0.0f); // no internal rate change: the curves depend on the host rate
    CrossfeedPanel followingPanel (*processor->crossfeedState, *processor,
                                   [this] { return processor->getSampleRate(); });
    auto& lowPath = followingPanel.getGraph (2);
    const auto expectedLastPoint = [this] (double rate)
    {
        return CrossfeedResponseModel::compute (CrossfeedResponseModel::readSettings (*processor->crossfeedState, rate))
            .lowPathDb.back();
    };
    // If both rates gave the same last point, the checks below would pass without the graph
    // following anything.
    ASSERT_NE (expectedLastPoint (48000.0), expectedLastPoint (96000.0));
    ASSERT_FLOAT_EQ (lowPath.getDisplayedLeft().back(), expectedLastPoint (48000.0)) << "not prepared: the fallback";

    for (const double rate : { 96000.0, 44100.0 })
    {
        // This call stores the rate that getSampleRate, and so the panel's callback, returns.
        processor->setRateAndBufferSizeDetails (rate, 512); // as a host prepares it
        processor->prepareToPlay (rate, 512);
        followingPanel.applyPendingChanges(); // one tick of the panel's timer
        EXPECT_FLOAT_EQ (lowPath.getDisplayedLeft().back(), expectedLastPoint (rate)) << rate;
        processor->releaseResources();
    }
}

TEST_F (CrossfeedPanelTest, RendersInBothModes)
{
    for (const bool dashboard : { false, true })
    {
        panel->setDashboardModeEnabled (dashboard);
        const auto image = panel->createComponentSnapshot (panel->getLocalBounds(), true, 1.0f);
        int inked = 0;
        // Every seventh pixel in each direction gives 129 x 86 = 11094 samples, of which more than
        // 500 must not be fully transparent.
        for (int y = 0; y < image.getHeight(); y += 7)
            for (int x = 0; x < image.getWidth(); x += 7)
                inked += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_GT (inked, 500) << (dashboard ? "dashboard" : "controls and graphs");
        juce::PNGImageFormat png;
        juce::File file ("/tmp/crossfeed-panel-" + juce::String (dashboard ? "dashboard" : "full") + ".png");
        // juce::FileOutputStream appends to an existing file, so a picture from an earlier run has
        // to go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        if (out.openedOk())
            png.writeImageToStream (image, out);
    }
}
} // namespace
