#include "StereoViewTestSupport.h"

#include "support/GalleryLooks.h"
#include "support/MessageLoop.h"
#include "support/SimulatedDisplay.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"
#include "ui/graphs/stereo/WaveformLayout.h"
#include "ui/raster/ScopedFastPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace WaveformViewTests
{
using namespace StereoViewTest;

namespace
{
using Mode = WaveformComponent::ConsumerMode;
using Rect = juce::Rectangle<int>;

WaveformFrame frameOf (float input, float output, float gain)
{
    WaveformFrame f;
    f.inputLeft = f.inputRight = input;
    f.outputLeft = f.outputRight = output;
    f.gainLeft = f.gainRight = gain;
    return f;
}

struct WaveformView : StereoGuiTest
{
    std::unique_ptr<WaveformRing> ring = std::make_unique<WaveformRing>();

    std::unique_ptr<SharedWaveformContainer> makeContainer (Mode mode = Mode::graphTile, int width = 600,
                                                            int height = 300)
    {
        auto container = std::make_unique<SharedWaveformContainer> (state, *ring, false, mode);
        container->setSize (width, height);
        container->waveformView->setViewSampleRate (48000.0);
        // A stopped clock: each tick drains up to its frame limit, on a slow or busy machine too.
        container->waveformView->setDrainClock ([] { return 0.0; });
        return container;
    }

    void write (const WaveformFrame& frame, int count)
    {
        for (int i = 0; i < count; ++i)
            ring->write (frame);
    }

    // Writes frames a drain's worth at a time, ticking the view after each, as the audio thread
    // and the view's timer take turns.
    void feed (WaveformComponent& view, const WaveformFrame& frame, int count)
    {
        while (count > 0)
        {
            const auto chunk = juce::jmin (count, WaveformViewModel::MAX_DRAIN_FRAMES);
            write (frame, chunk);
            count -= chunk;

            for (int i = 0; i < 20 && ring->getNumAvailable (view.getRingCursor()) > 0; ++i)
                view.timerCallback();
        }
    }

    void setParameter (const char* id, float value) const
    {
        auto* p = state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }
};

TEST_F (WaveformView, EachConsumerModeDrainsItsOwnCursor)
{
    const std::pair<Mode, int> cases[] {
        { Mode::noConsumer, 0 }, { Mode::waveformWindow, 1 }, { Mode::graphTile, 2 }, { (Mode) 7, 1 }
    };

    for (const auto& [mode, cursor] : cases)
    {
        SCOPED_TRACE (cursor);
        ring = std::make_unique<WaveformRing>();
        auto container = makeContainer (mode);
        auto& view = *container->waveformView;
        EXPECT_EQ (view.getRingCursor(), cursor);

        write (frameOf (0.5f, 0.5f, 1.0f), 4096);
        view.timerCallback();
        EXPECT_EQ (ring->getNumAvailable (cursor), 0);
        for (int other = 0; other < WaveformRing::NUM_CURSORS; ++other)
            if (other != cursor)
            {
                EXPECT_EQ (ring->getNumAvailable (other), 4096) << other;
            }
        EXPECT_EQ (view.getModel().getPointCount (WaveformViewModel::outputTrace), 4);
    }
}

TEST_F (WaveformView, ControlsAreBoundToTheirParameters)
{
    setParameter ("waveform_y_range", 9.0f);
    setParameter ("waveformInputRaw", 1.0f);
    auto container = makeContainer();
    auto& view = *container->waveformView;

    EXPECT_FLOAT_EQ (view.getModel().getDbFloor(), -60.0f);
    EXPECT_TRUE (view.powerButton.getToggleState());
    EXPECT_TRUE (view.inputButton.getToggleState());
    EXPECT_TRUE (view.outputButton.getToggleState());
    EXPECT_TRUE (view.gainReductionButton.getToggleState());

    setParameter ("waveform_y_range", 2.5f);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return view.getModel().getDbFloor() == -18.0f; }));

    // The wheel over the axis narrows the span and moves the parameter with it.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    view.axisZone.onWheel (wheel);
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return view.getModel().getDbFloor() > -18.0f; }));
    EXPECT_NEAR (view.getModel().getDbFloor(), 2.0f - 20.0f * std::exp (-0.1f), 0.02f);
    auto* range = state.getParameter ("waveform_y_range");
    EXPECT_NEAR (range->convertFrom0to1 (range->getValue()),
                 WaveformViewModel::yRangeForFloor (view.getModel().getDbFloor()), 0.01f);

    // The labels follow the language of the parameter tree.
    setParameter ("current_language", 2.0f); // Japanese
    view.localeChanged();
    EXPECT_EQ (view.inputButton.getTextWhenOff(), juce::String (juce::CharPointer_UTF8 ("\xe5\x85\xa5\xe5\x8a\x9b")));
    setParameter ("current_language", 0.0f);
}

