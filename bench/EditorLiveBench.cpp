// What the running editor costs as a user runs it: the real editor in a real window (under Xvfb),
// the processor fed music-like stereo material by a thread that calls processBlock at the block
// rate as an audio device would, for 10 s per scene. Each scene reports the process's share of a
// core and the message thread's and the feeding thread's, the frames in which each live view's
// area was painted, the area repainted per second in all and per view and the rectangles it came
// in (all from the clip region of every frame the window paints), and the resident memory. A last case
// builds the editor, shows the graphs route for 60 s and reports what the resident memory is made of.
//
// Run it under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/EditorLiveBench
// TESSARY_LIVE_SECONDS and TESSARY_SOAK_SECONDS shorten the scenes and the memory soak.

#include "processor/VESKLimiterAudioProcessor.h"
#include "services/VersionCheckService.h"
#include "standalone/XErrorTolerance.h"
#include "ui/editor/MasterEditor.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/widgets/AppLookAndFeelBase.h"
#include "ui/widgets/CardImageCache.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

namespace
{
using Drawer = VESKLimiterAudioProcessorEditorV2::Drawer;

constexpr double SAMPLE_RATE_HZ = 48000.0;
constexpr int BLOCK_SIZE = 512;

enum Scene
{
    GRAPHS_FIVE_VIEWS = 0,
    GRAPHS_DEFAULT = 1,
    CROSSFEED_ROUTE = 2,
    DRAWER_OPEN = 3,
    BLACKOUT = 4,
    GRAPHS_WAVEFORM = 5
};

double secondsFromEnvironment (const char* name, double fallback)
{
    if (const auto* text = std::getenv (name))
        if (const auto value = std::atof (text); value > 0.0)
            return value;

    return fallback;
}

void useTemporaryHome()
{
    static const auto home = []
    {
        auto folder =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessary-live-bench-home");
        (void) folder.deleteRecursively();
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
} // namespace

namespace juce
{
// JUCE's own (Linux) message loop step: waits in poll() for the next event when asked to.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
/** Runs the message loop as the application does, waiting for events between them. (The
    runDispatchLoopUntil of the pumps above polls every millisecond, which is not what a user's
    message thread costs.) */
void runMessageLoopFor (int milliseconds)
{
    if (std::getenv ("TESSARY_LIVE_POLLING") != nullptr)
        return pump (milliseconds);

    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    // Wakes the loop at the end even when nothing else happens then.
    juce::Timer::callAfterDelay (milliseconds, [] {});

    while (juce::Time::getMillisecondCounter() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

juce::String className (const juce::Component& component)
{
    int status = 0;
    std::unique_ptr<char, void (*) (void*)> name (
        abi::__cxa_demangle (typeid (component).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? juce::String (name.get()) : juce::String (typeid (component).name());
}

//==============================================================================
/** Four seconds (two bars at 120 bpm) of a small band, looped: bass, a detuned pad chord spread
    across the stereo field, kick, snare and hi-hats. About -14 dB RMS, peaks near -3 dBFS. */
juce::AudioBuffer<float> makeMusicLoop()
{
    constexpr int LENGTH = (int) (SAMPLE_RATE_HZ * 4.0);
    constexpr double PI2 = juce::MathConstants<double>::twoPi;
    juce::AudioBuffer<float> loop (2, LENGTH);
    loop.clear();
    std::mt19937 random { 11 };
    std::uniform_real_distribution<float> noise { -1.0f, 1.0f };

    const double roots[] = { 55.0, 43.65, 65.41, 49.0 }; // A1, F1, C2, G1: one chord per half bar
    const double chords[][3] = {
        { 220.0, 261.63, 329.63 }, { 174.61, 220.0, 261.63 }, { 261.63, 329.63, 392.0 }, { 196.0, 246.94, 293.66 }
    };
    const int beat = (int) (SAMPLE_RATE_HZ * 0.5);
    float hatState = 0.0f;

    for (int i = 0; i < LENGTH; ++i)
    {
        const double t = i / SAMPLE_RATE_HZ;
        const int chord = (i / (2 * beat)) % 4;
        const int inBeat = i % beat;
        const double beatT = inBeat / SAMPLE_RATE_HZ;
        const int beatIndex = i / beat;

        // Bass: a root with its octave, plucked on every beat.
        const double bassEnv = std::exp (-3.0 * beatT);
        const double bass =
            0.28 * bassEnv * (std::sin (PI2 * roots[chord] * t) + 0.3 * std::sin (PI2 * 2 * roots[chord] * t));

        // Pad: three band-limited saws, the left voices slightly flat and the right slightly sharp.
        double padL = 0.0, padR = 0.0;
        for (const auto f : chords[chord])
            for (int k = 1; k <= 8; ++k)
            {
                padL += std::sin (PI2 * f * 0.997 * k * t) / k;
                padR += std::sin (PI2 * f * 1.003 * k * t + 0.7 * k) / k;
            }
        padL *= 0.025;
        padR *= 0.025;

        // Kick on every beat: a falling sine.
        const double kickFreq = 45.0 + 80.0 * std::exp (-30.0 * beatT);
        const double kick = 0.45 * std::exp (-8.0 * beatT) * std::sin (PI2 * kickFreq * beatT);

        // Snare on beats two and four, a little left of centre.
        const double snare = (beatIndex % 2 == 1) ? 0.22 * std::exp (-18.0 * beatT) * noise (random) : 0.0;

        // Hi-hats on the eighths, right of centre: differentiated noise.
        const int inEighth = i % (beat / 2);
        const float white = noise (random);
        const float hat = (white - hatState) * 0.06f * (float) std::exp (-60.0 * inEighth / SAMPLE_RATE_HZ);
        hatState = white;

        const double centre = bass + kick;
        loop.setSample (0, i, (float) (centre + padL + 0.6 * snare + 0.4 * hat));
        loop.setSample (1, i, (float) (centre + padR + 0.4 * snare + 0.8 * hat));
    }

    return loop;
}

//==============================================================================
struct CpuTimes
{
    double process = 0.0;
    double messageThread = 0.0;
    double feederThread = 0.0;
};

/** utime + stime of a stat file, in seconds. */
double statSeconds (const std::string& path)
{
    std::ifstream file (path);
    std::string text ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
    const auto close = text.rfind (')');
    if (close == std::string::npos)
        return 0.0;

    std::istringstream fields (text.substr (close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Fields 3 to 13 come before utime (14) and stime (15).
    for (int i = 3; i <= 13 && fields >> field; ++i)
    {
    }
    fields >> utime >> stime;
    return (double) (utime + stime) / (double) ::sysconf (_SC_CLK_TCK);
}

CpuTimes readCpuTimes (pid_t feederTid)
{
    CpuTimes times;
    times.process = statSeconds ("/proc/self/stat");
    times.messageThread = statSeconds ("/proc/self/task/" + std::to_string (::getpid()) + "/stat");
    if (feederTid > 0)
        times.feederThread = statSeconds ("/proc/self/task/" + std::to_string (feederTid) + "/stat");
    return times;
}

/** Every live thread's name and CPU seconds, by thread id. */
std::map<int, std::pair<std::string, double>> readThreadTimes()
{
    std::map<int, std::pair<std::string, double>> threads;
    const juce::File tasks ("/proc/self/task");

    for (const auto& entry : tasks.findChildFiles (juce::File::findDirectories, false))
    {
        const auto tid = entry.getFileName().getIntValue();
        auto name = entry.getChildFile ("comm").loadFileAsString().trim().toStdString();
        threads[tid] = { name, statSeconds (entry.getChildFile ("stat").getFullPathName().toStdString()) };
    }

    return threads;
}

double statusMegabytes (const char* key)
{
    const auto status = juce::File ("/proc/self/status").loadFileAsString();

    for (const auto& line : juce::StringArray::fromLines (status))
        if (line.startsWith (key))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue() / 1024.0;

    return 0.0;
}

double loadAverage()
{
    double loads[3] {};
    return ::getloadavg (loads, 3) > 0 ? loads[0] : -1.0;
}

//==============================================================================
/** The look-and-feel of the window that holds the editor. The window's peer asks it for the
    graphics context of every frame it paints, with the frame's clip region: it counts the frames,
    the pixels of the region and, per watched view, the frames whose region touched that view.
    It is the product's own look-and-feel otherwise; the editor keeps the installed default. */
class FrameCountingLookAndFeel : public AppLookAndFeelBase
{
public:
    struct Watched
    {
        juce::String name;
        juce::Component::SafePointer<juce::Component> component;
        int frames = 0;
        juce::int64 pixels = 0;
    };

    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& image,
                                                                          juce::Point<int> origin,
                                                                          const juce::RectangleList<int>& clip) override
    {
        if (window != nullptr)
        {
            ++frames;
            auto region = clip;
            region.offsetAll (-origin.x, -origin.y);

            for (const auto& r : region)
                pixels += (juce::int64) r.getWidth() * r.getHeight();
            rectangles += region.getNumRectangles();

            for (auto& w : watched)
                if (w.component != nullptr && isVisibleWithin (*w.component, *window))
                {
                    const auto bounds =
                        window->getLocalArea (w.component.getComponent(), w.component->getLocalBounds());
                    if (! region.intersects (bounds))
                        continue;
                    ++w.frames;
                    for (const auto& r : region)
                    {
                        const auto part = r.getIntersection (bounds);
                        w.pixels += (juce::int64) part.getWidth() * part.getHeight();
                    }
                }
        }

        return AppLookAndFeelBase::createGraphicsContext (image, origin, clip);
    }

    /** Visible up to the window. (Component::isShowing would ask the X server every time.) */
    static bool isVisibleWithin (const juce::Component& component, const juce::Component& top)
    {
        for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        {
            if (! c->isVisible())
                return false;
            if (c == &top)
                return true;
        }
        return false;
    }

    void resetCounts()
    {
        frames = 0;
        pixels = 0;
        rectangles = 0;
        for (auto& w : watched)
        {
            w.frames = 0;
            w.pixels = 0;
        }
    }

    juce::Component* window = nullptr;
    std::vector<Watched> watched;
    int frames = 0;
    juce::int64 pixels = 0;
    juce::int64 rectangles = 0;
};

/** The live views whose frames are counted, by class. */
const juce::StringArray& watchedViewClasses()
{
    static const juce::StringArray names {
        "SpectrogramComponent",   "FFTComponent",      "PolarLevelComponent",        "PolarSampleComponent",
        "VectorscopeComponent",   "WaveformComponent", "MeterContainerWithSliders",  "MeterRowWithSliders",
        "LoudnessMeterContainer", "FilterGraphPanel",  "DynamicBackgroundContainer", "TopBarPanel",
        "BottomBarPanel"
    };
    return names;
}

void collectWatched (FrameCountingLookAndFeel& probe, juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        const auto name = className (*child);
        if (watchedViewClasses().contains (name) && child->isShowing())
        {
            auto label = name;
            for (const auto& w : probe.watched)
                if (w.name.startsWith (name))
                    label = name + "#2";
            probe.watched.push_back ({ label, child, 0 });
        }

        collectWatched (probe, *child);
    }
}

//==============================================================================
/** The prepared processor, its editor in a window that counts frames, and the feeding thread. */
struct LiveSession
{
    LiveSession()
    {
        useTemporaryHome();
        TessaryTest::tolerateXErrors();
        processor = std::make_unique<VESKLimiterAudioProcessor>();
        processor->setRateAndBufferSizeDetails (SAMPLE_RATE_HZ, BLOCK_SIZE);
        processor->prepareToPlay (SAMPLE_RATE_HZ, BLOCK_SIZE);
        buffer.setSize (2, BLOCK_SIZE);
        loop = makeMusicLoop();
    }

    ~LiveSession()
    {
        stopAudio();
        probe.watched.clear();
        probe.window = nullptr;
        window.removeFromDesktop();
        editor.reset();
        processor->releaseResources();
        processor.reset();
        pump (50);
    }

    void openEditor (int width, int height)
    {
        // The editor opens at the size it saved last.
        processor->parameters.state.setProperty ("ui_editor_main_w", width, nullptr);
        processor->parameters.state.setProperty ("ui_editor_main_h", height, nullptr);
        editor.reset (dynamic_cast<MasterEditor*> (processor->createEditor()));
        // Children keep the installed default look-and-feel; only the window's peer sees the probe.
        editor->setLookAndFeel (&juce::LookAndFeel::getDefaultLookAndFeel());
        window.setLookAndFeel (&probe);
        window.setOpaque (true);
        window.setBounds (0, 0, width, height);
        window.addAndMakeVisible (*editor);
        editor->setBounds (window.getLocalBounds());
        window.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        window.setVisible (true);
        probe.window = &window;
        pump (300);
        window.setSize (editor->getWidth(), editor->getHeight());
        pump (100);
    }

    void watchViews()
    {
        probe.watched.clear();
        collectWatched (probe, *editor);
    }

    void processMusicBlock()
    {
        for (int c = 0; c < 2; ++c)
        {
            const auto* source = loop.getReadPointer (c);
            auto* dest = buffer.getWritePointer (c);
            for (int i = 0; i < BLOCK_SIZE; ++i)
                dest[i] = source[(loopPosition + i) % loop.getNumSamples()];
        }
        loopPosition = (loopPosition + BLOCK_SIZE) % loop.getNumSamples();
        processor->processBlock (buffer, midi);
    }

    void startAudio()
    {
        running.store (true);
        feeder = std::thread (
            [this]
            {
                feederTid.store ((pid_t)::syscall (SYS_gettid));
                const auto period = std::chrono::duration<double> (BLOCK_SIZE / SAMPLE_RATE_HZ);
                auto next = std::chrono::steady_clock::now();

                while (running.load())
                {
                    processMusicBlock();
                    next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
                    std::this_thread::sleep_until (next);
                }
            });

        while (feederTid.load() == 0)
            std::this_thread::yield();
    }

    void stopAudio()
    {
        running.store (false);
        if (feeder.joinable())
            feeder.join();
        feederTid.store (0);
    }

    std::unique_ptr<VESKLimiterAudioProcessor> processor;
    std::unique_ptr<MasterEditor> editor;
    FrameCountingLookAndFeel probe;
    juce::Component window;
    juce::AudioBuffer<float> buffer, loop;
    juce::MidiBuffer midi;
    int loopPosition = 0;
    std::thread feeder;
    std::atomic<bool> running { false };
    std::atomic<pid_t> feederTid { 0 };
};

/** The graph panel with these tiles and no others. */
void showViews (GraphPanel& panel, std::initializer_list<GraphKind> wanted)
{
    for (int k = 0; k < NUM_TILE_GRAPH_KINDS; ++k)
        if (std::find (wanted.begin(), wanted.end(), (GraphKind) k) == wanted.end())
            if (panel.findTile ((GraphKind) k) != nullptr)
                panel.removeGraph ((GraphKind) k);

    for (const auto kind : wanted)
        if (panel.findTile (kind) == nullptr)
            panel.addGraph (kind);
}

void showFiveViews (GraphPanel& panel)
{
    showViews (panel, { GraphKind::spectrogram, GraphKind::spectrum, GraphKind::polarLevel, GraphKind::polarSample,
                        GraphKind::vectorscope });
}

void setUpScene (LiveSession& session, int scene)
{
    if (scene == BLACKOUT)
    {
        session.editor->performViewSwitch (MasterEditor::ActiveView::blackout);
        pump (300);
        return;
    }

    auto& main = *session.editor->getMainEditor();

    if (scene == CROSSFEED_ROUTE)
        main.setCrossfeedPanelVisible (true);
    else
        main.setGraphPanelVisible (true);

    if (scene == GRAPHS_FIVE_VIEWS)
        if (auto* panel = main.getGraphPanel())
            showFiveViews (*panel);

    if (scene == GRAPHS_WAVEFORM)
        if (auto* panel = main.getGraphPanel())
            showViews (*panel, { GraphKind::waveform });

    if (scene == DRAWER_OPEN)
        main.openSettingsGeneralDrawer();

    // Let layouts, drawer slides and first caches settle before measuring.
    pump (1500);
}

juce::String describeTiles (LiveSession& session)
{
    juce::StringArray names;
    if (auto* main = session.editor->getMainEditor())
        if (auto* panel = main->getGraphPanel(); panel != nullptr && panel->isShowing())
            for (const auto& tile : panel->getTiles())
                names.add (juce::String ((int) tile->kind) + ":" + juce::String (tile->getWidth()) + "x"
                           + juce::String (tile->getHeight()));
    return names.joinIntoString (" ");
}

/** range(0) x range(1): the window's size; range(2): the scene. */
void BM_LiveEditor (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
    const auto seconds = secondsFromEnvironment ("TESSARY_LIVE_SECONDS", 10.0);

    LiveSession session;
    session.openEditor ((int) state.range (0), (int) state.range (1));
    session.startAudio();
    setUpScene (session, (int) state.range (2));
    session.watchViews();
    pump (500);

    if (const auto* folder = std::getenv ("TESSARY_LIVE_SNAPSHOTS"))
    {
        const auto file = juce::File (folder).getChildFile ("scene" + juce::String (state.range (2)) + "_"
                                                            + juce::String (state.range (0)) + ".png");
        juce::FileOutputStream out (file);
        if (out.openedOk() && out.setPosition (0) && out.truncate().wasOk())
            juce::PNGImageFormat().writeImageToStream (
                session.window.createComponentSnapshot (session.window.getLocalBounds()), out);
    }

    for (auto _ : state)
    {
        session.probe.resetCounts();
        const auto threadsBefore = readThreadTimes();
        const auto before = readCpuTimes (session.feederTid.load());
        const auto wallBefore = std::chrono::steady_clock::now();
        runMessageLoopFor ((int) (seconds * 1000.0));
        const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallBefore).count();
        const auto after = readCpuTimes (session.feederTid.load());
        const auto threadsAfter = readThreadTimes();

        const auto share = [wall] (double a, double b) { return 100.0 * (b - a) / wall; };
        state.counters["process_pct"] = share (before.process, after.process);
        state.counters["message_pct"] = share (before.messageThread, after.messageThread);
        state.counters["feeder_pct"] = share (before.feederThread, after.feederThread);
        state.counters["frames_per_s"] = session.probe.frames / wall;
        state.counters["repaint_Mpx_per_s"] = (double) session.probe.pixels / wall / 1.0e6;
        state.counters["repaint_rects_per_s"] = (double) session.probe.rectangles / wall;
        state.counters["window_Mpx"] = session.editor->getWidth() * session.editor->getHeight() / 1.0e6;

        // The other threads by name (the message and feeding threads are counted above).
        std::map<std::string, double> byName;
        for (const auto& [tid, thread] : threadsAfter)
        {
            if (tid == ::getpid() || tid == session.feederTid.load())
                continue;
            const auto old = threadsBefore.find (tid);
            byName[thread.first] += thread.second - (old != threadsBefore.end() ? old->second.second : 0.0);
        }
        for (const auto& [name, cpu] : byName)
            if (100.0 * cpu / wall >= 0.3)
                state.counters["thread_" + name + "_pct"] = 100.0 * cpu / wall;

        for (const auto& w : session.probe.watched)
        {
            state.counters["fps_" + w.name.toStdString()] = w.frames / wall;
            if (w.pixels > 0)
                state.counters["Mpx_per_s_" + w.name.toStdString()] = (double) w.pixels / wall / 1.0e6;
        }
    }

    state.counters["rss_MB"] = statusMegabytes ("VmRSS");
    state.counters["load1"] = loadAverage();
    state.SetLabel ((juce::String (session.editor->getWidth()) + "x" + juce::String (session.editor->getHeight())
                     + " tiles " + describeTiles (session))
                        .toStdString());
    session.stopAudio();
}
BENCHMARK (BM_LiveEditor)
    ->ArgNames ({ "w", "h", "scene" })
    ->Args ({ 960, 780, GRAPHS_FIVE_VIEWS })
    ->Args ({ 960, 780, GRAPHS_DEFAULT })
    ->Args ({ 960, 780, CROSSFEED_ROUTE })
    ->Args ({ 960, 780, DRAWER_OPEN })
    ->Args ({ 960, 780, BLACKOUT })
    ->Args ({ 960, 780, GRAPHS_WAVEFORM })
    ->Args ({ 1920, 1080, GRAPHS_FIVE_VIEWS })
    ->Args ({ 1920, 1080, GRAPHS_DEFAULT })
    ->Args ({ 1920, 1080, CROSSFEED_ROUTE })
    ->Args ({ 1920, 1080, DRAWER_OPEN })
    ->Args ({ 1920, 1080, BLACKOUT })
    ->Iterations (1)
    ->UseRealTime()
    ->Unit (benchmark::kSecond);

//==============================================================================
/** Resident memory by kind of mapping, in MB, from /proc/self/smaps. */
std::map<std::string, double> residentByMapping()
{
    std::map<std::string, double> sums;
    std::ifstream smaps ("/proc/self/smaps");
    std::string line, kind = "anon";

    while (std::getline (smaps, line))
    {
        if (line.empty())
            continue;

        if (std::isxdigit ((unsigned char) line[0]) && line.find ('-') < 17)
        {
            std::istringstream fields (line);
            std::string range, perms, offset, dev, inode, path;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline (fields, path);
            path.erase (0, path.find_first_not_of (' '));

            if (path.empty())
                kind = "anon";
            else if (path == "[heap]")
                kind = "heap";
            else if (path.rfind ("[stack", 0) == 0)
                kind = "stack";
            else if (path.find ("Tessary") != std::string::npos || path.find ("EditorLiveBench") != std::string::npos)
                kind = "program";
            else if (path.find (".so") != std::string::npos)
                kind = "libraries";
            else if (path.find (".ttf") != std::string::npos || path.find (".otf") != std::string::npos
                     || path.find (".ttc") != std::string::npos || path.find ("fontconfig") != std::string::npos)
                kind = "fonts";
            else if (path.rfind ("/", 0) == 0)
                kind = "files";
            else
                kind = "other";
            continue;
        }

        if (line.rfind ("Rss:", 0) == 0)
            sums[kind] += std::atof (line.c_str() + 4) / 1024.0;
    }

    return sums;
}

/** Bytes of the pictures JUCE keeps of components buffered to images (width x height x 4 at
    the display scale), for showing and for hidden components. */
void sumComponentCaches (juce::Component& component, double scale, double& showing, double& hidden, int& count)
{
    if (component.getCachedComponentImage() != nullptr)
    {
        const auto bytes = component.getWidth() * scale * component.getHeight() * scale * 4.0;
        (component.isShowing() ? showing : hidden) += bytes;
        ++count;
    }

    for (auto* child : component.getChildren())
        sumComponentCaches (*child, scale, showing, hidden, count);
}

void addMemoryCounters (benchmark::State& state, const std::string& prefix, MasterEditor& editor)
{
    state.counters[prefix + "rss_MB"] = statusMegabytes ("VmRSS");

    for (const auto& [kind, mb] : residentByMapping())
        state.counters[prefix + "rss_" + kind + "_MB"] = mb;

    const auto heap = ::mallinfo2();
    state.counters[prefix + "malloc_in_use_MB"] = (double) (heap.uordblks + heap.hblkhd) / 1048576.0;
    state.counters[prefix + "malloc_free_kept_MB"] = (double) heap.fordblks / 1048576.0;

    double showing = 0.0, hidden = 0.0;
    int count = 0;
    sumComponentCaches (editor, 1.0, showing, hidden, count);
    state.counters[prefix + "buffered_showing_MB"] = showing / 1048576.0;
    state.counters[prefix + "buffered_hidden_MB"] = hidden / 1048576.0;
    state.counters[prefix + "buffered_count"] = count;
    state.counters[prefix + "card_pictures_MB"] = (double) CardImageCache::getTotalBytes() / 1048576.0;
}

/** What a new user does in the first minutes: every route, every drawer open and closed, the
    library and the help strip, each for a moment with the audio running. */
void walkTheEditor (LiveSession& session)
{
    auto& main = *session.editor->getMainEditor();
    const auto settle = [] { pump (700); };

    main.setCrossfeedPanelVisible (true);
    settle();
    main.setCrossfeedVisualsVisible (true);
    settle();
    main.setGraphPanelVisible (true);
    settle();

    main.showColorPanelPopup();
    settle();
    main.hideColorPanelPopup();
    main.showAboutPanelPopup();
    settle();
    main.hideAboutPanelPopup();
    main.openSettingsGeneralDrawer();
    settle();
    main.hideSettingsGeneralDrawer();
    main.openOptimizationDataDrawer();
    settle();
    main.hideOptimizationDataDrawer();
    main.toggleLibraryPanel();
    settle();
    main.toggleLibraryPanel();
    main.setHelpPanelShown (true);
    settle();
    main.setHelpPanelShown (false);
    settle();
}

/** Resident memory after the editor's construction at 960 x 780, after 60 s of the graphs route
    with the five views live, and after a walk through the editor back to the graphs route, with
    what it is made of. */
void BM_ResidentMemory (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
    const auto soak = secondsFromEnvironment ("TESSARY_SOAK_SECONDS", 60.0);

    for (auto _ : state)
    {
        LiveSession session;
        state.counters["before_editor_rss_MB"] = statusMegabytes ("VmRSS");
        session.openEditor (960, 780);
        pump (1000);
        addMemoryCounters (state, "constructed_", *session.editor);

        session.startAudio();
        setUpScene (session, GRAPHS_FIVE_VIEWS);
        runMessageLoopFor ((int) (soak * 1000.0));
        addMemoryCounters (state, "soaked_", *session.editor);

        // Then the walk, and back on the graphs route for a while.
        walkTheEditor (session);
        setUpScene (session, GRAPHS_FIVE_VIEWS);
        runMessageLoopFor ((int) (std::min (soak, 10.0) * 1000.0));
        addMemoryCounters (state, "walked_", *session.editor);
        state.counters["peak_rss_MB"] = statusMegabytes ("VmHWM");
        session.stopAudio();
    }
}
BENCHMARK (BM_ResidentMemory)->Iterations (1)->UseRealTime()->Unit (benchmark::kSecond);
} // namespace
