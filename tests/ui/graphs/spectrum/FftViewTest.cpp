/*
 * Runs the FFT view and its container as live JUCE components and checks layout, parameter
 * routing, repaint requests, painted pixels and texts. Samples go in either straight through the
 * view's push calls or by way of a ring that a tone is written to and `pump` drains; analyser
 * values and rendered images come out. Containers are built on the fixture's parameter state, so
 * two of them open at once follow the same choices. Repaint checks hang a recording cached image
 * on a component, paint just the recorded areas over an older picture and compare the result with
 * a fresh whole paint, so a missed area shows as differing pixels.
 */
#include "SpectrumViewTestSupport.h"

#include "support/ImageDifference.h"
#include "theme/TemplateConstantsV2.h"
#include "standalone/XErrorTolerance.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace FftViewTests
{
using namespace SpectrumViewTest;

namespace
{
using R = juce::Rectangle<int>;
using Ring = SharedVisualization::SharedFFTBuffer;

/** A container in a parent, its view switched on. */
struct ShownFft
{
    ShownFft (juce::AudioProcessorValueTreeState& state, int width, int height)
        : container (state)
    {
        parent.addAndMakeVisible (container);
        container.setSize (width, height);
        container.view.setAnalysisEnabled (true);
    }

    // Declared before the container so that it is destroyed after it: the container then leaves a
    // parent that still exists.
    juce::Component parent;
    SharedFftContainer container;
};

/** Records the repaints a view asks for (JUCE tells a component's cached image of each one). */
struct RepaintRecorder : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    // Stands for "everything" as a square of 1048576 pixels a side, far larger than the views
    // tested here, so whole and partial repaints land in one list.
    bool invalidateAll() override { return invalidate ({ 0, 0, 1 << 20, 1 << 20 }); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        ++count;
        areas.add (area);
        // False tells JUCE that the request has been dealt with here, so it does not travel on to
        // parents or a window.
        return false;
    }
    void releaseResources() override {}
    int count = 0;
    juce::RectangleList<int> areas;
};

class FftViewTest : public SpectrumGuiTest
{
protected:
    /** What a host's tick does: enable, pass the rate, drain cursor 2 into the view. */
    static void pump (SharedFftContainer& container, Ring& ring, double rate)
    {
        container.view.setAnalysisEnabled (true);
        // The rate is set before the drain, so a frame completed by these samples already has it.
        container.view.setSampleRate (rate);
        // The tests write 700 or 800 samples a tick, well under the 2048 passed here, so one call
        // a tick keeps up with the writer.
        ring.read (Ring::cursorOf (Ring::Consumer::graphSpectrum), 2048,
                   [&] (const StereoSampleEntry& e) { container.view.pushSample (e.left, e.right); });
    }
};

TEST_F (FftViewTest, ViewAndContainerLayOutAtTheReferenceSizeAndWhenTiny)
{
    juce::Component parent;
    SharedFftContainer container (state);
    parent.addAndMakeVisible (container);

    container.setSize (340, 250);
    EXPECT_EQ (container.view.getBounds(), (R { 0, 0, 340, 250 }));
    EXPECT_EQ (container.view.dbRangeBox.getBounds(), (R { 39, 6, 22, 22 }));
    EXPECT_EQ (container.settingsOverlay->settingsButton.getBounds(), (R { 304, 3, 28, 28 }));
    // The card keeps 16 pixels from the right and bottom edges: 100 + 224 = 324 of 340, and 16 +
    // 218 = 234 of 250.
    for (auto& panel : container.settingsOverlay->settingsPanels)
        EXPECT_EQ (panel.getBounds(), (R { 100, 16, 224, 218 }));

    // Three columns 70 pixels apart and two rows 56 apart, the second row holding two captions.
    const R captions[] = {
        { 112, 60, 60, 18 }, { 182, 60, 60, 18 }, { 252, 60, 60, 18 }, { 112, 116, 60, 18 }, { 182, 116, 60, 18 }
    };
    for (size_t r = 0; r < 5; ++r)
    {
        EXPECT_EQ (container.settingsLabels[r].getBounds(), captions[r]) << "row " << r;
        // A drop-down starts where its 18 pixel caption ends: the caption at y 60 gives { 112, 78,
        // 60, 28 }, which ends at 106, 10 above the next caption.
        EXPECT_EQ (container.settingsDropDowns[r].getBounds(), captions[r].translated (0, 18).withHeight (28))
            << "row " << r;
    }

    // Far too small for the card's margins. The panels must come out empty rather than with
    // negative sizes, and painting must still get through.
    container.setSize (16, 30);
    for (auto& panel : container.settingsOverlay->settingsPanels)
        EXPECT_TRUE (panel.getBounds().isEmpty());
    const auto tiny = render (container);
    EXPECT_EQ (tiny.getWidth(), 16);
}

TEST_F (FftViewTest, StoredSizeWindowAndBallisticsReachTheViewAtStart)
{
    // Defaults: the first size (1024) and Hann, which the attachments alone never applied.
    {
        // The block ends this container before the parameters change, so the values checked
        // further down can come only from what the second container reads when it is built.
        SharedFftContainer container (state);
        EXPECT_EQ (container.view.getAnalyser().getFftSize(), 1024);
        EXPECT_EQ (container.view.getAnalyser().getWindowKind(), 2);
        EXPECT_FLOAT_EQ (container.view.getAnalyser().getAveragingTime(), 0.1f);
        EXPECT_FLOAT_EQ (container.view.getAnalyser().getAttackTime(), 0.01f);
        EXPECT_FLOAT_EQ (container.view.getAnalyser().getReleaseTime(), 0.05f);
        EXPECT_EQ (container.settingsDropDowns[SharedFftContainer::sizeRow].getComboBox().getText(), "1024");
    }

    // A stored Rectangular window is the first item, which the attachment alone never applied.
    setParameter ("window_type", 0.0f);
    // These parameters hold item indices, not values. Size 4 counts from 1024 at index 0, so 1024
    // doubled four times gives 16384; averaging 7 becomes 1.0, attack 0 becomes 0.001 and release
    // 10 becomes 0.5.
    setParameter ("fft_size", 4.0f);
    setParameter ("fft_averaging", 7.0f);
    setParameter ("fft_attack", 0.0f);
    setParameter ("fft_release", 10.0f);

    juce::Component parent;
    SharedFftContainer container (state);
    parent.addAndMakeVisible (container);
    const auto check = [&]
    {
        const auto& analyser = container.view.getAnalyser();
        EXPECT_EQ (analyser.getFftSize(), 16384);
        EXPECT_EQ (analyser.getWindowKind(), 0);
        EXPECT_FLOAT_EQ (analyser.getAveragingTime(), 1.0f);
        EXPECT_FLOAT_EQ (analyser.getAttackTime(), 0.001f);
        EXPECT_FLOAT_EQ (analyser.getReleaseTime(), 0.5f);
        EXPECT_EQ (container.settingsDropDowns[SharedFftContainer::windowRow].getComboBox().getText(), "Rectangular");
    };
    // Checked before a message has been dispatched, so the constructor itself must have applied
    // the stored values, and again after the message loop has run, so late callbacks must not put
    // other values back.
    check();
    TessaryTest::pumpMessages (200);
    check();
}

TEST_F (FftViewTest, ChoicesInOneContainerReachEveryOpenView)
{
    juce::Component parent;
    SharedFftContainer tile (state), window (state);
    parent.addAndMakeVisible (tile);
    parent.addAndMakeVisible (window);

    // Combo box ids start at 1 while the parameters count from 0: id 2 stores attack index 1
    // (0.01), id 3 size index 2 (4096) and range id 1 index 0 (-20 dB).
    tile.settingsDropDowns[SharedFftContainer::attackRow].getComboBox().setSelectedId (2, juce::sendNotificationSync);
    tile.settingsDropDowns[SharedFftContainer::sizeRow].getComboBox().setSelectedId (3, juce::sendNotificationSync);
    tile.view.dbRangeBox.setSelectedId (1, juce::sendNotificationSync);
    // JUCE delivers `triggerClick` as a posted message, so the toggle takes effect only once the
    // messages are pumped.
    tile.view.channelButtons[0]->triggerClick();
    TessaryTest::pumpMessages (50);

    // `window` was never touched; it can have these values only through the shared parameter
    // state.
    for (auto* container : { &tile, &window })
    {
        EXPECT_FLOAT_EQ (container->view.getAnalyser().getAttackTime(), 0.01f);
        EXPECT_EQ (container->view.getAnalyser().getFftSize(), 4096);
        EXPECT_EQ (container->view.getDbFloor(), -20.0f);
        EXPECT_TRUE (container->view.channelButtons[0]->getToggleState());
    }
    // The state stores the index of the choice, not the 0.01 or -20 that the view works with.
    EXPECT_EQ (parameterValue ("fft_attack"), 1.0f);
    EXPECT_EQ (parameterValue ("yAxisRange"), 0.0f);
}

TEST_F (FftViewTest, NoSizeSelectedChangesNothing)
{
    juce::Component parent;
    SharedFftContainer container (state);
    parent.addAndMakeVisible (container);
    container.settingsDropDowns[SharedFftContainer::sizeRow].getComboBox().setSelectedId (2,
                                                                                          juce::sendNotificationSync);
    // A size other than the default 1024, so that the check below tells "kept" from "reset to the
    // default".
    ASSERT_EQ (container.view.getAnalyser().getFftSize(), 2048);

    // Id 0 is JUCE's "no item selected"; taken as an index it would be -1, so the handler has to
    // leave the analyser alone.
    container.settingsDropDowns[SharedFftContainer::sizeRow].getComboBox().setSelectedId (0,
                                                                                          juce::sendNotificationSync);
    EXPECT_EQ (container.view.getAnalyser().getFftSize(), 2048);

    // Without a window selected the size change falls back to Hann.
    container.settingsDropDowns[SharedFftContainer::windowRow].getComboBox().setSelectedId (0,
                                                                                            juce::dontSendNotification);
    // The window was cleared without a notification, so this size change is what runs the handler
    // while no window is selected. Id 5 is index 4, hence 16384.
    container.settingsDropDowns[SharedFftContainer::sizeRow].getComboBox().setSelectedId (5,
                                                                                          juce::sendNotificationSync);
    EXPECT_EQ (container.view.getAnalyser().getFftSize(), 16384);
    EXPECT_EQ (container.view.getAnalyser().getWindowKind(), 2);
}

TEST_F (FftViewTest, ATonePeaksAtItsFrequencyAtTheHostsRate)
{
    // At 48 kHz a 1 kHz tone peaks at the point of 1 kHz (drawn at 1088 Hz when 44.1 kHz is assumed).
    juce::Component parent;
    SharedFftContainer container (state);
    parent.addAndMakeVisible (container);
    container.setSize (900, 520);
    auto ring = std::make_unique<Ring>();

    // Kept outside the loop so that the tone can run on from one block to the next; a restart in
    // each tick would add clicks that spread over the spectrum.
    int phase = 0;
    // 60 ticks of 800 samples are 48000, one second at this rate, which gives the averaged levels
    // time to settle.
    for (int tick = 0; tick < 60; ++tick)
    {
        writeTone (*ring, 1000.0, 48000.0, 800, phase);
        pump (container, *ring, 48000.0);
    }

    const auto& levels = container.view.getAnalyser().getDisplayLevels (FftSpectrumAnalyser::midChannel);
    const int points = container.view.getAnalyser().getDisplayPointCount();
    // The index of the highest display point; `pointFrequency` turns it back into hertz. The 15 Hz
    // allowed is far less than the 88 Hz error that a wrong rate would cause.
    const int peak = (int) (std::max_element (levels.begin(), levels.end()) - levels.begin());
    EXPECT_NEAR (FftSpectrumAnalyser::pointFrequency (peak, points), 1000.0, 15.0);

    // The mid curve's top lies over 1 kHz on the plot.
    const auto image = render (container);
    const auto& plot = container.view.getLayout().plot;
    const int x = FftPlotPainter::gridLineX (1000.0f, plot);
    // Maps a level onto a plot that spans -100 to 0 dB: -100 lies on the bottom edge, 0 on the
    // top, and -25 three quarters of the way up.
    const float peakY = plot.getBottom() - (levels[(size_t) peak] + 100.0f) * plot.getHeight() / 100.0f;
    const auto mid = TemplateConstantsV2::Graph::FFT_MID;
    // Colour distance summed over red, green and blue, from 0 for equal to 765 at most, so the
    // starting value loses to the first pixel looked at. The search covers a few pixels around the
    // expected point because rounding and antialiasing may shift the line slightly.
    int best = 1 << 30;
    for (int y = juce::roundToInt (peakY) - 2; y <= juce::roundToInt (peakY) + 4; ++y)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto p = image.getPixelAt (x + dx, y);
            best = std::min (best, std::abs (p.getRed() - mid.getRed()) + std::abs (p.getGreen() - mid.getGreen())
                                       + std::abs (p.getBlue() - mid.getBlue()));
        }
    // The thin core covers under a pixel across, so even the peak's brightest pixel is partly the
    // plot behind it.
    EXPECT_LT (best, 180);
}

