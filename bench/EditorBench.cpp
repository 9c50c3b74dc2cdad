// The whole editor's costs in software rendering, with the processor prepared at 48 kHz and fed
// noise between frames so that every view shows live data: a full-frame paint at 960 x 780 and
// 1920 x 1080 on the crossfeed and the graphs route and with a drawer open (each with the paint of
// every top-level panel as a counter), one drawer slide tick and whole slides out and in,
// construction to the first paint, and the message thread's share of a core while the editor
// shows the graphs route with live audio for 10 s (with the process's memory).
//
// Run it under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/EditorBench

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/VersionCheckService.h"
#include "standalone/XErrorTolerance.h"
#include "ui/editor/MasterEditor.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <random>
#include <thread>

namespace
{
using Drawer = VESKLimiterAudioProcessorEditorV2::Drawer;

constexpr double SAMPLE_RATE_HZ = 48000.0;
constexpr int BLOCK_SIZE = 512;
constexpr int FRAME_MS = 16;

enum Scene
{
    CROSSFEED_ROUTE = 0,
    GRAPHS_ROUTE = 1,
    DRAWER_OPEN = 2
};

/** Keeps benchmark runs out of the real home and the editor's version check off the network. */
void useTemporaryHome()
{
    static const auto home = []
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessary-bench-home");
        (void) folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TESSARY_LOGIN_HOME", folder.getFullPathName().toRawUTF8(), 1);
        VersionCheckService::setBaseAddress ("http://127.0.0.1:9/");
        return folder;
    }();
    juce::ignoreUnused (home);
}

void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::String className (const juce::Component& component)
{
    int status = 0;
    std::unique_ptr<char, void (*) (void*)> name (
        abi::__cxa_demangle (typeid (component).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? juce::String (name.get()) : juce::String (typeid (component).name());
}

/** A prepared processor with its editor, fed noise as an audio device would. */
struct Session
{
    Session()
    {
        useTemporaryHome();
        processor = std::make_unique<VESKLimiterAudioProcessor>();
        processor->setRateAndBufferSizeDetails (SAMPLE_RATE_HZ, BLOCK_SIZE);
        processor->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);
        buffer.setSize (2, BLOCK_SIZE);
    }

    ~Session()
    {
        editor.reset();
        processor->releaseResources();
        processor.reset();
        pump (20);
    }

    void openEditor (int width, int height, int scene)
    {
        editor.reset (dynamic_cast<MasterEditor*> (processor->createEditor()));
        editor->setBounds (0, 0, width, height);
        auto& main = *editor->getMainEditor();

        if (scene == GRAPHS_ROUTE)
            main.setGraphPanelVisible (true);
        else
            main.setCrossfeedPanelVisible (true);

        if (scene == DRAWER_OPEN)
        {
            main.drawerPanelFactory = [] (Drawer) { return std::make_unique<juce::Component>(); };
            main.showColorPanelPopup();
            auto* host = main.getDrawerHost (Drawer::colour);

            for (int i = 0; i < 100 && host->isSliding(); ++i)
                pump (10);
        }
    }

    /** One frame's worth of audio (16 ms of noise), then the editor's timers run. */
    void feedFrame()
    {
        const auto blocks = (int) std::ceil (SAMPLE_RATE_HZ * FRAME_MS / 1000.0 / BLOCK_SIZE);

        for (int b = 0; b < blocks; ++b)
            processNoiseBlock();

        pump (1);
    }

    void processNoiseBlock()
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < BLOCK_SIZE; ++i)
                buffer.setSample (c, i, noise (random));

        processor->processBlock (buffer, midi);
    }

    std::unique_ptr<VESKLimiterAudioProcessor> processor;
    std::unique_ptr<MasterEditor> editor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    std::mt19937 random { 7 };
    std::uniform_real_distribution<float> noise { -0.5f, 0.5f };
};

void paintInto (juce::Image& image, juce::Component& component)
{
    image.clear (image.getBounds());
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
}

/** The average software paint of each visible top-level panel of the main view (and of the
    drawers), in milliseconds, as counters named after the panels' classes. */
