/*
 * Checks the standalone graph windows one at a time, built straight from the fixture's processor
 * and parameters instead of through the processor's open and close calls. A window enters a
 * registry shared by the process, follows theme changes, limits its size through a constrainer and
 * reports hiding and closing through callbacks. Close callbacks arrive as posted messages, so that
 * test flushes the message loop before it counts them. Registry and locale outlive a test's local
 * objects, which is why windows are local to their test and the language test goes back to
 * English.
 */
#include "WindowTestSupport.h"

#include "theme/FactoryThemePresets.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "theme/TemplateConstantsV2.h"
#include "ui/graphs/spectrum/SharedFftContainer.h"
#include "ui/graphs/stereo/SharedVectorscopeContainer.h"
#include "ui/graphs/windows/FFTWindow.h"
#include "ui/graphs/windows/GraphWindowGeometry.h"
#include "ui/graphs/windows/LoudnessMeterWindow.h"
#include "ui/graphs/windows/MeteringWindow.h"
#include "ui/graphs/windows/PolarLevelWindow.h"
#include "ui/graphs/windows/PolarSampleWindow.h"
#include "ui/graphs/windows/SpectrogramWindow.h"
#include "ui/graphs/windows/StandaloneGraphWindowHost.h"
#include "ui/graphs/windows/VectorscopeWindow.h"
#include "ui/graphs/windows/WaveformWindow.h"
#include "ui/locale/LocaleManager.h"

#include <cmath>

using VESKWindowing::StandaloneGraphWindowHost;
using VESKWindowing::VESKMeterWindow;

namespace
{
/** A themed component that records the order of its refreshes in a shared log. */
class RecordingThemed : public juce::Component, public Theme::ThemeRefreshable
{
public:
    RecordingThemed (juce::String nameToLog, std::vector<juce::String>& logToUse)
        : log (logToUse)
    {
        setName (nameToLog);
    }

    void refreshThemeColours() override { log.push_back (getName()); }

    std::vector<juce::String>& log;
};

/** The least concrete window: a host around one recording view. */
class HostedTestWindow final : public VESKMeterWindow
{
public:
    HostedTestWindow (juce::AudioProcessorValueTreeState& state, WindowType type, std::vector<juce::String>& log)
        : VESKMeterWindow ("Test", type, 300, 200)
        , parameters (state)
        , view ("view", log)
    {
        // Inside a constructor a virtual call reaches this class's own version, and the view is
        // already built by now, so the host can adopt it. The size is set last.
        createContentComponent();
        setupWindowProperties();
    }

    // Members are destroyed before the base class, so the window lets go of its content here,
    // while the host is still whole.
    ~HostedTestWindow() override { clearContentComponent(); }

    void createContentComponent() override
    {
        host = std::make_unique<StandaloneGraphWindowHost> (parameters, &view);
        setContentNonOwned (host.get(), false);
    }

    void updateFromMeteringData() override {}
    void setupWindowProperties() override { setSize (300, 200); }

    juce::AudioProcessorValueTreeState& parameters;
    RecordingThemed view;
    // Declared after the view so that it is destroyed first and can still detach a living view.
    std::unique_ptr<StandaloneGraphWindowHost> host;
};

// Returns a copy of the list for one type, in the order the windows were built. It uses find(),
// since operator[] would add an empty entry and change the registry under test. A type without an
// entry yields an empty list, just like an entry whose list is empty.
std::vector<VESKMeterWindow*> registered (VESKMeterWindow::WindowType type)
{
    auto& windows = VESKMeterWindow::getActiveWindows();
    const auto entry = windows.find (type);
    return entry == windows.end() ? std::vector<VESKMeterWindow*> {} : entry->second;
}
} // namespace

class GraphWindowsTest : public WindowTest::WindowGuiTest
{
};

