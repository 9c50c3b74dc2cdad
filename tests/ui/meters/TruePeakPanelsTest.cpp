// A click through the real processor into every loudness panel there is (a graph tile, the
// detached loudness window, the crossfeed panel's visuals host), on a simulated display: each
// panel's true-peak bars show it at the next tick, hold it, then fall at the meter's own rate.

#include "ui/graphs/GraphPanelTestSupport.h"

#include "standalone/XErrorTolerance.h"
#include "support/SimulatedDisplay.h"
#include "ui/graphs/ChildWindowHelper.h"
#include "ui/graphs/windows/WindowTestSupport.h"
#include "ui/crossfeed/CrossfeedPanel.h"
#include "ui/crossfeed/PostDSPEQGraphHost.h"
#include "ui/graphs/windows/LoudnessMeterWindow.h"
#include "ui/meters/LoudnessMeterContainer.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace TruePeakPanelsTests
{
using namespace GraphPanelTest;

constexpr float LEFT_PEAK_DBTP = -3.0f;
constexpr float RIGHT_PEAK_DBTP = -12.0f;
constexpr float SHOWN_TOLERANCE_DB = 0.1f;
constexpr double CLICK_MS = 1.0;
constexpr double FRAME_MS = 16.0; // one panel tick a frame
constexpr int FRAMES_PER_PASS = LoudnessMeterModule::FRAMES_PER_PASS;

/** A raised-cosine click of about 1 ms in each channel, its crest on a sample: a smooth bump
    whose true peak is its crest. */
struct Click
{
    Click (double rate, std::int64_t startSample)
        : start (startSample)
        , length ((int) std::lround (CLICK_MS * rate / 1000.0) | 1)
    {
    }

    float sample (std::int64_t index, int channel) const
    {
        const auto n = index - start;
        if (n < 0 || n >= length)
            return 0.0f;

        const float crest = juce::Decibels::decibelsToGain (channel == 0 ? LEFT_PEAK_DBTP : RIGHT_PEAK_DBTP);
        const double phase = juce::MathConstants<double>::twoPi * (double) n / (double) (length - 1);
        return crest * (float) (0.5 - 0.5 * std::cos (phase));
    }

    std::int64_t end() const { return start + length; }

    std::int64_t start;
    int length;
};

/** The audio thread of the test: blocks of a fixed size from the start of the preparation. */
struct Feeder
{
    Feeder (VESKLimiterAudioProcessor& p, int size, const Click& c)
        : processor (p)
        , blockSize (size)
        , click (c)
        , block (2, size)
    {
    }

    void runBlock()
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (ch, i, click.sample (position + i, ch));

        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
        position += blockSize;
    }

    void runUntil (std::int64_t sample)
    {
        while (position < sample)
            runBlock();
    }

    /** Waits until both loudness workers have measured every whole pass of what they accepted. */
    bool waitForMeasurement() const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        const auto measuredAll = [this] (const LoudnessMeterModule& module)
        {
            const auto accepted = position - (std::int64_t) module.getDroppedBlockCount() * blockSize;
            return module.getMeasuredFrameCount() >= (std::uint64_t) (accepted / FRAMES_PER_PASS * FRAMES_PER_PASS);
        };

        while (! (measuredAll (processor.inputLoudnessModule) && measuredAll (processor.outputLoudnessModule)))
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return true;
    }

    VESKLimiterAudioProcessor& processor;
    const int blockSize;
    const Click& click;
    juce::AudioBuffer<float> block;
    std::int64_t position = 0;
};

/** What one panel's true-peak bars show: the bar and the held number of each of its four
    channels (input left, right, output left, right). */
struct Shown
{
    std::array<float, 4> bars, numbers;
};

Shown shownBy (const LoudnessMeterContainer& panel)
{
    Shown shown;
    size_t k = 0;
    for (const auto* section : { panel.inputPeakSection.get(), panel.outputPeakSection.get() })
        for (const auto* channel : { &section->meter.leftChannel, &section->meter.rightChannel })
        {
            shown.bars[k] = channel->layers[0].displayLevel;
            shown.numbers[k] = channel->layers[2].heldPeak;
            ++k;
        }
    return shown;
}

