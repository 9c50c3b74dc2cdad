// The graph panel's costs: one drop-target query per pointer move of a tile drag (8 graphs,
// 1200 x 800), one panel layout, one pump tick of four stereo tiles at the full 2,048-entry
// budget, and one software paint of the whole panel at 1200 x 800 (with and without the views).

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/graphs/GraphLayoutStore.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/GraphPanelQueries.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace GraphLayout;

// Members are built in declaration order and destroyed in reverse, so JUCE's GUI is up before the
// default typeface is set and outlives it. Benchmarks that build components declare a Gui before
// their PanelRig, so the rig is gone before JUCE shuts down.
struct Gui
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
};

// Builds one hero-region entry per tile kind; the cast relies on the kinds being numbered from 0
// to NUM_TILE_GRAPH_KINDS - 1.
GraphLayoutState allGraphs()
{
    GraphLayoutState state;
    for (int i = 0; i < NUM_TILE_GRAPH_KINDS; ++i)
        state.graphs.push_back ({ static_cast<GraphKind> (i), RegionId::hero, false, false, 1.0f, 0 });
    return state;
}

/** A panel at 1200 x 800 inside a parent, its tiles loaded from the instance state. */
struct PanelRig
{
    explicit PanelRig (const std::vector<GraphKind>& kinds)
    {
        GraphLayoutState state;
        for (const auto kind : kinds)
            state.graphs.push_back ({ kind, RegionId::hero, false, false, 1.0f, 0 });
        // The layout has to be in the parameter state before the panel is constructed, because the
        // panel loads its tiles from there.
        processor->parameters.state.setProperty (Store::FULL_KEY, juce::String (serialize (state)), nullptr);

        panel = std::make_unique<GraphPanel> (processor->parameters, *processor, juce::String(), PanelMode::full);
        parent.setSize (1200, 800);
        parent.addAndMakeVisible (*panel);
        panel->setBounds (0, 0, 1200, 800);
        // Pump ticks must come only from the benchmark's own timerCallback() calls, not from the
        // panel's timer.
        panel->stopTimer();
    }

    // Heap: the processor holds its rings by value, far more than a stack has.
    std::unique_ptr<VESKLimiterAudioProcessor> processor = std::make_unique<VESKLimiterAudioProcessor>();
    // The panel is declared last and therefore destroyed first, while its parent and the processor
    // it refers to still exist.
    juce::Component parent;
    std::unique_ptr<GraphPanel> panel;
};

void BM_ComputeDropTarget8Graphs (benchmark::State& state)
{
    const auto layoutState = allGraphs();
    const juce::Rectangle<int> area { 8, 62, 1184, 730 };
    // Solved once outside the loop, so the timing covers the drop-target query alone.
    const auto result = layoutSelectingMacro (layoutState, GraphPanelQueries::toLayoutRect (area), { true, true });

    std::vector<juce::Point<int>> pointers;
    // Steps of 37 and 53 pixels spread 20 rows of 23 points, 460 pointers in all, over the area,
    // so the average covers many different drop targets.
    for (int y = area.getY() + 5; y < area.getBottom(); y += 37)
        for (int x = area.getX() + 5; x < area.getRight(); x += 53)
            pointers.emplace_back (x, y);

    size_t i = 0;
    for (auto _ : state)
    {
        auto target = GraphPanelQueries::computeDropTarget (layoutState, result, area, GraphKind::vectorscope,
                                                            pointers[i++ % pointers.size()]);
        benchmark::DoNotOptimize (target);
    }
}
BENCHMARK (BM_ComputeDropTarget8Graphs)->Unit (benchmark::kMicrosecond);

void BM_PanelResized (benchmark::State& state)
{
    Gui gui;
    PanelRig rig ({ GraphKind::spectrum, GraphKind::vectorscope, GraphKind::polarLevel, GraphKind::metering });

    for (auto _ : state)
    {
        // Called directly, because setBounds() with unchanged bounds would not trigger a layout.
        rig.panel->resized();
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_PanelResized)->Unit (benchmark::kMicrosecond);

void BM_PumpTickFourStereoTilesFullBudget (benchmark::State& state)
{
    Gui gui;
    PanelRig rig ({ GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel, GraphKind::spectrum });

    StereoSampleEntry entry;
    for (auto _ : state)
    {
        // The tick consumes what the rings hold, so every iteration refills all four, untimed,
        // with a full budget each.
        state.PauseTiming();
        for (int i = 0; i < StereoSampleDrain::MIN_BUDGET_ENTRIES; ++i)
        {
            entry.left = 0.3f * std::sin (0.01f * (float) i);
            entry.right = 0.3f * std::cos (0.013f * (float) i);
            rig.processor->vectorscopeBuffer.write (entry);
            rig.processor->polarSampleBuffer.write (entry);
            rig.processor->polarLevelBuffer.write (entry);
            rig.processor->fftBuffer.write (entry);
        }
        state.ResumeTiming();

        rig.panel->timerCallback();
    }
}
BENCHMARK (BM_PumpTickFourStereoTilesFullBudget)->Unit (benchmark::kMicrosecond);

void measurePanelPaint (benchmark::State& state, bool withViews)
{
    Gui gui;
    PanelRig rig ({ GraphKind::spectrum, GraphKind::vectorscope, GraphKind::polarLevel, GraphKind::metering });
    // Invisible children are skipped by paintEntireComponent(), which leaves the panel and the
    // tiles' own drawing to be timed.
    if (! withViews)
        for (const auto& tile : rig.panel->getTiles())
            tile->content->setVisible (false);

    juce::Image image (juce::Image::ARGB, 1200, 800, true, juce::SoftwareImageType());
    {
        // One untimed paint first keeps one-off first-paint work out of the results.
        juce::Graphics g (image);
        rig.panel->paintEntireComponent (g, true);
    }

    for (auto _ : state)
    {
        // Clearing stops translucent drawing from building up over iterations; its cost is part of
        // the measured time.
        image.clear (image.getBounds());
        juce::Graphics g (image);
        rig.panel->paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}

void BM_PanelPaintWithoutViews (benchmark::State& state)
{
    measurePanelPaint (state, false);
}
BENCHMARK (BM_PanelPaintWithoutViews)->Unit (benchmark::kMicrosecond);

void BM_PanelPaintWithViews (benchmark::State& state)
{
    measurePanelPaint (state, true);
}
BENCHMARK (BM_PanelPaintWithViews)->Unit (benchmark::kMicrosecond);
} // namespace