TEST_F (GraphWindowsTest, WindowsOfOneTypeStandInTheRegistryUntilTheLastGoes)
{
    std::vector<juce::String> log;
    auto first = std::make_unique<HostedTestWindow> (parameters(), VESKMeterWindow::polarLevel, log);
    auto second = std::make_unique<HostedTestWindow> (parameters(), VESKMeterWindow::polarLevel, log);
    EXPECT_EQ (registered (VESKMeterWindow::polarLevel), (std::vector<VESKMeterWindow*> { first.get(), second.get() }));

    first.reset();
    EXPECT_EQ (registered (VESKMeterWindow::polarLevel), (std::vector<VESKMeterWindow*> { second.get() }));

    second.reset();
    // Counts keys instead of calling registered(), which cannot tell a missing entry from an empty
    // list: the entry itself must be gone.
    EXPECT_EQ (VESKMeterWindow::getActiveWindows().count (VESKMeterWindow::polarLevel), 0u);
}

TEST_F (GraphWindowsTest, HostFramesTheViewSixPixelsInsideAndLetsItGo)
{
    // Both views live on the stack outside the host's scope, so the host and its card must not
    // delete what they are given.
    juce::Component view, other;
    {
        StandaloneGraphWindowHost host (parameters(), &view);
        auto& card = host.cardLayer;

        host.setSize (100, 50);
        // 100 - 2 x 6 = 88 wide and 50 - 2 x 6 = 38 high. The view's bounds are relative to the
        // card, so they start at 0, 0.
        EXPECT_EQ (card.getBounds(), juce::Rectangle<int> (6, 6, 88, 38));
        EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 0, 88, 38));
        EXPECT_EQ (view.getParentComponent(), &card);
        EXPECT_EQ (host.getIndexOfChildComponent (host.backgroundContainer.get()), 0);
        EXPECT_EQ (host.getIndexOfChildComponent (&host.surfaceLayer), 1);

        host.setSize (10, 10);
        // 10 - 12 would be -2; the size stops at 0 while the position stays at 6, 6.
        EXPECT_EQ (card.getBounds(), juce::Rectangle<int> (6, 6, 0, 0));

        // The same view again changes nothing; null empties the card.
        view.setVisible (false);
        card.setContentComponent (&view);
        EXPECT_FALSE (view.isVisible());
        EXPECT_EQ (card.getNumChildComponents(), 1);

        card.setContentComponent (&other);
        EXPECT_EQ (view.getParentComponent(), nullptr);
        EXPECT_EQ (other.getParentComponent(), &card);

        card.setContentComponent (nullptr);
        EXPECT_EQ (card.getNumChildComponents(), 0);
        EXPECT_EQ (card.getContentComponent(), nullptr);

        card.setContentComponent (&view);
    }
    // The host is gone; the view it showed is still whole and free.
    EXPECT_EQ (view.getParentComponent(), nullptr);
}

TEST_F (GraphWindowsTest, ContentWalkRefreshesParentsBeforeChildrenAndSkipsNull)
{
    std::vector<juce::String> log;
    RecordingThemed root ("root", log), a ("a", log), a1 ("a1", log), b ("b", log);
    juce::Component plain; // not themed: walked through, not refreshed
    // addChildComponent() leaves the children hidden, so the walk has to reach invisible
    // components too.
    root.addChildComponent (a);
    a.addChildComponent (a1);
    root.addChildComponent (plain);
    plain.addChildComponent (b);

    VESKWindowing::refreshWindowContentTree (&root);
    VESKWindowing::refreshWindowContentTree (nullptr);

    // Depth first: a1, a grandchild, comes before b because the whole branch under a is finished
    // before root's next child.
    EXPECT_EQ (log, (std::vector<juce::String> { "root", "a", "a1", "b" }));
}

TEST_F (GraphWindowsTest, ContentWalkSkipsAChildThatAnEarlierRefreshDeleted)
{
    // A view whose refresh rebuilds its panel: refreshing the first child deletes its sibling.
    std::vector<juce::String> log;
    RecordingThemed root ("root", log);
    auto rebuilt = std::make_unique<RecordingThemed> ("rebuilt", log);

    struct Rebuilding final : public juce::Component, public Theme::ThemeRefreshable
    {
        std::function<void()> onRefresh;
        void refreshThemeColours() override { onRefresh(); }
    } first;

    first.onRefresh = [&]
    {
        log.push_back ("first");
        // A juce::Component removes itself from its parent when destroyed, so root's child list
        // shrinks from two to one while the walk is going through it. A raw pointer taken from the
        // list beforehand would now point at a deleted object.
        rebuilt.reset();
    };
    root.addChildComponent (first);
    root.addChildComponent (*rebuilt);

    VESKWindowing::refreshWindowContentTree (&root);

    EXPECT_EQ (rebuilt, nullptr);
    EXPECT_EQ (log, (std::vector<juce::String> { "root", "first" }));
}