TEST_F (FftViewTest, HidingTheContainerStopsItsRepaints)
{
    juce::Component parent;
    SharedFftContainer container (state);
    parent.addAndMakeVisible (container);
    // The parent is never put on the desktop, so `isShowing()` is false throughout; the timer has
    // to follow the container's own visibility flag.
    EXPECT_TRUE (container.isTimerRunning());
    container.setVisible (false);
    EXPECT_FALSE (container.isTimerRunning());
    container.setVisible (true);
    EXPECT_TRUE (container.isTimerRunning());
}

TEST_F (FftViewTest, TimersRepaintThePlotOnlyWhenAFrameWaitsToBeShown)
{
    ShownFft shown (state, 340, 250);
    auto& container = shown.container;
    auto& view = container.view;
    // The view takes ownership when this is set, so the raw pointer is good until the last line of
    // the test, where setting a null image deletes the recorder.
    auto* counter = new RepaintRecorder();
    view.setCachedComponentImage (counter);

    // Calls both timer callbacks by hand, so the count depends on no real timer or message loop.
    // The count restarts here at each call, but `areas` keeps growing until it is cleared.
    const auto repaintsOfTicks = [&]
    {
        counter->count = 0;
        view.timerCallback();
        container.timerCallback();
        return counter->count;
    };

    // A frame falls due after one hop of samples, even the first one; the analyser does not wait
    // for a full FFT size.
    const int hop = view.getAnalyser().getHopSize();
    std::vector<float> left ((size_t) hop, 0.25f), right ((size_t) hop, -0.25f);
    EXPECT_EQ (repaintsOfTicks(), 0) << "nothing before the first frame";

    view.pushSamples (left.data(), right.data(), hop - 1);
    EXPECT_EQ (repaintsOfTicks(), 0) << "a hop not yet complete";

    // (hop - 1) + 2 = hop + 1, so this completes the first frame and leaves one sample towards the
    // next.
    view.pushSamples (left.data(), right.data(), 2);
    EXPECT_TRUE (view.hasUnpaintedFrame());
    counter->areas.clear();
    EXPECT_GT (repaintsOfTicks(), 0);
    // The plot with its border, not the controls above it.
    EXPECT_TRUE (counter->areas.containsRectangle (view.getLayout().plot.toNearestInt()))
        << counter->areas.getBounds().toString();
    for (auto& button : view.channelButtons)
        EXPECT_FALSE (counter->areas.intersects (button->getBounds())) << counter->areas.getBounds().toString();

    // Painted: until the next frame the picture stays as it is.
    juce::Image image (juce::Image::ARGB, 340, 250, true);
    juce::Graphics g (image);
    // Painted by a direct call; the ticks that follow must find no new frame and so ask for
    // nothing.
    view.paint (g);
    EXPECT_EQ (repaintsOfTicks(), 0);

    // Sample by sample, as the tile's pump feeds it.
    for (int i = 0; i < hop; ++i)
        view.pushSample (0.1f, 0.1f);
    // The sample left over from before plus one more hop passes the next frame boundary.
    EXPECT_GT (repaintsOfTicks(), 0);

    view.setCachedComponentImage (nullptr);
}

