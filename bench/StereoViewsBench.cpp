// The stereo and waveform views' costs in software rendering: one paint of each view at its usual
// size with a full history of noise (underlays cached, as between two frames), the 3D
// rebuild of the polar sample view, and the waveform view's drain of a full tick.

#include "analysis/AnalysisRings.h"
#include "ui/graphs/stereo/PolarLevelComponent.h"
#include "ui/graphs/stereo/PolarSampleComponent.h"
#include "parameters/ParameterLayout.h"
#include "support/ParameterTreeHost.h"
#include "ui/graphs/stereo/SharedWaveformContainer.h"
#include "ui/graphs/stereo/VectorscopeComponent.h"
#include "ui/graphs/stereo/WaveformViewModel.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace
{
struct Gui
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
};

template <typename Push>
void feedNoise (Push&& push, int count, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> dist (-0.7f, 0.7f);
    for (int i = 0; i < count; ++i)
    {
        const auto common = dist (random);
        push (common + 0.5f * dist (random), common + 0.5f * dist (random));
    }
}

/** Paints the component (not its children) into a software image once per iteration, after one
    warm-up paint that builds the cached layers. */
void measurePaint (benchmark::State& state, juce::Component& view)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        view.paint (g);
    }

    for (auto _ : state)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        view.paint (g);
        benchmark::ClobberMemory();
    }
}

void BM_VectorscopePaint300 (benchmark::State& state)
{
    const Gui gui;
    VectorscopeComponent view;
    view.setSize (300, 300);
    view.setAnalysisEnabled (true);
    feedNoise ([&] (float l, float r) { view.pushSample (l, r); }, 4096, 1);
    measurePaint (state, view);
}
BENCHMARK (BM_VectorscopePaint300)->Unit (benchmark::kMillisecond);

/** The links a PARTY paint draws: from every eighth point younger than 91 ticks to the later
    sampled points within 0.8 of the radius. */
int countLinks (const PolarSampleModel& model)
{
    const auto r = model.getPlotGeometry().radius;
    const auto& points = model.getCachedPoints();
    int links = 0;

    for (size_t i = 0; i < points.size(); i += 8)
    {
        if (! (points[i].radius > 0.05f * r) || points[i].age > 90)
            continue;

        for (size_t j = i + 8; j < points.size(); j += 8)
        {
            const auto dx = points[j].x - points[i].x, dy = points[j].y - points[i].y;
            links += points[j].radius > 0.05f * r && dx * dx + dy * dy < 0.64f * r * r ? 1 : 0;
        }
    }

    return links;
}

/** Flat, with PARTY off (0) or on (1): links, glows and particles over the noise cloud. */
void BM_PolarSampleFlatPaint400x200 (benchmark::State& state)
{
    const Gui gui;
    juce::Component parent;
    PolarSampleComponent view;
    parent.addAndMakeVisible (view);
    view.setSize (400, 200);
    view.getModel().getRandom().setSeed (3);
    view.partyButton.setToggleState (state.range (0) != 0, juce::sendNotificationSync);

    // A steady state: fresh samples every tick, so that particles and fresh links exist.
    for (int tick = 0; tick < 60; ++tick)
    {
        feedNoise ([&] (float l, float r) { view.pushSample (l, r); }, 768, (unsigned) tick);
        view.timerCallback();
    }

    state.SetLabel (std::to_string (view.getModel().getCachedPoints().size()) + " points, "
                    + std::to_string (view.getModel().getParticles().size()) + " particles, "
                    + std::to_string (state.range (0) != 0 ? countLinks (view.getModel()) : 0) + " links");
    measurePaint (state, view);
}
BENCHMARK (BM_PolarSampleFlatPaint400x200)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

/** A live flat frame: a tick's worth of new samples (768 at 48 kHz), the tick (range 1), or the
    tick and a paint (range 0): what the running view does every 16 ms. */