TEST_F (WaveformView, ControlsFollowTheWidth)
{
    const std::tuple<int, Rect, Rect, Rect> cases[] {
        { 267, { 73, 5, 46, 30 }, { 227, 5, 30, 30 }, { 65, 40, 192, 38 } },
        { 275, { 73, 5, 46, 30 }, { 235, 5, 30, 30 }, { 73, 40, 192, 38 } },
        { 400, { 135, 5, 46, 30 }, { 360, 5, 30, 30 }, { 198, 40, 192, 38 } },
    };

    auto container = makeContainer();
    auto& view = *container->waveformView;
    for (const auto& [width, input, power, toolbar] : cases)
    {
        SCOPED_TRACE (width);
        container->setSize (width, 300);
        EXPECT_EQ (view.getBounds(), Rect (0, 0, width, 300));
        EXPECT_EQ (view.inputButton.getBounds(), input);
        EXPECT_EQ (view.powerButton.getBounds(), power);
        EXPECT_EQ (view.toolbar.getBounds(), toolbar);
        EXPECT_EQ (view.axisZone.getBounds(), Rect (0, 0, 65, 300));
    }

    // The toolbar's buttons sit where its table puts them.
    EXPECT_EQ (view.toolbar.stepBackButton->getBounds(), Rect (7, 6, 26, 26));
    EXPECT_EQ (view.toolbar.resetButton->getBounds(), Rect (159, 6, 26, 26));
}

TEST_F (WaveformView, AxisLabelsThinOutOnAShortPlotKeepingZeroAndTheFloor)
{
    const struct
    {
        int height;
        float floor;
        const char* labels;
    } table[] = {
        { 300, -16.0f, "2 0 -2 -4 -6 -8 -10 -12 -14 -16" },
        { 140, -16.0f, "0 -4 -8 -12 -16" },
        { 110, -16.0f, "0 -8 -16" },
        { 300, -60.0f, "0 -4 -8 -12 -16 -20 -24 -28 -32 -36 -40 -44 -48 -52 -56 -60" },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (testing::Message() << "400 x " << row.height << ", floor " << row.floor);
        const auto labels = WaveformComponent::placeAxisLabels (400.0f, (float) row.height, row.floor);

        juce::StringArray texts;
        for (const auto& label : labels)
        {
            texts.add (label.text.upToFirstOccurrenceOf (" ", false, false));
            EXPECT_TRUE (Rect (0, 0, 400, row.height).contains (label.ink)) << label.text;
        }
        EXPECT_EQ (texts.joinIntoString (" "), row.labels);

        // Not even touching: a pixel stays between two labels.
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE (labels[i].ink.expanded (0, 1).intersects (labels[j].ink))
                    << labels[i].text << " and " << labels[j].text;
    }
}