TEST_F (FftViewTest, AFrameRepaintedWhereItChangedLooksAsIfPaintedWhole)
{
    // Every floor of the range box (-20 … -100 dB; the higher ones hold most points on the plot's
    // bottom), at the display's scale and at twice it. At 32 kHz the points above 16 kHz have no
    // bin and lie on the floor, so a tone just below it drops steeply onto neighbours that stay.
    const std::pair<int, float> floorIdsAndScales[] { { 1, 1.0f }, { 2, 1.0f }, { 3, 1.0f }, { 4, 1.0f }, { 5, 1.0f },
                                                      { 1, 2.0f }, { 2, 2.0f }, { 3, 2.0f }, { 4, 2.0f }, { 5, 2.0f } };
    for (const auto& [floorId, scale] : floorIdsAndScales)
    {
        SCOPED_TRACE (testing::Message() << "floor id " << floorId << ", scale " << scale);
        // A new view for each pair, so that no curve or picture carries over from the case before.
        ShownFft shown (state, 420, 260);
        auto& view = shown.container.view;
        view.setSampleRate (32000.0);
        // Id n sets a floor of -20 times n dB, id 3 being -60. The notification is synchronous, so
        // the floor is in place before the first picture is painted.
        view.dbRangeBox.setSelectedId (floorId, juce::sendNotificationSync);
        // Channel 2 is not switched on here; frame 5 does that in the middle of the run.
        for (const int c : { 0, 1, 4 })
            view.channelButtons[(size_t) c]->setToggleState (true, juce::dontSendNotification);
        auto* collector = new RepaintRecorder();
        view.setCachedComponentImage (collector);

        // Paints the view into `image` within `area`, given in view coordinates. The area is taken
        // by value because it is scaled in place, and the clip is set in image pixels before the
        // transform is added: at scale 2, { 10, 20, 30, 5 } clips to { 20, 40, 60, 10 }.
        const auto paintInto = [&] (juce::Image& image, juce::RectangleList<int> area)
        {
            juce::Graphics g (image);
            area.scaleAll (scale);
            g.reduceClipRegion (area);
            g.addTransform (juce::AffineTransform::scale (scale));
            // Clears the clipped area first; semi-transparent layers painted over their own older
            // pixels would otherwise build up and differ from a fresh paint.
            g.fillAll (juce::Colours::black);
            // `paint` draws the view itself without its child components, so the buttons appear in
            // neither picture.
            view.paint (g);
        };
        const auto whole = juce::RectangleList<int> (view.getLocalBounds());
        const auto w = juce::roundToInt ((float) view.getWidth() * scale);
        const auto h = juce::roundToInt ((float) view.getHeight() * scale);
        juce::Image onScreen (juce::Image::ARGB, w, h, true);
        paintInto (onScreen, whole);

        // A programme whose tones, levels and balance move from frame to frame, and then silence.
        const int hop = view.getAnalyser().getHopSize();
        std::vector<float> left ((size_t) hop), right ((size_t) hop);
        // Runs on across frames, so the tones with a fixed frequency continue without a jump at
        // the frame borders.
        int at = 0;
        double smallestShare = 1.0;
        int mostPieces = 0;
        for (int frame = 0; frame < 12; ++frame)
        {
            SCOPED_TRACE (frame);
            // The level swings between 0.1 and 0.9 for nine frames, then frames 9 to 11 are silent
            // and the curves fall.
            const float level = frame >= 9 ? 0.0f : 0.5f + 0.4f * std::sin (0.9f * (float) frame);
            for (int i = 0; i < hop; ++i, ++at)
            {
                const auto t = (float) at;
                left[(size_t) i] =
                    level * (std::sin (0.031f * t) + 0.3f * std::sin (0.41f * t * (1.0f + 0.05f * (float) frame)));
                // 3.08 radians a sample at 32 kHz is about 15686 Hz, the tone just under the 16
                // kHz limit. It is in the right channel alone, which also makes the two sides
                // differ.
                right[(size_t) i] =
                    level * (0.7f * std::sin (0.052f * t) - 0.2f * std::sin (0.97f * t) + 0.6f * std::sin (3.08f * t));
            }
            view.pushSamples (left.data(), right.data(), hop);
            // Without a waiting frame no area would be collected, and the comparison below would
            // test nothing.
            ASSERT_TRUE (view.hasUnpaintedFrame());

            // A channel switched on without a repaint (as a parameter may switch it) joins whole.
            if (frame == 5)
                view.channelButtons[2]->setToggleState (true, juce::dontSendNotification);

            collector->areas.clear();
            view.repaintPlotIfFramePending();
            // The flag drops when the repaint is asked for, before anything is painted, so the
            // areas asked for now must cover the entire change; no later call makes up for a gap.
            EXPECT_FALSE (view.hasUnpaintedFrame());
            // Old pixels stay wherever no repaint was asked for, so a changed column that was left
            // out differs from the fresh picture below.
            paintInto (onScreen, collector->areas);

            juce::Image fresh (juce::Image::ARGB, w, h, true);
            paintInto (fresh, whole);
            EXPECT_EQ (TessaryTest::compareImages (onScreen, fresh).differing, 0);

            // JUCE keeps the rectangles of a `RectangleList` from overlapping, so their areas can
            // be added up without counting a pixel twice.
            double area = 0.0;
            for (const auto& r : collector->areas)
                area += (double) r.getWidth() * r.getHeight();
            // The smallest share over the frames is kept, since loud, moving frames may rightly
            // repaint most of the plot. The number of pieces is held to its limit in all frames,
            // so there the largest is kept.
            smallestShare = std::min (smallestShare, area / (double) view.getLayout().plot.getWidth()
                                                         / (double) view.getLayout().plot.getHeight());
            mostPieces = std::max (mostPieces, collector->areas.getNumRectangles());
        }

        // Once the curves settle, most of the plot stays as it is; what changes comes in a few
        // pieces, not a strip per column (every layer under the plot pays for each row of each).
        EXPECT_LT (smallestShare, 0.5);
        EXPECT_LE (mostPieces, 5) << "of " << view.getLayout().plot.getWidth() / 16 << " columns";
        view.setCachedComponentImage (nullptr);
    }
}

