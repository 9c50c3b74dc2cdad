#include "WindowTestSupport.h"

#include "ui/graphs/windows/FFTWindow.h"
#include "ui/graphs/windows/GraphButtonPopup.h"
#include "ui/graphs/windows/LoudnessMeterWindow.h"
#include "ui/graphs/windows/MeteringWindow.h"
#include "ui/graphs/windows/PolarLevelWindow.h"
#include "ui/graphs/windows/PolarSampleWindow.h"
#include "ui/graphs/windows/SpectrogramWindow.h"
#include "ui/graphs/windows/VectorscopeWindow.h"
#include "ui/graphs/windows/WaveformWindow.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <thread>

using WindowTest::DeletionWatch;
using WindowTest::ParameterWrites;

namespace
{
/** One window kind as the processor offers it. */
struct Kind
{
    const char* parameterId;
    juce::TopLevelWindow* (VESKLimiterAudioProcessor::*open)();
    void (VESKLimiterAudioProcessor::*close)();
    juce::Component* (*window) (VESKLimiterAudioProcessor&);
    const char* title;
    juce::Point<int> size;
};

template <auto Member>
juce::Component* windowOf (VESKLimiterAudioProcessor& p)
{
    return (p.*Member).get();
}

using P = VESKLimiterAudioProcessor;

const Kind KINDS[] = {
    { "lissajousButton",
      &P::openVectorscopeWindow,
      &P::closeVectorscopeWindow,
      windowOf<&P::vectorscopeWindow>,
      "Vectorscope",
      { 800, 600 } },
    { "polarSampleButton",
      &P::openPolarSampleWindow,
      &P::closePolarSampleWindow,
      windowOf<&P::polarSampleWindow>,
      "Polar Sample",
      { 800, 600 } },
    { "polarLevelButton",
      &P::openPolarLevelWindow,
      &P::closePolarLevelWindow,
      windowOf<&P::polarLevelWindow>,
      "Polar Level",
      { 800, 600 } },
    { "spectrumButton", &P::openFFTWindow, &P::closeFFTWindow, windowOf<&P::fftWindow>, "FFTWindow", { 532, 400 } },
    { "spectrogramButton",
      &P::openSpectrogramWindow,
      &P::closeSpectrogramWindow,
      windowOf<&P::spectrogramWindow>,
      "Spectrogram",
      { 900, 560 } },
    { "waveformGraphButton",
      &P::openWaveformWindow,
      &P::closeWaveformWindow,
      windowOf<&P::waveformWindow>,
      "Waveform",
      { 800, 400 } },
    { "meteringWindowButton",
      &P::openMeteringWindow,
      &P::closeMeteringWindow,
      windowOf<&P::meteringWindow>,
      "Metering",
      { 335, 370 } },
    { "loudnessWindowButton",
      &P::openLoudnessMeterWindow,
      &P::closeLoudnessMeterWindow,
      windowOf<&P::loudnessMeterWindow>,
      "Loudness Meter",
      { 580, 300 } },
};
} // namespace

class ProcessorWindowsTest : public WindowTest::WindowGuiTest
{
protected:
    juce::TopLevelWindow* open (const Kind& kind) { return ((*processor).*kind.open)(); }
    void close (const Kind& kind) { ((*processor).*kind.close)(); }
    juce::Component* window (const Kind& kind) { return kind.window (*processor); }
};

TEST_F (ProcessorWindowsTest, OpeningTwiceShowsOneWindowAndWritesTheButtonOnce)
{
    for (const auto& kind : KINDS)
    {
        SCOPED_TRACE (kind.parameterId);
        ParameterWrites writes (parameter (kind.parameterId));

        auto* first = open (kind);
        ASSERT_NE (first, nullptr);
        EXPECT_EQ (first, window (kind));
        EXPECT_TRUE (first->isVisible());
        EXPECT_EQ (first->getName(), kind.title);
        EXPECT_EQ (first->getWidth(), kind.size.x);
        EXPECT_EQ (first->getHeight(), kind.size.y);

        auto* second = open (kind);
        EXPECT_EQ (second, first);
        EXPECT_EQ (writes.values, (std::vector<float> { 1.0f }));
        EXPECT_EQ (value (kind.parameterId), 1.0f);

        close (kind);
        EXPECT_EQ (window (kind), nullptr);
        EXPECT_EQ (writes.values, (std::vector<float> { 1.0f, 0.0f }));
    }
}