TEST_F (WaveformView, AMinus6DbToneDrawsTheOutputTraceAtMinus6)
{
    using namespace TemplateConstantsV2::Graph;
    auto container = makeContainer();
    auto& view = *container->waveformView;
    setParameter ("waveformGainReduction", 0.0f);
    ASSERT_FALSE (view.gainReductionButton.getToggleState());

    feed (view, frameOf (0.0f, 0.5f, 1.0f), 300 * 1024);
    ASSERT_EQ (view.getModel().getPointCount (WaveformViewModel::outputTrace), 300);

    // The plot is 600 - 75 wide and 300 - 70 high from (65, 40); -6.02 dB lies 8.02 / 18 down it.
    // The trace lies there whether its layer composes it or, with the fast paths off, JUCE's
    // paths draw it.
    const auto y = WaveformLayout::levelToY (-6.0206f, 230.0f, -16.0f);
    const auto x = 300;
    juce::Colour line;
    for (const bool fastPaths : { false, true })
    {
        SCOPED_TRACE (fastPaths ? "fast paths on" : "fast paths off");
        const RasterTest::ScopedFastPaths switched (fastPaths);
        const auto image = renderOnBlack (view);
        if (fastPaths)
            WidgetTest::savePng (image, "stereo-waveform-tone.png");

        line = image.getPixelAt (x, juce::roundToInt (y - 0.5f));
        const auto above = image.getPixelAt (x, juce::roundToInt (y) - 12);
        EXPECT_LT (distance (line, OUTPUT_WAVEFORM_LINE), distance (above, OUTPUT_WAVEFORM_LINE))
            << line.toDisplayString (true) << " " << above.toDisplayString (true);
        EXPECT_GT (line.getBrightness(), above.getBrightness());
    }

    // With the power off the traces go, the card and axis stay.
    setParameter ("waveformON", 0.0f);
    ASSERT_FALSE (view.powerButton.getToggleState());
    const auto off = renderOnBlack (view);
    EXPECT_NE (off.getPixelAt (x, juce::roundToInt (y - 0.5f)), line);

    // Views under 76 x 71 draw their card only.
    container->setSize (75, 300);
    EXPECT_NO_FATAL_FAILURE (renderOnBlack (view));
}

TEST_F (WaveformView, PowerPauseAndEnablingDecideWhatIsDrained)
{
    // No message is pumped here, so only the ticks below drain: parameter changes made on the
    // message thread reach the controls at once, and clicks are delivered directly.
    auto container = makeContainer();
    auto& view = *container->waveformView;
    constexpr int cursor = 2;

    // Power off: the tick does nothing and the cursor stays; on again, the backlog comes in.
    setParameter ("waveformON", 0.0f);
    ASSERT_FALSE (view.powerButton.getToggleState());
    write (frameOf (0.1f, 0.1f, 1.0f), 20000);
    view.timerCallback();
    EXPECT_EQ (ring->getNumAvailable (cursor), 20000);

    setParameter ("waveformON", 1.0f);
    ASSERT_TRUE (view.powerButton.getToggleState());
    view.timerCallback();
    EXPECT_EQ (ring->getNumAvailable (cursor), 20000 - 8192);

    // Paused: nothing is drained; resuming continues where it stopped.
    view.toolbar.playPauseButton->onClick();
    ASSERT_TRUE (view.getModel().isPaused());
    view.timerCallback();
    EXPECT_EQ (ring->getNumAvailable (cursor), 20000 - 8192);
    view.toolbar.playPauseButton->onClick();
    ASSERT_FALSE (view.getModel().isPaused());
    view.timerCallback();
    EXPECT_EQ (ring->getNumAvailable (cursor), 20000 - 2 * 8192);

    // Enabling an enabled view changes nothing; disabling and enabling skips what came meanwhile.
    view.setAnalysisEnabled (true);
    EXPECT_EQ (ring->getNumAvailable (cursor), 20000 - 2 * 8192);
    view.setAnalysisEnabled (false);
    write (frameOf (0.1f, 0.1f, 1.0f), 5000);
    view.timerCallback(); // disabled: nothing
    EXPECT_EQ (ring->getNumAvailable (cursor), 20000 - 2 * 8192 + 5000);
    view.setAnalysisEnabled (true);
    EXPECT_EQ (ring->getNumAvailable (cursor), 0);
}