/** A window's picture as its peer keeps it: the repaints asked for are gathered (the window is on
    the desktop, where moving a component repaints), and each frame paints the window clipped to
    them over what it showed before. */
struct WindowScreen
{
    /** Hears the window's repaints (JUCE tells its cached image of each) and keeps them. */
    struct Listener : juce::CachedComponentImage
    {
        explicit Listener (juce::RectangleList<int>& into)
            : pending (into)
        {
        }
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return invalidate ({ 0, 0, 1 << 20, 1 << 20 }); }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            pending.add (area);
            // False keeps the request from reaching the native window; `frame()` answers it
            // instead.
            return false;
        }
        void releaseResources() override {}
        // Refers to the list of the owning `WindowScreen`, which therefore has to remove this
        // listener before the list goes.
        juce::RectangleList<int>& pending;
    };

    explicit WindowScreen (juce::Component& windowToShow)
        : window (windowToShow)
        , image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true)
    {
        // Comes before `addToDesktop`, which creates the native window.
        TessaryTest::tolerateXErrors();
        window.addToDesktop (0);
        window.setVisible (true);
        window.setCachedComponentImage (new Listener (pending));
        // Marks the entire window as waiting, so the first `frame()` fills the blank image.
        window.repaint();
    }

    ~WindowScreen()
    {
        window.setCachedComponentImage (nullptr);
        window.removeFromDesktop();
    }

    /** Paints what waits, as one frame; what the frame asks to repaint waits for the next. */
    void frame()
    {
        // Copied and cleared before painting. Clearing afterwards would throw away the repaints
        // that components ask for while they are being painted, and those belong to the next
        // frame.
        auto region = pending;
        pending.clear();
        // Cuts the huge "everything" rectangle down to the window.
        region.clipTo (window.getLocalBounds());
        juce::Graphics g (image);
        g.reduceClipRegion (region);
        g.fillAll (juce::Colours::black);
        // Paints the window with its children directly, not through its cached image, whose
        // `paint` draws nothing.
        window.paintEntireComponent (g, false);
    }

    /** The window painted whole, afresh. */
    juce::Image fresh() const
    {
        juce::Image whole (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
        juce::Graphics g (whole);
        g.fillAll (juce::Colours::black);
        window.paintEntireComponent (g, false);
        return whole;
    }

    // Not owned: the window has to outlive this object, because the destructor still calls it.
    juce::Component& window;
    juce::Image image;
    juce::RectangleList<int> pending;
};

