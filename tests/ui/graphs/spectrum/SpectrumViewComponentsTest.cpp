/*
 * Drives the FFT and spectrogram views as live components and reads their child controls,
 * analysers and settings directly. Input comes in as pushed samples, parameter ids with values,
 * clicks and wheel moves; where a result arrives through the message loop, the test pumps messages
 * before looking. Parameter changes take two paths: on the message thread they apply at once, from
 * another thread they wait until the view's timer callback or, for the FFT view, an enabling call
 * picks them up. Timers are checked by their state and interval, and callbacks are called by hand
 * rather than waited for.
 */
#include "SpectrumViewTestSupport.h"

#include "support/MouseEvents.h"
#include "ui/graphs/spectrum/FFTComponent.h"
#include "ui/graphs/spectrum/SpectrogramComponent.h"
#include "ui/widgets/TextCase.h"

#include <gtest/gtest.h>

#include <thread>

namespace SpectrumViewComponentsTests
{
using namespace SpectrumViewTest;

namespace
{
using R = juce::Rectangle<int>;

class SpectrumViewComponentsTest : public SpectrumGuiTest
{
};

TEST_F (SpectrumViewComponentsTest, FftViewLaysOutItsHeaderAndHidesATitleThatDoesNotFit)
{
    FFTComponent view;
    // No size is set here: the view comes out of its constructor at 340 x 250, so the header has
    // the positions FftViewLayout gives for that size.
    EXPECT_EQ (view.getBounds(), (R { 0, 0, 340, 250 }));
    EXPECT_EQ (view.dbRangeBox.getBounds(), (R { 39, 6, 22, 22 }));
    const R buttons[] = {
        { 67, 6, 44, 22 }, { 117, 6, 22, 22 }, { 145, 6, 22, 22 }, { 196, 6, 44, 22 }, { 246, 6, 44, 22 }
    };
    for (size_t c = 0; c < 5; ++c)
    {
        EXPECT_EQ (view.channelButtons[c]->getBounds(), buttons[c]) << "button " << c;
        EXPECT_FLOAT_EQ (view.channelButtons[c]->getFontSize(), 11.0f);
    }
    EXPECT_TRUE (view.titleLabel.getBounds().isEmpty());
    EXPECT_EQ (view.titleLabel.getText(), "FFT SPECTRUM");

    // Resizing lays the children out before setSize returns, so the bounds can be read without
    // pumping messages.
    view.setSize (600, 300);
    const auto title = view.titleLabel.getBounds();
    ASSERT_FALSE (title.isEmpty());
    EXPECT_EQ (title.getX(), view.channelButtons[2]->getRight() + 12);
    EXPECT_EQ (title.getRight(), view.channelButtons[3]->getX() - 12);
    // Ties the layout to the label's real font: the measured text, rounded up to whole pixels, has
    // to leave 12 px to spare.
    EXPECT_GE (title.getWidth(), (int) std::ceil (view.titleLabel.getFont().getStringWidthFloat ("FFT SPECTRUM")) + 12);

    // A Russian title is in capitals too.
    LocaleManager::getInstance().loadLocale ("ru");
    // The label is read only after the message loop has had time to deliver what the language
    // change posted.
    TessaryTest::pumpMessages (20);
    const auto russian = LocaleManager::getInstance().getString ("fft_spectrum_title");
    EXPECT_EQ (view.titleLabel.getText(), TextCase::toUpper (russian));
    // Without this, a translation already stored in capitals would let the check above pass with
    // no conversion done.
    EXPECT_NE (view.titleLabel.getText(), russian);
    EXPECT_EQ (missingGlyphs (view.titleLabel.getText(), true), "");
}

TEST_F (SpectrumViewComponentsTest, FftViewTimerFollowsEnablingAndSizeChanges)
{
    FFTComponent view;
    // Samples are accepted before any enabling call, so a new view starts out enabled and the
    // first setAnalysisEnabled (true) below is a repeat.
    for (int i = 0; i < 5000; ++i)
        view.pushSample (0.3f, 0.1f);
    // Stops the test if no frame was analysed, as comparing levels would then prove nothing about
    // a reset.
    ASSERT_TRUE (view.getAnalyser().hasFrame (0));
    const auto levels = view.getAnalyser().getDisplayLevels (1);

    view.setAnalysisEnabled (true);
    EXPECT_EQ (view.getAnalyser().getDisplayLevels (1), levels) << "a repeated enabling resets nothing";
    EXPECT_TRUE (view.isTimerRunning());

    view.setAnalysisEnabled (false);
    EXPECT_FALSE (view.isTimerRunning());
    view.pushSample (0.5f, 0.5f);
    // A write position of 0 after a push shows that a disabled view drops the sample.
    EXPECT_EQ (view.getAnalyser().getWritePosition(), 0);

    view.setAnalysisEnabled (true);
    view.setFftSize (8192, 2);
    // About 12 callbacks a second (1000 / 83), against about 62 at 16 ms. The longer interval
    // follows a change of size; repeating the same size and enabling again finds the timer at 16,
    // so the interval is not a function of the FFT size alone.
    EXPECT_EQ (view.getTimerInterval(), 83);
    view.setFftSize (8192, 2);
    view.setAnalysisEnabled (true);
    EXPECT_EQ (view.getTimerInterval(), 16);
    view.setFftSize (1000, 2);
    EXPECT_EQ (view.getAnalyser().getFftSize(), 8192) << "only the offered sizes";
}

// Each case hands over a value on a second thread and then shows three stages: it is held back, a
// paint leaves it held back, and one call on the message thread applies it.
TEST_F (SpectrumViewComponentsTest, FftBallisticsFromAnotherThreadWaitForTheMessageThread)
{
    FFTComponent view;
    const auto& analyser = view.getAnalyser();
    // The seconds and run members are callables that refer to the view and its analyser, so the
    // table must not outlive them. The before value is what the view has until the change is
    // applied.
    struct Case
    {
        const char* tick;
        const char* id;
        float choice;
        std::function<float()> seconds;
        float before, after;
        std::function<void()> run;
    };
    // The choice is an index into a table of times, not a time: 6 selects 0.075 s for the attack
    // and 4 selects 0.5 s for the averaging.
    const Case cases[] = {
        { "the view's own timer", "fft_attack", 6.0f, [&] { return analyser.getAttackTime(); }, 0.01f, 0.075f,
          [&] { view.timerCallback(); } },
        { "a host's drain", "fft_averaging", 4.0f, [&] { return analyser.getAveragingTime(); }, 0.05f, 0.5f,
          [&] { view.setAnalysisEnabled (true); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tick);
        std::thread restorer ([&] { view.parameterChanged (c.id, c.choice); });
        // Joining first means parameterChanged has returned, so the old value seen next is a
        // deliberate delay and not a race between threads.
        restorer.join();
        EXPECT_FLOAT_EQ (c.seconds(), c.before) << "not yet applied";

        view.createComponentSnapshot (view.getLocalBounds());
        EXPECT_FLOAT_EQ (c.seconds(), c.before) << "a paint applies nothing";

        // In the second case the view is already enabled; the repeated call resets nothing but
        // still has to collect the waiting value.
        c.run();
        EXPECT_FLOAT_EQ (c.seconds(), c.after);
    }

    // The test body itself runs on the message thread, so no callback is needed in between.
    view.parameterChanged ("fft_release", 3.0f);
    EXPECT_FLOAT_EQ (view.getAnalyser().getReleaseTime(), 0.15f) << "on the message thread at once";
    view.parameterChanged ("fft_release", 11.0f);
    EXPECT_FLOAT_EQ (view.getAnalyser().getReleaseTime(), 0.15f) << "outside the table: unchanged";
}

TEST_F (SpectrumViewComponentsTest, SpectrogramHeaderAndTitle)
{
    SpectrogramComponent view;
    EXPECT_EQ (view.rangeComboBox.getBounds(), (R { 30, 3, 22, 22 }));
    const R buttons[] = {
        { 52, 3, 44, 22 }, { 101, 3, 22, 22 }, { 128, 3, 22, 22 }, { 197, 3, 44, 22 }, { 246, 3, 44, 22 }
    };
    for (size_t c = 0; c < 5; ++c)
        EXPECT_EQ (view.channelButtons[c]->getBounds(), buttons[c]) << "button " << c;
    EXPECT_TRUE (view.titleLabel.getBounds().isEmpty()) << "23 px cannot hold the title";
    EXPECT_EQ (view.gridWarpSlider.getBounds(), (R { 93, 225, 100, 20 }));
    // The first channel is selected from the start, before any click.
    EXPECT_TRUE (view.channelButtons[0]->getToggleState());

    view.setSize (900, 520);
    EXPECT_FALSE (view.titleLabel.getBounds().isEmpty());
    // Unlike the FFT title, this one keeps its mixed case.
    EXPECT_EQ (view.titleLabel.getText(), "Spectrogram");
}

// One view runs through all cases in order, so each starts from the state the previous ones left.
// That makes the projection pair meaningful: 0.4 selects Classic, and 0.5 then has to switch to
// True3D, which puts the limit at a half.
TEST_F (SpectrumViewComponentsTest, SpectrogramParameterValuesMapThroughTheTables)
{
    SpectrogramComponent view;
    struct Case
    {
        const char* id;
        float value;
        std::function<bool()> holds;
    };
    // Values outside the range end on a valid setting: a roll of 400 is held at 360 and an
    // intensity index of 99 gives full alpha. The two coefficients are computed, so they get a
    // tolerance, while table entries are compared exactly. The unknown id has nothing to check
    // except that the call returns.
    const Case cases[] = {
        { "spectrogram_history", 13.0f, [&] { return view.history.getHistoryLength() == 540; } },
        { "spectrogram_history", 0.0f, [&] { return view.history.getHistoryLength() == 30; } },
        { "spectrogram_history", 2.5f, [&] { return view.history.getHistoryLength() == 60; } },
        { "spectrogram_slices", 5.0f, [&] { return view.renderedSliceCount == 160; } },
        { "spectrogram_fade", 7.0f, [&] { return view.fadeOpacity == 0.38f; } },
        { "spectrogram_intensity", 99.0f, [&] { return view.intensityAlpha == 1.0f; } },
        { "spectrogram_projection", 0.4f,
          [&] { return view.viewSettings.model == SpectrogramProjection::ProjectionModel::Classic; } },
        { "spectrogram_projection", 0.5f,
          [&] { return view.viewSettings.model == SpectrogramProjection::ProjectionModel::True3D; } },
        { "spectrogram_placement", 9.0f,
          [&] { return view.viewSettings.placement == SpectrogramProjection::ViewPlacementMode::FrontAnchor; } },
        { "spectrogram_roll", 400.0f, [&] { return view.viewSettings.roll == 360.0f; } },
        { "spectrogram_averaging", 3.0f,
          [&] { return std::abs (view.analyser.getAnalysis().getAveragingCoefficient() - 0.054041f) < 1e-6f; } },
        { "spectrogram_averaging", 0.0f, [&] { return view.analyser.getAnalysis().getAveragingTime() == 0.02f; } },
        { "spectrogram_averaging", 9.0f, [&] { return view.analyser.getAnalysis().getAveragingTime() == 0.02f; } },
        { "spectrogram_release", 1.0f,
          [&] { return std::abs (view.analyser.getAnalysis().getReleaseCoefficient() - 0.283469f) < 1e-6f; } },
        { "spectrogram_unknown", 1.0f, [&] { return true; } },
    };
    for (const auto& c : cases)
    {
        view.parameterChanged (c.id, c.value);
        EXPECT_TRUE (c.holds()) << c.id << " = " << c.value;
    }

    // From another thread the value waits for the message thread.
    std::thread restorer ([&] { view.parameterChanged ("spectrogram_yaw", 45.0f); });
    restorer.join();
    // The view still has its former yaw of -60 here, since nothing on the message thread has
    // collected the 45 yet.
    EXPECT_EQ (view.viewSettings.yaw, -60.0f);
    view.createComponentSnapshot (view.getLocalBounds());
    EXPECT_EQ (view.viewSettings.yaw, -60.0f) << "a paint changes nothing (nor asks for another)";
    view.timerCallback();
    EXPECT_EQ (view.viewSettings.yaw, 45.0f);
}

TEST_F (SpectrumViewComponentsTest, SpectrogramChannelButtonsActAsRadioButtons)
{
    SpectrogramComponent view;
    view.channelButtons[3]->triggerClick();
    // triggerClick only posts the click, so the selection changes once messages are pumped.
    TessaryTest::pumpMessages (10);
    EXPECT_EQ (view.analyser.getSelectedChannel(), 3);
    for (size_t c = 0; c < 5; ++c)
        EXPECT_EQ (view.channelButtons[c]->getToggleState(), c == 3) << c;

    // A second click on the selected button must not switch it off, or no channel would be left
    // selected.
    view.channelButtons[3]->triggerClick();
    TessaryTest::pumpMessages (10);
    EXPECT_TRUE (view.channelButtons[3]->getToggleState());
    EXPECT_EQ (view.analyser.getSelectedChannel(), 3);
}

TEST_F (SpectrumViewComponentsTest, SpectrogramWheelOverTheStripBendsTheFrequencyAxis)
{
    // The parent is there to receive wheel moves the view passes on when the pointer is outside
    // the strip.
    juce::Component parent;
    SpectrogramComponent view;
    parent.addAndMakeVisible (view);

    const auto wheelAt = [&] (juce::Point<float> position, float deltaY)
    {
        // Zeroed first so that the horizontal delta and the flags are defined; only the vertical
        // delta varies.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        view.mouseWheelMove (TessaryTest::mouseEventAt (view, position), wheel);
        TessaryTest::pumpMessages (5);
    };

    for (int i = 1; i <= 4; ++i)
    {
        wheelAt ({ 140.0f, 235.0f }, 0.4f);
        // The point (140, 235) lies inside the strip, which spans x 93 to 193 and y 225 to 245. A
        // positive delta lowers the warp by a quarter of its size: 0.4 takes off 0.1, reaching
        // -0.4 after four moves.
        EXPECT_NEAR (view.gridWarp, -0.1f * (float) i, 1e-5f);
    }
    for (int i = 0; i < 10; ++i)
        wheelAt ({ 140.0f, 235.0f }, -1.0f);
    // At that same ratio, ten moves of -1 would lead from -0.4 to 2.1, so the exact 1.0 shows the
    // upper limit.
    EXPECT_EQ (view.gridWarp, 1.0f);

    wheelAt ({ 300.0f, 100.0f }, 0.4f);
    EXPECT_EQ (view.gridWarp, 1.0f) << "outside the strip the wheel is the parent's";

    view.mouseMove (TessaryTest::mouseEventAt (view, { 140.0f, 235.0f }));
    EXPECT_TRUE (view.gridWarpHovered);
    // The exit position is beyond the 340 px width, as it would be once the pointer has left the
    // view.
    view.mouseExit (TessaryTest::mouseEventAt (view, { 500.0f, 235.0f }));
    EXPECT_FALSE (view.gridWarpHovered);
}

TEST_F (SpectrumViewComponentsTest, SpectrogramRangePickerKeepsAFloorSetBeforeItsNotificationCouldArrive)
{
    juce::Component parent;
    SpectrogramComponent view;
    parent.addAndMakeVisible (view);
    view.setLevelRange (-120.0f, 0.0f);
    // Long enough for a picker notification still in the queue to arrive; if it were obeyed, the
    // floor of the picker's item would replace the -120 just set.
    TessaryTest::pumpMessages (100);
    EXPECT_EQ (view.history.getLevelFloorDb(), -120.0f);

    // Sent synchronously, so the new floor can be read on the next line. History and view settings
    // each hold a floor, and both have to follow the picker.
    view.rangeComboBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (view.history.getLevelFloorDb(), -40.0f);
    EXPECT_EQ (view.viewSettings.levelFloorDb, -40.0f);
}

TEST_F (SpectrumViewComponentsTest, SpectrogramEnablingClearsOnlyOnAChange)
{
    SpectrogramComponent view;
    for (int i = 0; i < 768 * 2; ++i)
        view.analyser.pushSample (0.2f, 0.1f);
    // One slice is stored for every 768 samples, so 1536 make two; the count then shows whether a
    // call has cleared the history.
    ASSERT_EQ (view.history.getFilledCount(), 2);

    view.setAnalysisEnabled (true);
    EXPECT_EQ (view.history.getFilledCount(), 2);
    view.setAnalysisEnabled (false);
    EXPECT_EQ (view.history.getFilledCount(), 0);
    EXPECT_FALSE (view.isTimerRunning());
    view.setAnalysisEnabled (true);
    EXPECT_TRUE (view.isTimerRunning());

    view.setAnalysisSampleRate (48000.0);
    // A rate that is not positive is ignored, leaving the 48000 set just before.
    view.setAnalysisSampleRate (-1.0);
    EXPECT_EQ (view.analyser.getAnalysis().getSampleRate(), 48000.0);
}
} // namespace
} // namespace SpectrumViewComponentsTests