TEST_F (GraphWindowsTest, ThemeChangeRecoloursContentButOnlyTheMeteringBackground)
{
    std::vector<juce::String> log;
    HostedTestWindow hosted (parameters(), VESKMeterWindow::vectorscope, log);
    VESKWindowing::MeteringWindow metering (*processor, parameters());
    VESKWindowing::FFTWindow fft (*processor, parameters());

    const auto before = TemplateConstantsV2::CorePalette::NEAR_BLACK;
    EXPECT_EQ (metering.getBackgroundColour(), before);
    EXPECT_EQ (fft.getBackgroundColour(), before);
    log.clear();

    setTheme (Theme::FactoryThemePresets::get (7));
    const auto after = TemplateConstantsV2::CorePalette::NEAR_BLACK;
    // Guards the test itself: if both themes shared this colour, the comparisons below would prove
    // nothing.
    ASSERT_NE (after, before);

    EXPECT_EQ (metering.getBackgroundColour(), after);
    EXPECT_EQ (fft.getBackgroundColour(), before);
    // The host refreshes the view and the content walk reaches it too.
    EXPECT_GE (log.size(), 1u);
    // all_of is true for an empty log, hence the size check before it. How often the view is
    // refreshed is left open.
    EXPECT_TRUE (std::all_of (log.begin(), log.end(), [] (const juce::String& s) { return s == "view"; }));

    // Any other broadcaster is ignored.
    log.clear();
    juce::ChangeBroadcaster stranger;
    hosted.changeListenerCallback (&stranger);
    EXPECT_TRUE (log.empty());
}