TEST_F (FftViewTest, AfterControlsMoveOverOrOffTheLabelsTheViewLooksAsAFreshPaint)
{
    // The labels a control lies over are left out; as the controls above the view change, a
    // repaint reaches only part of a label that comes or goes: a drawer sliding off (its edge
    // passing through the labels' rows) or a control shown or hidden over their top rows.
    struct Case
    {
        const char* name;
        juce::Rectangle<int> start;
        bool shownAtStart;
        // Run `steps` times, with a frame painted after each run.
        std::function<void (juce::Component& control)> step;
        int steps;
    };
    // The drawer loses 7 pixels a step, and 38 steps make 266, enough to use up its 260. The last
    // control moves to y 260, which is just below the bottom edge of the window.
    const Case cases[] {
        { "a drawer sliding up off the view",
          { 0, 0, 420, 260 },
          true,
          [] (juce::Component& c) { c.setBounds (c.getBounds().withTrimmedBottom (7)); },
          38 },
        { "a control over the frequency labels' top rows, hidden",
          { 0, 230, 420, 11 },
          true,
          [] (juce::Component& c) { c.setVisible (false); },
          1 },
        { "a control shown over the frequency labels' top rows",
          { 0, 230, 420, 11 },
          false,
          [] (juce::Component& c) { c.setVisible (true); },
          1 },
        { "a control over half of the level labels, moved off",
          { 0, 0, 38, 240 },
          true,
          [] (juce::Component& c) { c.setTopLeftPosition (0, 260); },
          1 },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.name);
        juce::Component window;
        window.setSize (420, 260);
        SharedFftContainer container (state);
        window.addAndMakeVisible (container);
        container.setBounds (window.getLocalBounds());

        // A drawer's or picker's look matters not: what counts is that it holds a control.
        struct UnseenButton : juce::Button
        {
            UnseenButton()
                : juce::Button ({})
            {
            }
            void paintButton (juce::Graphics&, bool, bool) override {}
        };
        juce::Component control;
        UnseenButton button;
        control.addAndMakeVisible (button);
        button.setBounds (0, 0, 60, 10);
        // Added after the container, so it lies above the view, and added without being shown, so
        // that the case decides whether it starts visible.
        window.addChildComponent (control);
        control.setBounds (test.start);
        control.setVisible (test.shownAtStart);

        // Made once everything is in its starting place, as the image takes its size from the
        // window. Being declared last, it is also destroyed first, while the window still exists.
        WindowScreen screen (window);
        screen.frame();
        const auto labelsBefore = container.view.getPainter().getDrawnLabels().size();

        for (int i = 0; i < test.steps; ++i)
        {
            test.step (control);
            screen.frame();
        }
        screen.frame(); // what the last frame asked for
        // Guards against an empty pass: if the control never affected a label, the pictures would
        // match whatever the view did.
        EXPECT_NE (container.view.getPainter().getDrawnLabels().size(), labelsBefore) << "no label came or went";

        const auto fresh = screen.fresh();
        EXPECT_EQ (TessaryTest::compareImages (screen.image, fresh).differing, 0);
        // Checked after the fresh paint too, so neither the settling frame nor that paint may ask
        // for a repaint; a view that did so while painting would never come to rest.
        EXPECT_TRUE (screen.pending.isEmpty()) << "a frame that changed nothing asked for another";
    }
}