class TruePeakPanels : public PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        TessaryTest::tolerateXErrors();
        previousOrdering = ChildWindowHelper::setWindowOrdering (&ordering);
        setParameter ("loudnessMeterEnabled", 1.0f);
        setParameter ("nav1_button", 1.0f);
        // Bypassed, the output measured is the input as it came: the same peaks on both sides.
        setParameter ("bypass", 1.0f);

        auto& graphPanel = makePanel();
        click (graphPanel.getGraphButton (GraphKind::loudness));
        ASSERT_NE (graphPanel.findTile (GraphKind::loudness), nullptr);
        panels.push_back (&dynamic_cast<LoudnessMeterContainer&> (*graphPanel.findTile (GraphKind::loudness)->content));
        names.push_back ("graph tile");

        auto* window = dynamic_cast<VESKWindowing::LoudnessMeterWindow*> (processor->openLoudnessMeterWindow());
        ASSERT_NE (window, nullptr);
        panels.push_back (window->getViewContainer());
        names.push_back ("loudness window");

        crossfeedParent.setSize (900, 600);
        crossfeedParent.setVisible (true);
        crossfeedPanel =
            std::make_unique<CrossfeedPanel> (*processor->crossfeedState, *processor, [] { return 48000.0; });
        crossfeedParent.addAndMakeVisible (*crossfeedPanel);
        crossfeedPanel->setBounds (crossfeedParent.getLocalBounds());
        crossfeedPanel->setDashboardModeEnabled (true);
        auto& host = crossfeedPanel->getVisualsHost();
        click (host.getViewButton (PostDSPEQGraphHost::loudnessView));
        panels.push_back (&dynamic_cast<LoudnessMeterContainer&> (host.getView (PostDSPEQGraphHost::loudnessView)));
        names.push_back ("crossfeed visuals host");

        for (auto* shownPanel : panels)
            ASSERT_TRUE (shownPanel != nullptr && shownPanel->isVisible() && shownPanel->isTimerRunning());
    }

    void TearDown() override
    {
        crossfeedPanel.reset();
        processor->closeLoudnessMeterWindow();
        PanelFixture::TearDown();
        ChildWindowHelper::setWindowOrdering (previousOrdering);
    }

    WindowTest::RecordingWindowOrdering ordering;
    WindowOrdering* previousOrdering = nullptr;
    std::vector<LoudnessMeterContainer*> panels;
    std::vector<const char*> names;
    juce::Component crossfeedParent;
    std::unique_ptr<CrossfeedPanel> crossfeedPanel;
};