void BM_PolarSampleFlatFrame400x200 (benchmark::State& state)
{
    const Gui gui;
    juce::Component parent;
    PolarSampleComponent view;
    parent.addAndMakeVisible (view);
    view.setSize (400, 200);
    view.setAnalysisEnabled (true);

    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true, juce::SoftwareImageType());
    unsigned tick = 0;
    const auto frame = [&]
    {
        feedNoise ([&] (float l, float r) { view.pushSample (l, r); }, 768, tick++);
        view.timerCallback();
        if (state.range (0) == 0)
        {
            image.clear (image.getBounds());
            juce::Graphics g (image);
            view.paint (g);
        }
    };

    for (int warm = 0; warm < 8; ++warm)
        frame();

    for (auto _ : state)
    {
        frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_PolarSampleFlatFrame400x200)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_PolarSample3DPaint400x200 (benchmark::State& state)
{
    const Gui gui;
    juce::Component parent;
    PolarSampleComponent view;
    parent.addAndMakeVisible (view);
    view.setSize (400, 200);
    feedNoise ([&] (float l, float r) { view.pushSample (l, r); }, 4096, 2);
    view.applyDisplayMode (1);
    for (int tick = 0; tick < 30; ++tick)
        view.update3DCache();

    measurePaint (state, view);
}
BENCHMARK (BM_PolarSample3DPaint400x200)->Unit (benchmark::kMillisecond);

void BM_PolarSampleUpdate3DCache (benchmark::State& state)
{
    const Gui gui;
    juce::Component parent;
    PolarSampleComponent view;
    parent.addAndMakeVisible (view);
    view.setSize (400, 200);
    feedNoise ([&] (float l, float r) { view.pushSample (l, r); }, 4096, 4);
    view.applyDisplayMode (1);

    for (auto _ : state)
        view.update3DCache();
}
BENCHMARK (BM_PolarSampleUpdate3DCache)->Unit (benchmark::kMillisecond);

void BM_PolarLevelPaint400x200 (benchmark::State& state)
{
    const Gui gui;
    PolarLevelComponent view;
    view.setSize (400, 200);
    feedNoise ([&] (float l, float r) { view.pushSample (l, r); }, 1024, 5);
    measurePaint (state, view);
}
BENCHMARK (BM_PolarLevelPaint400x200)->Unit (benchmark::kMillisecond);

/** The waveform view at 600 x 300 with its three traces over the default span (0) or a minute
    (1, about 8.65 points to a pixel column), after a minute of programme. */
void BM_WaveformPaint600x300 (benchmark::State& state)
{
    const Gui gui;
    TessaryTest::ParameterTreeHost host (Parameters::createParameterLayout());
    auto* input = host.parameters.getParameter ("waveformInputRaw");
    input->setValueNotifyingHost (1.0f);

    auto ring = std::make_unique<WaveformRing>();
    SharedWaveformContainer container (host.parameters, *ring, false, WaveformComponent::ConsumerMode::graphTile);
    container.setSize (600, 300);
    auto& view = *container.waveformView;
    view.setViewSampleRate (48000.0);

    std::mt19937 random (7);
    std::uniform_real_distribution<float> dist (0.0f, 1.0f);
    WaveformFrame frame;
    for (int block = 0; block < 2900; ++block)
    {
        const auto level = 0.2f + 0.6f * dist (random);
        frame.inputLeft = frame.inputRight = level;
        frame.outputLeft = frame.outputRight = 0.8f * level;
        frame.gainLeft = frame.gainRight = level > 0.6f ? 0.6f / level : 1.0f;
        for (int i = 0; i < 1024; ++i)
            ring->write (frame);
        if (block % 8 == 7)
            view.getModel().drain (*ring, view.getRingCursor());
    }

    if (state.range (0) != 0)
        for (int i = 0; i < 20; ++i)
            view.getModel().zoomOut();

    view.getModel().updatePeakCallouts();
    state.SetLabel (std::to_string (view.getModel().getVisiblePointCount()) + " visible points");
    measurePaint (state, view);
}
BENCHMARK (BM_WaveformPaint600x300)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

/** One drain of a full tick's limit: 8,192 frames of programme through the waveform cursor. */
void BM_WaveformDrain8192 (benchmark::State& state)
{
    auto ring = std::make_unique<WaveformRing>();
    WaveformViewModel model;
    constexpr int cursor = WaveformRingCursor::GRAPH_TILE;

    std::mt19937 random (6);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    WaveformFrame frame;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < WaveformViewModel::MAX_DRAIN_FRAMES; ++i)
        {
            frame.inputLeft = dist (random);
            frame.inputRight = dist (random);
            frame.outputLeft = 0.5f * frame.inputLeft;
            frame.outputRight = 0.5f * frame.inputRight;
            frame.gainLeft = frame.gainRight = 0.9f;
            ring->write (frame);
        }
        state.ResumeTiming();

        benchmark::DoNotOptimize (model.drain (*ring, cursor));
    }
}
BENCHMARK (BM_WaveformDrain8192)->Unit (benchmark::kMicrosecond);
} // namespace