TEST_F (ProcessorWindowsTest, OpeningLeavesANearlyOnButtonAlone)
{
    // A button reads as the step that a write stands for: 0.98 is on already, 0.3 off.
    const struct
    {
        float before;
        std::vector<float> writes;
    } cases[] = { { 0.995f, {} }, { 0.98f, {} }, { 0.3f, { 1.0f } }, { 0.0f, { 1.0f } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.before);
        setValue ("spectrumButton", c.before);
        ParameterWrites writes (parameter ("spectrumButton"));
        processor->openFFTWindow();
        EXPECT_EQ (writes.values, c.writes);
        processor->fftWindow.reset();
    }
}

TEST_F (ProcessorWindowsTest, AWindowHiddenWithoutAnEditorKeepsItsObjectAndPlace)
{
    auto* opened = processor->openWaveformWindow();
    opened->setBounds (40, 50, 900, 450);
    opened->setVisible (false);

    EXPECT_EQ (processor->waveformWindow.get(), opened);
    EXPECT_EQ (value ("waveformGraphButton"), 0.0f); // reported through the window state callback

    EXPECT_EQ (processor->openWaveformWindow(), opened);
    EXPECT_TRUE (opened->isVisible());
    EXPECT_EQ (opened->getBounds(), juce::Rectangle<int> (40, 50, 900, 450));
    EXPECT_NE (processor->waveformWindow->getViewContainer(), nullptr);
    EXPECT_EQ (value ("waveformGraphButton"), 1.0f);
}

TEST_F (ProcessorWindowsTest, ClosingWritesOnlyWhatIsNeeded)
{
    ParameterWrites writes (parameter ("spectrogramButton"));

    setValue ("spectrogramButton", 1.0f);
    writes.values.clear();
    processor->closeSpectrogramWindow(); // no window: nothing
    EXPECT_TRUE (writes.values.empty());
    EXPECT_EQ (value ("spectrogramButton"), 1.0f);

    processor->openSpectrogramWindow();
    setValue ("spectrogramButton", 0.0f);
    writes.values.clear();
    DeletionWatch deletion (processor->spectrogramWindow.get());
    processor->closeSpectrogramWindow(); // button already off: deleted, nothing written
    EXPECT_EQ (deletion.deletions, 1);
    EXPECT_EQ (processor->spectrogramWindow, nullptr);
    EXPECT_TRUE (writes.values.empty());
}

TEST_F (ProcessorWindowsTest, TitleBarCloseWithThePopupListeningWritesZeroOnceAndDeletesOnce)
{
    GraphButtonPopup popup (parameters(), *processor);
    auto& button = popup.getWindowButton (GraphButtonPopup::vectorscopeRow);

    processor->openVectorscopeWindow();
    ASSERT_NE (processor->vectorscopeWindow, nullptr);
    EXPECT_TRUE (button.getToggleState());

    ParameterWrites writes (parameter ("lissajousButton"));
    DeletionWatch deletion (processor->vectorscopeWindow.get());
    processor->vectorscopeWindow->closeButtonPressed();
    EXPECT_EQ (deletion.deletions, 0); // posted

    TessaryTest::flushMessages();
    EXPECT_EQ (deletion.deletions, 1);
    EXPECT_EQ (processor->vectorscopeWindow, nullptr);
    EXPECT_EQ (writes.values, (std::vector<float> { 0.0f }));
    EXPECT_FALSE (button.getToggleState());
}

TEST_F (ProcessorWindowsTest, HidingAWindowWhileThePopupListensClosesItAfterTheReport)
{
    GraphButtonPopup popup (parameters(), *processor);

    for (const auto& kind : KINDS)
    {
        SCOPED_TRACE (kind.parameterId);
        open (kind);
        auto* opened = window (kind);
        DeletionWatch deletion (opened);

        // The report writes 0, the popup's binding closes the window: the window must outlive
        // its own visibilityChanged and go on the next message.
        opened->setVisible (false);
        EXPECT_EQ (window (kind), nullptr);
        EXPECT_EQ (deletion.deletions, 0);
        EXPECT_EQ (value (kind.parameterId), 0.0f);

        TessaryTest::flushMessages();
        EXPECT_EQ (deletion.deletions, 1);
    }
}