TEST_F (TruePeakPanels, AClickShowsAtTheNextTickInEveryPanelHoldsASecondAndThenFalls)
{
    struct Case
    {
        double rate;
        int blockSize;
        int laterPasses; // measured and taken by a later block before the panels' next tick
    };
    const Case cases[] = {
        { 44100.0, 32, 0 },   { 44100.0, 512, 2 }, { 44100.0, 2048, 1 }, { 48000.0, 32, 2 },   { 48000.0, 256, 1 },
        { 48000.0, 2048, 0 }, { 96000.0, 32, 1 },  { 96000.0, 1024, 2 }, { 96000.0, 2048, 0 },
    };
    const std::array<float, 4> peaks { LEFT_PEAK_DBTP, RIGHT_PEAK_DBTP, LEFT_PEAK_DBTP, RIGHT_PEAK_DBTP };
    const auto releaseCoefficient = (float) Gui::CompositeMeter::MeterLayerState (-100.0f).releaseCoefficient;

    // One clock for all rows: the panels' timers keep their due times from row to row.
    TessaryTest::SimulatedDisplay display (1000.0 / FRAME_MS);
    int row = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, blocks of " + juce::String (c.blockSize) + ", "
                      + juce::String (c.laterPasses) + " later passes");

        processor->setRateAndBufferSizeDetails (c.rate, c.blockSize);
        processor->prepareToPlay (c.rate, c.blockSize);
        for (auto* loudnessPanel : panels)
            loudnessPanel->model.reset();

        // The click lands elsewhere against passes and blocks in every row.
        const Click theClick (c.rate, (std::int64_t) (1.2 * c.rate) + 389 * row++);
        Feeder feeder (*processor, c.blockSize, theClick);
        const double rowStartMs = display.getElapsedMs();
        const auto frame = [&]
        {
            display.blank();
            feeder.runUntil ((std::int64_t) ((display.getElapsedMs() - rowStartMs) * c.rate / 1000.0));
        };

        // A second of silence first: whatever the row before left on the bars is gone.
        while (display.getElapsedMs() - rowStartMs < 1100.0)
            frame();
        for (auto* loudnessPanel : panels)
            for (const float bar : shownBy (*loudnessPanel).bars)
                ASSERT_LT (bar, -99.0f);

        // The click, measured and taken by a block, then (in some rows) later passes taken too.
        ASSERT_TRUE (feeder.waitForMeasurement());
        feeder.runUntil (theClick.end() + 2 * FRAMES_PER_PASS); // the filter reports a pass's tail with the next
        ASSERT_TRUE (feeder.waitForMeasurement());
        feeder.runBlock();
        for (int pass = 0; pass < c.laterPasses; ++pass)
        {
            feeder.runUntil (feeder.position + FRAMES_PER_PASS);
            ASSERT_TRUE (feeder.waitForMeasurement());
            feeder.runBlock();
        }

        display.blank();
        const double clickShownMs = display.getElapsedMs();
        for (size_t p = 0; p < panels.size(); ++p)
        {
            SCOPED_TRACE (names[p]);
            const auto shown = shownBy (*panels[p]);
            for (size_t k = 0; k < peaks.size(); ++k)
            {
                EXPECT_NEAR (shown.bars[k], peaks[k], SHOWN_TOLERANCE_DB) << "bar " << k << " at the next tick";
                EXPECT_NEAR (shown.numbers[k], peaks[k], SHOWN_TOLERANCE_DB) << "number " << k << " at the next tick";
            }
        }

        // Held for a second of silence, however the worker's passes fall meanwhile.
        while (display.getElapsedMs() - clickShownMs < 1000.0)
        {
            if (display.getElapsedMs() - clickShownMs > 900.0)
            {
                ASSERT_TRUE (feeder.waitForMeasurement()); // the silence measured before the hold ends
            }
            frame();
            for (size_t p = 0; p < panels.size(); ++p)
            {
                const auto shown = shownBy (*panels[p]);
                for (size_t k = 0; k < peaks.size(); ++k)
                    ASSERT_NEAR (shown.bars[k], peaks[k], SHOWN_TOLERANCE_DB)
                        << names[p] << ", bar " << k << " held at " << display.getElapsedMs() - clickShownMs << " ms";
            }
        }

        // Then down, never faster than the meter's own release, until the bars are empty.
        std::vector<Shown> before;
        for (auto* loudnessPanel : panels)
            before.push_back (shownBy (*loudnessPanel));
        while (display.getElapsedMs() - clickShownMs < 3000.0)
        {
            frame();
            for (size_t p = 0; p < panels.size(); ++p)
            {
                const auto shown = shownBy (*panels[p]);
                for (size_t k = 0; k < peaks.size(); ++k)
                {
                    const float previous = before[p].bars[k];
                    ASSERT_LE (shown.bars[k], previous + 1.0e-4f) << names[p];
                    ASSERT_GE (shown.bars[k], previous - releaseCoefficient * (previous + 100.0f) - 1.0e-3f)
                        << names[p] << ", bar " << k << " at " << display.getElapsedMs() - clickShownMs << " ms";
                }
                before[p] = shown;
            }

            if (display.getElapsedMs() - clickShownMs >= 1200.0)
            {
                for (size_t p = 0; p < panels.size(); ++p)
                    ASSERT_LT (before[p].bars[0], LEFT_PEAK_DBTP - 1.0f) << names[p] << " falling by 1.2 s";
            }
        }
        for (size_t p = 0; p < panels.size(); ++p)
            for (const float bar : before[p].bars)
                EXPECT_LT (bar, -99.0f) << names[p] << " empty within three seconds";
    }
}
} // namespace TruePeakPanelsTests