TEST_F (WaveformView, TheToolbarPausesStepsAndResets)
{
    auto container = makeContainer();
    auto& view = *container->waveformView;
    auto& toolbar = view.toolbar;

    // Running: forward is off; a step with too little history does nothing, not even pause.
    EXPECT_FALSE (toolbar.isForwardEnabled());
    EXPECT_FALSE (toolbar.stepForwardButton->isEnabled());
    toolbar.stepBackButton->setState (juce::Button::buttonDown);
    toolbar.stepBackButton->setState (juce::Button::buttonNormal);
    EXPECT_FALSE (view.getModel().isPaused());

    // Twelve seconds of history: a quick click on step back pauses and steps once.
    feed (view, frameOf (0.2f, 0.2f, 0.9f), 48000 * 12);
    view.timerCallback();
    ASSERT_GT (view.getModel().getMaxScrollOffsetSeconds(), 4.9);

    toolbar.stepBackButton->setState (juce::Button::buttonDown);
    toolbar.stepBackButton->setState (juce::Button::buttonNormal);
    EXPECT_TRUE (view.getModel().isPaused());
    EXPECT_TRUE (toolbar.isPaused()); // the icon shows play
    EXPECT_NEAR (view.getModel().getScrollOffsetSeconds(), 0.06 * 4.98, 1.0e-9);
    EXPECT_TRUE (toolbar.stepForwardButton->isEnabled());

    // One step forward reaches the newest point: the button is disabled and its repeat ends.
    toolbar.stepForwardButton->setState (juce::Button::buttonDown);
    EXPECT_EQ (view.getModel().getScrollOffsetSeconds(), 0.0);
    EXPECT_FALSE (toolbar.stepForwardButton->isEnabled());

    // Holding step back for a second: 16 steps of 0.2988 s, at most 5 s.
    toolbar.stepBackButton->setState (juce::Button::buttonDown);
    for (int tick = 0; tick < 62; ++tick)
        toolbar.timerCallback();
    toolbar.stepBackButton->setState (juce::Button::buttonNormal);
    EXPECT_NEAR (view.getModel().getScrollOffsetSeconds(), juce::jmin (5.0, 16 * 0.06 * 4.98), 1.0e-9);

    // Zoom leaves the pause alone; reset (posted) empties everything and resumes.
    toolbar.zoomInButton->triggerClick();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return view.getModel().getVisibleSeconds() < 4.9; }));
    EXPECT_TRUE (view.getModel().isPaused());

    toolbar.resetButton->triggerClick();
    ASSERT_TRUE (TessaryTest::pumpMessagesUntil (
        [&] { return view.getModel().getPointCount (WaveformViewModel::outputTrace) == 0; }));
    EXPECT_FALSE (view.getModel().isPaused());
    EXPECT_FALSE (toolbar.isPaused());
    EXPECT_FALSE (toolbar.stepForwardButton->isEnabled());
}

TEST_F (WaveformView, TheToolbarFadesOutWhenThePointerIsElsewhere)
{
    auto container = makeContainer();
    auto& view = *container->waveformView;
    auto& toolbar = view.toolbar;
    EXPECT_EQ (toolbar.getAlpha(), 1.0f);

    // Ten 4 ms ticks poll the pointer (not over the view here), then the fade takes 9 steps.
    for (int i = 0; i < 10; ++i)
        view.timerCallback();
    EXPECT_EQ (toolbar.getFade().getTargetAlpha(), 0.0f);

    int steps = 0;
    while (! toolbar.getFade().isSettled() && steps < 20)
    {
        toolbar.timerCallback();
        ++steps;
        bool self = false, children = false;
        toolbar.getInterceptsMouseClicks (self, children);
        EXPECT_EQ (self, toolbar.getFade().getCurrentAlpha() > 0.35f) << steps;
    }

    EXPECT_EQ (steps, 9);
    EXPECT_EQ (toolbar.getAlpha(), 0.0f);
}

TEST_F (WaveformView, TheToolbarFadesAndRepeatsByTheWallClockAtAnyDisplayRate)
{
    // Its 16 ms tick comes once for two intervals on a 30 Hz display: the fade (0.12 an interval)
    // and a held step (after 18 intervals, then every 3) keep their pace.
    for (const auto refreshHz : { 144.0, 60.0, 30.0 })
    {
        SCOPED_TRACE (juce::String (refreshHz) + " Hz");
        TessaryTest::SimulatedDisplay display (refreshHz);
        WaveformTransportToolbar toolbar;
        toolbar.setSize (WaveformTransportToolbar::WIDTH, WaveformTransportToolbar::HEIGHT);
        int steps = 0;
        toolbar.onStepBack = [&steps] { ++steps; };

        toolbar.setTargetAlpha (0.0f);
        display.runFor (80.0);
        EXPECT_NEAR (toolbar.getFade().getCurrentAlpha(), 1.0f - 0.12f * 5.0f, 0.13f);
        display.runFor (200.0);
        EXPECT_EQ (toolbar.getFade().getCurrentAlpha(), 0.0f);

        // A second of holding step back: the press, then 15 repeats.
        const auto pressedAt = display.getElapsedMs();
        toolbar.stepBackButton->setState (juce::Button::buttonDown);
        display.runFor (pressedAt + 1000.0);
        toolbar.stepBackButton->setState (juce::Button::buttonNormal);
        EXPECT_NEAR (steps, 16, 1);
    }
}

