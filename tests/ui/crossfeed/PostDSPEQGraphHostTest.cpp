#include "ui/crossfeed/CrossfeedPanel.h"
#include "ui/crossfeed/PostDSPEQGraphHost.h"

#include "analysis/AnalysisRings.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "support/GuiTest.h"
#include "support/MessageLoop.h"
#include "support/SimulatedDisplay.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/stereo/SharedPolarSampleContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/locale/LocaleManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using Host = PostDSPEQGraphHost;
using FFTConsumer = SharedVisualization::SharedFFTBuffer::Consumer;

/** The crossfeed card in dashboard mode, as the editor shows it, with its visuals host. */
class PostDSPEQGraphHostTest : public TessaryTest::GuiTest
{
protected:
    PostDSPEQGraphHostTest()
    {
        LocaleManager::getInstance().loadLocale ("en");
        panel = std::make_unique<CrossfeedPanel> (*processor->crossfeedState, *processor, [] { return 48000.0; });
        parent.setSize (900, 600);
        parent.setVisible (true); // as the editor is while it shows the card
        parent.addAndMakeVisible (*panel);
        panel->setBounds (parent.getLocalBounds());
        panel->setDashboardModeEnabled (true);
    }

    Host& host() { return panel->getVisualsHost(); }

    void click (int view)
    {
        host().getViewButton (view).triggerClick();
        TessaryTest::pumpMessages (20);
    }

    /** Writes n stereo samples into every ring the host reads. */
    void writeEverywhere (int n)
    {
        for (int i = 0; i < n; ++i)
        {
            const StereoSampleEntry entry { 0, 0.25f, -0.25f };
            processor->vectorscopeBuffer.write (entry);
            processor->polarSampleBuffer.write (entry);
            processor->polarLevelBuffer.write (entry);
            processor->fftBuffer.write (entry);
        }
    }

    /** What is still unread on each of the host's cursors: vectorscope, polar sample, polar level,
        spectrum, spectrogram. */
    std::array<int, 5> unread()
    {
        auto& p = *processor;
        return {
            p.vectorscopeBuffer.getNumAvailable (VectorscopeCursor::GRAPH_TILE),
            p.polarSampleBuffer.getNumAvailable (PolarRingCursor::GRAPH_TILE),
            p.polarLevelBuffer.getNumAvailable (PolarRingCursor::GRAPH_TILE),
            p.fftBuffer.getNumAvailable (SharedVisualization::SharedFFTBuffer::cursorOf (FFTConsumer::graphSpectrum)),
            p.fftBuffer.getNumAvailable (SharedVisualization::SharedFFTBuffer::cursorOf (FFTConsumer::graphSpectrogram))
        };
    }

    std::unique_ptr<VESKLimiterAudioProcessor> processor = std::make_unique<VESKLimiterAudioProcessor>();
    juce::Component parent;
    std::unique_ptr<CrossfeedPanel> panel;
};

TEST_F (PostDSPEQGraphHostTest, OpensOnTheVectorscopeAndItsButtonHidesEverything)
{
    EXPECT_EQ (host().getBounds(), juce::Rectangle<int> (15, 7, 875, 593));
    EXPECT_TRUE (host().isViewShown());
    EXPECT_EQ (host().getSelectedView(), Host::vectorscopeView);
    EXPECT_TRUE (host().getView (Host::vectorscopeView).isVisible());
    EXPECT_TRUE (host().getViewButton (Host::vectorscopeView).getToggleState());
    EXPECT_TRUE (host().isTimerRunning());
    EXPECT_EQ (host().getTimerInterval(), 16);
    EXPECT_TRUE (host().getVectorscope().view.isAnalysisEnabled());

    click (Host::vectorscopeView);
    EXPECT_FALSE (host().isViewShown());
    for (int k = 0; k < Host::numViews; ++k)
    {
        EXPECT_FALSE (host().getView (k).isVisible()) << k;
        EXPECT_FALSE (host().getViewButton (k).getToggleState()) << k;
    }
    EXPECT_FALSE (host().isTimerRunning());
    EXPECT_FALSE (host().getVectorscope().view.isAnalysisEnabled());

    // Another view, then a third: one view and one button at a time.
    click (Host::polarSampleView);
    EXPECT_TRUE (host().getPolarSample().view.isAnalysisEnabled());
    click (Host::spectrumView);
    EXPECT_FALSE (host().getPolarSample().view.isAnalysisEnabled());
    for (int k = 0; k < Host::numViews; ++k)
    {
        EXPECT_EQ (host().getView (k).isVisible(), k == Host::spectrumView) << k;
        EXPECT_EQ (host().getViewButton (k).getToggleState(), k == Host::spectrumView) << k;
    }
    EXPECT_TRUE (host().isTimerRunning());
}