TEST_F (GraphWindowsTest, ConstrainersKeepLimitsAndRatios)
{
    VESKWindowing::FFTWindow fft (*processor, parameters());
    VESKWindowing::WaveformWindow waveform (*processor, parameters());
    VESKWindowing::SpectrogramWindow spectrogram (*processor, parameters());
    VESKWindowing::LoudnessMeterWindow loudness (*processor, parameters());
    VESKWindowing::VectorscopeWindow vectorscope (*processor, parameters());
    VESKWindowing::PolarSampleWindow polarSample (*processor, parameters());
    VESKWindowing::PolarLevelWindow polarLevel (*processor, parameters());

    struct Case
    {
        const char* name;
        juce::ResizableWindow& window;
        juce::ComponentBoundsConstrainer* constrainer;
        juce::Point<int> setupSize;
        int minW, maxW, minH, maxH; // 0 and INT_MAX: free
        double aspect;              // 0: free
    };

    constexpr int FREE = std::numeric_limits<int>::max();
    // The polar windows open at 800 x 600, slightly off their ratio: 600 x 1.33 = 798. The ratio
    // is therefore checked on dragged bounds below, not on the opening size.
    const Case cases[] = {
        { "fft", fft, fft.getBoundsConstrainer(), { 532, 400 }, 320, 1600, 280, 1200, 532.0 / 400.0 },
        { "waveform", waveform, waveform.getBoundsConstrainer(), { 800, 400 }, 400, 1200, 300, 800, 2.0 },
        { "spectrogram",
          spectrogram,
          spectrogram.getBoundsConstrainer(),
          { 900, 560 },
          520,
          1800,
          340,
          1200,
          900.0 / 560.0 },
        { "loudness", loudness, loudness.getBoundsConstrainer(), { 580, 300 }, 580, 750, 300, 400, 0.0 },
        { "vectorscope", vectorscope, vectorscope.getBoundsConstrainer(), { 800, 600 }, 0, FREE, 80, FREE, 0.0 },
        { "polar sample", polarSample, polarSample.getBoundsConstrainer(), { 800, 600 }, 0, FREE, 80, FREE, 1.33 },
        { "polar level", polarLevel, polarLevel.getBoundsConstrainer(), { 800, 600 }, 0, FREE, 80, FREE, 1.33 },
    };

    // Too small, too large, far too wide, far too tall, and a middling size that is off the ratio:
    // 700 / 500 is 1.4, where the FFT window wants 1.33.
    const juce::Point<int> drags[] = { { 10, 10 }, { 5000, 5000 }, { 2000, 150 }, { 150, 2000 }, { 700, 500 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_NE (c.constrainer, nullptr);
        EXPECT_EQ (c.window.getConstrainer(), c.constrainer);
        EXPECT_EQ (c.window.getWidth(), c.setupSize.x);
        EXPECT_EQ (c.window.getHeight(), c.setupSize.y);
        EXPECT_NEAR (c.constrainer->getFixedAspectRatio(), c.aspect, 1.0e-9);

        for (const auto drag : drags)
        {
            SCOPED_TRACE (juce::String (drag.x) + " x " + juce::String (drag.y));
            // The second rectangle is the size before the drag. It is the setup size each time, so
            // no drag depends on the result of the one before.
            const auto result = GraphWindowGeometry::constrainDrag (*c.constrainer, { 0, 0, drag.x, drag.y },
                                                                    { 0, 0, c.setupSize.x, c.setupSize.y });

            // Limits and ratio must hold together, so one limit can hide another. The waveform
            // window may be 400 to 1200 wide and 300 to 800 high at a ratio of 2: height 300
            // already asks for width 600, and width 1200 allows just height 600. Clamping each
            // side alone would break the ratio.
            EXPECT_GE (result.getHeight(), c.minH);
            EXPECT_LE (result.getHeight(), c.maxH);
            EXPECT_GE (result.getWidth(), c.minW);
            EXPECT_LE (result.getWidth(), c.maxW);
            if (c.aspect > 0.0)
            {
                // Bounds are whole pixels, so the width may miss the exact ratio by up to one.
                EXPECT_NEAR ((double) result.getWidth(), c.aspect * result.getHeight(), 1.0);
            }
        }
    }

    // The free-ratio loudness window stops at both corners of its range; the vectorscope only at
    // its minimum height.
    const auto smallest =
        GraphWindowGeometry::constrainDrag (*loudness.getBoundsConstrainer(), { 0, 0, 100, 100 }, { 0, 0, 580, 300 });
    EXPECT_EQ (smallest, juce::Rectangle<int> (0, 0, 580, 300));
    const auto largest =
        GraphWindowGeometry::constrainDrag (*loudness.getBoundsConstrainer(), { 0, 0, 5000, 5000 }, { 0, 0, 580, 300 });
    EXPECT_EQ (largest, juce::Rectangle<int> (0, 0, 750, 400));
    const auto flat = GraphWindowGeometry::constrainDrag (*vectorscope.getBoundsConstrainer(), { 0, 0, 3000, 10 },
                                                          { 0, 0, 800, 600 });
    // The height rises from 10 to 80 and the width of 3000 stays, since no ratio ties them.
    EXPECT_EQ (flat, juce::Rectangle<int> (0, 0, 3000, 80));
}

TEST_F (GraphWindowsTest, CloseButtonCallsACopyOfTheCallbackLaterOrNothing)
{
    VESKWindowing::WaveformWindow window (*processor, parameters());
    window.setVisible (true);

    window.closeButtonPressed(); // no callback: nothing, not even hiding
    // Delivers anything that was posted, so the check cannot pass merely because a close is still
    // queued.
    TessaryTest::flushMessages();
    EXPECT_TRUE (window.isVisible());

    int calls = 0;
    window.closeCallback = [&calls, &window]
    {
        ++calls;
        window.closeCallback = nullptr; // would destroy the running function without the copy
    };
    window.closeButtonPressed();
    // Still 0: the press posts the call, so closeButtonPressed() returns before the callback runs,
    // which leaves the callback free to delete the window.
    EXPECT_EQ (calls, 0);
    TessaryTest::flushMessages();
    EXPECT_EQ (calls, 1);
}

TEST_F (GraphWindowsTest, HidingReportsTheButtonParameterOnceAndShowingReportsNothing)
{
    VESKWindowing::MeteringWindow window (*processor, parameters());
    std::vector<std::pair<juce::String, bool>> reports;
    window.windowStateCallback = [&reports] (const juce::String& id, bool visible)
    { reports.emplace_back (id, visible); };

    window.setVisible (true);
    EXPECT_TRUE (reports.empty());
    window.setVisible (false);
    ASSERT_EQ (reports.size(), 1u);
    EXPECT_EQ (reports[0].first, "meteringWindowButton");
    EXPECT_FALSE (reports[0].second);
}

TEST_F (GraphWindowsTest, SpectrogramTitleIsTheLanguageOfItsOpening)
{
    auto& locale = LocaleManager::getInstance();
    // The locale manager is one shared object, so the test begins from a known language and
    // returns to it.
    locale.loadLocale ("en");
    VESKWindowing::SpectrogramWindow english (*processor, parameters());
    EXPECT_EQ (english.getName(), "Spectrogram");

    locale.loadLocale ("de");
    TessaryTest::flushMessages();
    const auto germanTitle = locale.getString ("spectrogram_title");
    VESKWindowing::SpectrogramWindow german (*processor, parameters());
    locale.loadLocale ("en");
    TessaryTest::flushMessages();

    EXPECT_EQ (english.getName(), "Spectrogram");
    EXPECT_EQ (german.getName(), germanTitle);
    // If the two titles were equal, the checks above would also hold for a window that renames
    // itself on a language change.
    EXPECT_NE (germanTitle, "Spectrogram");
}

TEST_F (GraphWindowsTest, HiddenViewsStopAndTheFirstVisibleTickTakesEverythingWaiting)
{
    VESKWindowing::VectorscopeWindow vectorscope (*processor, parameters());
    VESKWindowing::FFTWindow fft (*processor, parameters());
    auto& scopeView = vectorscope.getViewContainer()->view;
    auto& fftRing = processor->fftBuffer;
    // The ring serves several readers, each with a cursor of its own; this is the FFT window's.
    constexpr auto fftCursor =
        SharedVisualization::SharedFFTBuffer::cursorOf (SharedVisualization::SharedFFTBuffer::Consumer::fftWindow);

    // The most a ring can hold for one reader: all of it goes in one tick.
    for (int i = 0; i < StereoSampleRing::CAPACITY - 1; ++i)
    {
        const float s = std::sin ((float) i * 0.01f);
        processor->vectorscopeBuffer.write ({ 0, s, -s });
        fftRing.write ({ 0, s, s });
    }

    vectorscope.setVisible (true);
    fft.setVisible (true);
    EXPECT_TRUE (scopeView.isAnalysisEnabled());

    // Called by hand with no message pumped since the samples were written, so this one call has
    // to empty the ring.
    vectorscope.updateFromSharedData();
    fft.updateFromSharedData();
    EXPECT_EQ (processor->vectorscopeBuffer.getNumAvailable (VectorscopeCursor::WINDOW), 0);
    EXPECT_EQ (fftRing.getNumAvailable (fftCursor), 0);
    // Draining must not discard: the correlation display has received the samples. With right =
    // -left the sum of products is the negative of either channel's energy, so the correlation is
    // -1.
    EXPECT_TRUE (vectorscope.getViewContainer()->correlationDisplay.getAccumulator().hasPendingSamples());
    // Left and right in opposition: the readout heads for -1.
    EXPECT_LT (vectorscope.getViewContainer()->correlationDisplay.getAccumulator().getTarget(), -0.99f);

    vectorscope.setVisible (false);
    EXPECT_FALSE (scopeView.isAnalysisEnabled());

    // Hidden, the timer leaves the cursor alone.
    processor->vectorscopeBuffer.write ({ 0, 0.5f, 0.5f });
    // Two timer periods and 20 ms to spare, enough for a tick to show whether it still reads.
    TessaryTest::pumpMessages (2 * GraphWindowGeometry::PUMP_INTERVAL_MS + 20);
    EXPECT_EQ (processor->vectorscopeBuffer.getNumAvailable (VectorscopeCursor::WINDOW), 1);

    vectorscope.setVisible (true);
    // No manual update this time: the window's own timer has to resume and take the waiting
    // sample, with 2 s as the limit.
    EXPECT_TRUE (TessaryTest::pumpMessagesUntil (
        [&] { return processor->vectorscopeBuffer.getNumAvailable (VectorscopeCursor::WINDOW) == 0; }, 2000));
}