void addPanelBreakdown (benchmark::State& state, Session& session)
{
    constexpr int ROUNDS = 20;
    auto& main = *session.editor->getMainEditor();

    for (auto* child : main.getChildren())
    {
        if (! child->isVisible() || child->getWidth() <= 0 || child->getHeight() <= 0)
            continue;

        juce::Image image (juce::Image::ARGB, child->getWidth(), child->getHeight(), true, juce::SoftwareImageType());
        paintInto (image, *child);
        const auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < ROUNDS; ++i)
            paintInto (image, *child);

        const auto ms = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
        state.counters["ms_" + className (*child).toStdString()] = ms / ROUNDS;
    }
}

/** range(0) x range(1): the editor's size; range(2): the scene. */
void BM_EditorFullFramePaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
    Session session;
    session.openEditor ((int) state.range (0), (int) state.range (1), (int) state.range (2));

    juce::Image image (juce::Image::ARGB, session.editor->getWidth(), session.editor->getHeight(), true,
                       juce::SoftwareImageType());

    for (int warmUp = 0; warmUp < 3; ++warmUp)
    {
        session.feedFrame();
        paintInto (image, *session.editor);
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        session.feedFrame();
        state.ResumeTiming();
        paintInto (image, *session.editor);
        benchmark::ClobberMemory();
    }

    addPanelBreakdown (state, session);
}
BENCHMARK (BM_EditorFullFramePaint)
    ->ArgNames ({ "w", "h", "scene" })
    ->Args ({ 960, 780, CROSSFEED_ROUTE })
    ->Args ({ 960, 780, GRAPHS_ROUTE })
    ->Args ({ 960, 780, DRAWER_OPEN })
    ->Args ({ 1920, 1080, CROSSFEED_ROUTE })
    ->Args ({ 1920, 1080, GRAPHS_ROUTE })
    ->Args ({ 1920, 1080, DRAWER_OPEN })
    ->Unit (benchmark::kMillisecond);

/** One tick of a drawer sliding out at 960 x 780: its layout, the capture of what lies behind it
    at a quarter of the size, the blur, and the paint of what the tick invalidates (the drawer's
    area before and after the step). */
void BM_DrawerSlideTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
    Session session;
    session.openEditor (960, 780, DRAWER_OPEN);
    session.feedFrame();

    auto* host = session.editor->getMainEditor()->getDrawerHost (Drawer::colour);
    juce::int64 now = 0;
    host->clock = [&now] { return now; };
    host->hide();

    juce::Image image (juce::Image::ARGB, 960, 780, true, juce::SoftwareImageType());
    int step = 0;
    juce::int64 stepTicks = 0;
    juce::int64 paintTicks = 0;

    for (auto _ : state)
    {
        // Somewhere in the first half of the slide-out, a new position every time.
        now = 40 + (step++ % 100);
        const auto before = host->getBounds();
        const auto started = juce::Time::getHighResolutionTicks();
        host->advanceSlide();
        const auto stepped = juce::Time::getHighResolutionTicks();
        const auto dirty = before.getUnion (host->getBounds());

        juce::Graphics g (image);
        g.reduceClipRegion (dirty);
        session.editor->paintEntireComponent (g, true);
        benchmark::ClobberMemory();

        stepTicks += stepped - started;
        paintTicks += juce::Time::getHighResolutionTicks() - stepped;
    }

    // The step is the layout, the capture and the blur; the paint is what the step invalidated.
    const auto perTickMs = [&state] (juce::int64 ticks)
    {
        return juce::Time::highResolutionTicksToSeconds (ticks) * 1000.0
               / (double) std::max<juce::int64> (1, state.iterations());
    };
    state.counters["ms_step"] = perTickMs (stepTicks);
    state.counters["ms_paint"] = perTickMs (paintTicks);
}
BENCHMARK (BM_DrawerSlideTick)->Unit (benchmark::kMillisecond);

/** Whole slides at 960 x 780, out and back in, on the 8 ms grid of the animation timer: every
    tick's step and paint (as in the single tick above), the worst and the average, and the show and
    hide calls that start the slides (each with the paint of what it invalidates). */