TEST_F (PostDSPEQGraphHostTest, PumpsOnlyTheShownViewThroughTheSharedCursors)
{
    // Each row: the view shown and which of the five cursors one tick moves.
    const struct
    {
        int view;
        std::array<bool, 5> drained;
    } rows[] = {
        { Host::vectorscopeView, { true, false, false, false, false } },
        { Host::polarSampleView, { false, true, false, false, false } },
        { Host::polarLevelView, { false, false, true, false, false } },
        { Host::spectrumView, { false, false, false, true, false } },
        { Host::spectrogramView, { false, false, false, false, true } },
        { Host::loudnessView, { false, false, false, false, false } },
    };

    for (const auto& row : rows)
    {
        if (host().getSelectedView() != row.view || ! host().isViewShown())
            click (row.view);
        ASSERT_TRUE (host().isViewShown());
        ASSERT_EQ (host().getSelectedView(), row.view);

        const auto before = unread();
        writeEverywhere (300);
        host().timerCallback();
        const auto after = unread();

        for (size_t c = 0; c < after.size(); ++c)
            EXPECT_EQ (after[c], row.drained[c] ? 0 : before[c] + 300) << "view " << row.view << " cursor " << c;
    }

    // A backlog is worked off in ticks of at most 2,048 entries (the processor is not prepared).
    click (Host::spectrumView);
    const int backlog = unread()[3];
    writeEverywhere (5000 - backlog);
    host().timerCallback();
    EXPECT_EQ (unread()[3], 5000 - 2048);

    // A callback that stands for two ticks (the first blank of a 30 Hz display) takes two.
    writeEverywhere (2048);
    {
        TessaryTest::SimulatedDisplay display (30.0);
        host().startTimer (16); // its countdown on the display's clock
        display.blank();
    }
    EXPECT_EQ (unread()[3], 5000 - 2 * 2048);

    // Hidden (the card shows its controls), the host takes nothing from the graph panel's cursors.
    panel->setDashboardModeEnabled (false);
    host().timerCallback();
    EXPECT_EQ (unread()[3], 5000 - 2 * 2048);
}

TEST_F (PostDSPEQGraphHostTest, LoudnessToggleFollowsItsParameterOnTheMessageThread)
{
    auto* parameter = processor->parameters.getParameter ("loudnessMeterEnabled");
    ASSERT_NE (parameter, nullptr);
    auto& button = host().getLoudnessButton();
    EXPECT_TRUE (button.isNestedToggleEnabled());

    parameter->setValueNotifyingHost (0.0f);
    EXPECT_FALSE (button.isNestedToggleOn());

    // From another thread (a host's automation) the toggle moves only when the message thread applies it.
    std::thread ([parameter] { parameter->setValueNotifyingHost (1.0f); }).join();
    EXPECT_FALSE (button.isNestedToggleOn());
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil ([&button] { return button.isNestedToggleOn(); }, 1000));

    // The toggle itself writes the parameter.
    button.onNestedToggle (false);
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.0f);
}

TEST_F (PostDSPEQGraphHostTest, PlacesTheButtonColumnRightOfTheViews)
{
    const struct
    {
        int width, height;
        juce::Rectangle<int> column, view;
    } rows[] = {
        { 200, 150, { 95, 5, 100, 140 }, { 5, 5, 90, 140 } },
        { 400, 300, { 295, 5, 100, 290 }, { 5, 5, 290, 290 } },
        { 8, 6, { 5, 5, 0, 0 }, { 5, 5, 0, 0 } },
    };

    for (const auto& row : rows)
    {
        host().setBounds (0, 0, row.width, row.height);
        EXPECT_EQ (host().getButtonColumn().getBounds(), row.column) << row.width;
        for (int k = 0; k < Host::numViews; ++k)
            EXPECT_EQ (host().getView (k).getBounds(), row.view) << row.width << " view " << k;
    }
}
} // namespace