TEST_F (FftViewTest, GearAndCloseShowAndHideTheCard)
{
    juce::Component parent;
    SharedFftContainer container (state);
    parent.addAndMakeVisible (container);
    container.setSize (340, 250);
    EXPECT_FALSE (container.isSettingsOverlayVisible());
    EXPECT_FALSE (container.settingsDropDowns[0].isVisible());

    container.settingsOverlay->settingsButton.triggerClick();
    // The click arrives as a posted message, so the card does not open before this.
    TessaryTest::pumpMessages (20);
    EXPECT_TRUE (container.isSettingsOverlayVisible());
    EXPECT_TRUE (container.settingsOverlay->closeButton.isVisible());
    for (size_t r = 0; r < 5; ++r)
        EXPECT_TRUE (container.settingsDropDowns[r].isVisible() && container.settingsLabels[r].isVisible());

    container.settingsOverlay->closeButton.triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_FALSE (container.isSettingsOverlayVisible());
    // The gear is a toggle. If it stayed on after the close button was used, the next click on it
    // would switch it off instead of opening the card, which the last step checks.
    EXPECT_FALSE (container.settingsOverlay->settingsButton.getToggleState());

    container.settingsOverlay->settingsButton.triggerClick();
    TessaryTest::pumpMessages (20);
    EXPECT_TRUE (container.isSettingsOverlayVisible());
}