void BM_DrawerWholeSlides (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
    Session session;
    session.openEditor (960, 780, DRAWER_OPEN);
    session.feedFrame();

    auto* host = session.editor->getMainEditor()->getDrawerHost (Drawer::colour);
    juce::int64 now = 0;
    host->clock = [&now] { return now; };

    juce::Image image (juce::Image::ARGB, 960, 780, true, juce::SoftwareImageType());
    double worstTickMs = 0.0, tickMsSum = 0.0, startMsSum = 0.0;
    int ticks = 0, starts = 0;

    const auto timed = [&] (auto&& step)
    {
        const auto before = host->getBounds();
        const auto started = juce::Time::getHighResolutionTicks();
        step();
        juce::Graphics g (image);
        g.reduceClipRegion (before.getUnion (host->getBounds()));
        session.editor->paintEntireComponent (g, true);
        return juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - started) * 1000.0;
    };

    for (auto _ : state)
    {
        for (const auto in : { false, true })
        {
            startMsSum += timed ([&] { in ? host->show() : host->hide(); });
            ++starts;

            while (host->isSliding())
            {
                now += RightSlidePanelHost::FRAME_INTERVAL_MS;
                const auto ms = timed ([&] { host->advanceSlide(); });
                worstTickMs = std::max (worstTickMs, ms);
                tickMsSum += ms;
                ++ticks;
            }
        }

        benchmark::ClobberMemory();
    }

    state.counters["ms_worst_tick"] = worstTickMs;
    state.counters["ms_mean_tick"] = tickMsSum / std::max (1, ticks);
    state.counters["ms_show_or_hide"] = startMsSum / std::max (1, starts);
}
BENCHMARK (BM_DrawerWholeSlides)->Unit (benchmark::kMillisecond);

/** From the processor's createEditor to the first full paint at 960 x 780. */
void BM_EditorConstructionToFirstPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
    Session session;
    juce::Image image (juce::Image::ARGB, 960, 780, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        session.editor.reset (dynamic_cast<MasterEditor*> (session.processor->createEditor()));
        paintInto (image, *session.editor);
        benchmark::ClobberMemory();

        state.PauseTiming();
        session.editor.reset();
        pump (1);
        state.ResumeTiming();
    }
}
BENCHMARK (BM_EditorConstructionToFirstPaint)->Unit (benchmark::kMillisecond);

double threadCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec
           + 1.0e-6 * (double) (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

double statusMegabytes (const char* key)
{
    const auto status = juce::File ("/proc/self/status").loadFileAsString();

    for (const auto& line : juce::StringArray::fromLines (status))
        if (line.startsWith (key))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue() / 1024.0;

    return 0.0;
}

/** The figure a user feels: the message thread's share of one core while the editor shows the
    graphs route at 960 x 780 in a window, with an audio thread processing noise in real time for
    10 s; and the process's resident memory at the end (and its peak). */
void BM_MessageThreadShareWithLiveAudio (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
    Session session;
    session.openEditor (960, 780, GRAPHS_ROUTE);
    TessaryTest::tolerateXErrors();
    session.editor->addToDesktop (0);
    session.editor->setVisible (true);
    pump (500);

    constexpr double SECONDS = 10.0;
    double share = 0.0;

    for (auto _ : state)
    {
        std::atomic<bool> running { true };
        std::thread audio (
            [&session, &running]
            {
                const auto period = std::chrono::duration<double> (BLOCK_SIZE / SAMPLE_RATE_HZ);
                auto next = std::chrono::steady_clock::now();

                while (running.load())
                {
                    session.processNoiseBlock();
                    next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
                    std::this_thread::sleep_until (next);
                }
            });

        const auto cpuBefore = threadCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        pump ((int) (SECONDS * 1000.0));
        const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallBefore).count();
        share = 100.0 * (threadCpuSeconds() - cpuBefore) / wall;

        running.store (false);
        audio.join();
    }

    state.counters["message_thread_core_pct"] = share;
    state.counters["rss_MB"] = statusMegabytes ("VmRSS");
    state.counters["peak_rss_MB"] = statusMegabytes ("VmHWM");
}
BENCHMARK (BM_MessageThreadShareWithLiveAudio)->Iterations (1)->Unit (benchmark::kSecond);
} // namespace