TEST_F (WaveformView, TheDrainAndThePointerPollFollowTheWallClockAtAnyDisplayRate)
{
    // 1.5 million frames a second: 6,000 a 4 ms interval, under the 8,192 a drain takes for one.
    // A display slower than that serves the view once for several intervals, and the drain takes
    // a budget for each: after a second at any rate no more waits than an interval and a frame
    // bring. The pointer (elsewhere) is polled after 40 ms of the clock, not of callbacks.
    constexpr double FRAMES_PER_MS = 1500.0;

    for (const auto refreshHz : { 30.0, 60.0, 144.0 })
    {
        SCOPED_TRACE (juce::String (refreshHz) + " Hz");
        ring = std::make_unique<WaveformRing>();
        auto container = makeContainer();
        auto& view = *container->waveformView;
        TessaryTest::SimulatedDisplay display (refreshHz);
        ring->setCursor (view.getRingCursor(), ring->getWriteIndex());

        const auto frame = frameOf (0.3f, 0.25f, 0.9f);
        juce::int64 written = 0;
        double polledAtMs = -1.0;
        while (display.getElapsedMs() < 1000.0)
        {
            const auto due = (juce::int64) ((display.getElapsedMs() + display.getFrameMs()) * FRAMES_PER_MS);
            for (; written < due; ++written)
                ring->write (frame);

            display.blank();
            if (polledAtMs < 0.0 && view.toolbar.getFade().getTargetAlpha() == 0.0f)
                polledAtMs = display.getElapsedMs();
        }

        EXPECT_LE (ring->getNumAvailable (view.getRingCursor()), (4.0 + display.getFrameMs()) * FRAMES_PER_MS);
        EXPECT_GT (polledAtMs, 0.0);
        EXPECT_LE (polledAtMs, 40.0 + display.getFrameMs());
    }
}

TEST_F (WaveformView, ResetIsSkippedForAViewThatIsGone)
{
    auto container = makeContainer();
    write (frameOf (0.2f, 0.2f, 1.0f), 4096);
    container->waveformView->timerCallback();
    container->waveformView->resetWaveformData();
    container.reset(); // the posted reset finds no view
    TessaryTest::pumpMessages (30);
    SUCCEED();
}
} // namespace

namespace
{
TEST_F (WaveformView, DrawsInBothThemesAndLanguages)
{
    for (const auto& theme : TessaryTest::galleryThemes())
        for (const auto& language : TessaryTest::galleryLanguages())
        {
            SCOPED_TRACE (testing::Message() << theme.name << " " << language.code);
            setTheme (theme.seeds);
            setParameter ("current_language", (float) language.index);
            setParameter ("waveformInputRaw", 1.0f);

            ring = std::make_unique<WaveformRing>();
            auto container = makeContainer (Mode::graphTile, 600, 300);
            auto& view = *container->waveformView;

            // A programme with swells: input louder than output, gain reduction on the peaks.
            for (int block = 0; block < 220; ++block)
            {
                const auto swell = 0.5f + 0.45f * std::sin (0.09f * (float) block) * std::sin (0.013f * (float) block);
                const auto gain = swell > 0.7f ? 0.7f / swell : 1.0f;
                feed (view, frameOf (swell, swell * gain * 0.9f, gain), 1024);
            }
            view.refreshThemeColours();

            const auto image = render (*container);
            WidgetTest::savePng (image,
                                 juce::String ("stereo-gallery-waveform-") + theme.name + "-" + language.code + ".png");
            EXPECT_FALSE (WidgetTest::findInk (image, view.inputButton.getBounds(), 100).isEmpty());
            EXPECT_FALSE (WidgetTest::findInk (image, { 0, 40, 60, 230 }, 100).isEmpty()); // axis labels
        }

    setParameter ("current_language", 0.0f);
}
} // namespace

} // namespace WaveformViewTests