TEST_F (FftViewTest, BallisticsSetOnAnotherThreadApplyOnTheMessageThread)
{
    SharedFftContainer container (state);
    auto ring = std::make_unique<Ring>();

    // Ends the loop on the message thread. It is set after the final three values, so the loop
    // goes on painting and pumping while parameters change.
    std::atomic<bool> done { false };
    std::thread restorer (
        [&]
        {
            for (int i = 0; i < 200; ++i)
            {
                // Cycles through indices 0 to 7 for averaging and attack and 0 to 10 for release.
                setParameter ("fft_averaging", (float) (i % 8));
                setParameter ("fft_attack", (float) (i % 8));
                setParameter ("fft_release", (float) (i % 11));
            }
            setParameter ("fft_averaging", 4.0f);
            setParameter ("fft_attack", 6.0f);
            setParameter ("fft_release", 9.0f);
            done = true;
        });

    int phase = 0;
    while (! done)
    {
        writeTone (*ring, 500.0, 44100.0, 700, phase);
        pump (container, *ring, 44100.0);
        render (container);
        TessaryTest::pumpMessages (1);
    }
    restorer.join();
    // The last values may have been stored after the loop's final pass. No messages run between
    // here and the checks, so this tick has to be enough to bring them in.
    pump (container, *ring, 44100.0);

    // Averaging index 4 stands for 0.5, attack index 6 for 0.075 and release index 9 for 0.45.
    EXPECT_FLOAT_EQ (container.view.getAnalyser().getAveragingTime(), 0.5f);
    EXPECT_FLOAT_EQ (container.view.getAnalyser().getAttackTime(), 0.075f);
    EXPECT_FLOAT_EQ (container.view.getAnalyser().getReleaseTime(), 0.45f);
}

TEST_F (FftViewTest, TextsInEveryLanguageHaveTheirGlyphs)
{
    // Built once and kept while the language changes, so its texts have to follow the change and
    // not just be right at construction.
    SharedFftContainer container (state);
    for (auto* code : { "en", "jp", "ru" })
    {
        LocaleManager::getInstance().loadLocale (code);
        TessaryTest::pumpMessages (10);
        // Shows that the label has taken the new language; otherwise the glyph check could pass on
        // texts left from the one before.
        EXPECT_EQ (container.settingsLabels[0].getText(),
                   LocaleManager::getInstance().getString ("spectrogram_setting_fft_size"));

        juce::StringArray texts { container.view.getSpectrumTitleText(),
                                  container.settingsOverlay->settingsButton.getTooltip(),
                                  container.settingsOverlay->closeButton.getTooltip() };
        for (auto& label : container.settingsLabels)
            texts.add (label.getText());
        for (auto& text : texts)
        {
            EXPECT_FALSE (text.startsWith ("[")) << code << ": " << text;
            EXPECT_EQ (missingGlyphs (text), "") << code << ": " << text;
        }
    }
}
} // namespace
} // namespace FftViewTests