TEST_F (ProcessorWindowsTest, AnUnknownIdInTheStateReportWritesNothing)
{
    processor->applyWindowState ("noSuchButton", false);
    processor->applyWindowState ("meteringWindowButton", true);
    EXPECT_EQ (value ("meteringWindowButton"), 1.0f);
    processor->applyWindowState ("meteringWindowButton", false);
    EXPECT_EQ (value ("meteringWindowButton"), 0.0f);
}

TEST_F (ProcessorWindowsTest, DestroyingTheProcessorDeletesWindowsBeforeTheEngineStops)
{
    processor->openSpectrogramWindow();
    processor->openMeteringWindow();
    setValue ("spectrogramButton", 1.0f);

    ASSERT_NE (processor->visualizationEngine, nullptr);
    const auto* meteringThread = processor->visualizationEngine->getMeteringThread (0);
    ASSERT_NE (meteringThread, nullptr);

    int deletedWhileEngineRan = 0;
    DeletionWatch spectrogram (processor->spectrogramWindow.get());
    DeletionWatch metering (processor->meteringWindow.get());
    for (auto* watch : { &spectrogram, &metering })
        watch->onDeletion = [&] { deletedWhileEngineRan += meteringThread->isThreadRunning() ? 1 : 0; };

    ParameterWrites writes (parameter ("spectrogramButton"));
    processor.reset();
    writes.forgetParameter();

    EXPECT_EQ (spectrogram.deletions, 1);
    EXPECT_EQ (metering.deletions, 1);
    EXPECT_EQ (deletedWhileEngineRan, 2);
    EXPECT_TRUE (writes.values.empty());
}

TEST_F (ProcessorWindowsTest, EveryWindowDrainsWhileAudioPlaysAndClosesUnderIt)
{
    // The audio thread keeps writing the rings while every window ticks, then while they close:
    // the windows must never stall the audio thread or touch what it writes (run under TSan).
    // A jthread stops and joins on every way out, so a failed assertion reports instead of ending
    // the run in std::terminate.
    std::atomic<int> blocks { 0 };
    std::jthread audio (
        [&] (std::stop_token stop)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            juce::Random random (7);
            auto next = std::chrono::steady_clock::now();
            while (! stop.stop_requested())
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (channel, i, random.nextFloat() - 0.5f);
                processor->processBlock (buffer, midi);
                blocks.fetch_add (1);
                next += std::chrono::microseconds (10667); // 512 frames at 48 kHz, in real time
                std::this_thread::sleep_until (next);
            }
        });

    for (const auto& kind : KINDS)
        ASSERT_NE (open (kind), nullptr) << kind.parameterId;

    // The windows tick until the audio thread has played this many blocks beside them (about
    // 400 ms in real time; longer on a loaded machine, where the audio thread gets less of a core),
    // then close 20 ms apart. An audio thread held up by the windows never gets there, and the
    // wait below fails. The closes come from a timer of the message loop itself: under
    // ThreadSanitizer the windows' paints take longer than the blanks that ask for them, and
    // JUCE's Linux loop then never leaves its queue until they are gone.
    constexpr int BLOCKS_WHILE_TICKING = 36;
    constexpr int CLOSE_INTERVAL_MS = 20;

    struct Closer : juce::Timer
    {
        void timerCallback() override { closeNext(); }
        std::function<void()> closeNext;
    } closer;

    const auto blocksBefore = blocks.load();
    size_t closed = 0;
    closer.closeNext = [&]
    {
        if (closed == 0 && blocks.load() - blocksBefore < BLOCKS_WHILE_TICKING)
            return;

        const auto& kind = KINDS[closed++];
        close (kind);
        EXPECT_EQ (window (kind), nullptr) << kind.parameterId;

        if (closed == std::size (KINDS))
            closer.stopTimer();
    };
    closer.startTimer (CLOSE_INTERVAL_MS);

    ASSERT_TRUE (TessaryTest::pumpMessagesUntil ([&] { return closed == std::size (KINDS); }, 60000));
}
