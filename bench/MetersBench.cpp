// The meters' costs in software rendering: one full paint of the column panel at 335 × 370, of the
// row panel at 600 × 90 and of the loudness panel at 580 × 300, with every bar, number and readout
// showing; one tick of the column and row panels with moving levels (the meters' steps and a paint
// of what they changed, as the editor's timer drives them); and one tick's drain of 1,024
// level-ring entries.

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/meters/LoudnessMeterContainer.h"
#include "ui/meters/MeterContainerWithSliders.h"
#include "ui/meters/MeterLevelSource.h"
#include "ui/meters/MeterRowWithSliders.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
struct Gui
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;
};

constexpr float LEVELS[MeterLevelSource::NUM_VALUES] = { 3,   -8, -12, -18, -12, -18, -2, -6, -9,
                                                         -14, -9, -14, 6,   3,   4,   2,  4,  2 };

/** Paints the panel with its children into a software image once per iteration, after warm-up
    paints that fill the labels' cached images. */
void measurePaint (benchmark::State& state, juce::Component& panel)
{
    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true, juce::SoftwareImageType());
    for (int i = 0; i < 3; ++i)
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
    }

    for (auto _ : state)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}

/** One meter tick of each section: the steps' changed areas, in the panel's coordinates. */
template <typename Panel>
juce::RectangleList<int> tickSections (Panel& panel)
{
    juce::RectangleList<int> changed;
    for (auto* section : { panel.inputSection.get(), panel.outputSection.get(), panel.gainReductionSection.get() })
    {
        auto areas = section->meter.advance();
        areas.offsetAll (section->getPosition());
        changed.add (areas);
    }
    return changed;
}

template <typename Panel>
void measureLevelPanel (benchmark::State& state, int width, int height)
{
    const Gui gui;
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    Panel panel ("Meters", *processor, processor->parameters, nullptr, Panel::Source::editor);
    panel.setSize (width, height);
    for (int i = 0; i < MeterLevelSource::NUM_VALUES; ++i)
        panel.levels.setValue (i, LEVELS[i]);
    for (int i = 0; i < 40; ++i)
        tickSections (panel);

    measurePaint (state, panel);
}

/** Levels that move every tick as music does (a few dB, each value at its own pace), the meters'
    steps and a paint of the areas they changed, per iteration. */
template <typename Panel>
void measureLevelPanelTick (benchmark::State& state, int width, int height)
{
    const Gui gui;
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    Panel panel ("Meters", *processor, processor->parameters, nullptr, Panel::Source::editor);
    panel.setSize (width, height);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, true);
    }

    int tick = 0;
    double pixels = 0.0;
    for (auto _ : state)
    {
        ++tick;
        for (int i = 0; i < MeterLevelSource::NUM_VALUES; ++i)
            panel.levels.setValue (i, LEVELS[i] - 4.0f + 4.0f * std::sin (0.05f * (float) tick * (float) (1 + i % 5)));

        const auto changed = tickSections (panel);
        for (const auto& area : changed)
            pixels += (double) area.getWidth() * area.getHeight();

        if (! changed.isEmpty())
        {
            juce::Graphics g (image);
            g.reduceClipRegion (changed);
            panel.paintEntireComponent (g, true);
        }
        benchmark::ClobberMemory();
    }
    state.counters["px_per_tick"] = benchmark::Counter (pixels / juce::jmax (1, tick));
}

void BM_ColumnPanelPaint335x370 (benchmark::State& state)
{
    measureLevelPanel<MeterContainerWithSliders> (state, 335, 370);
}
BENCHMARK (BM_ColumnPanelPaint335x370)->Unit (benchmark::kMicrosecond);

void BM_RowPanelPaint600x90 (benchmark::State& state)
{
    measureLevelPanel<MeterRowWithSliders> (state, 600, 90);
}
BENCHMARK (BM_RowPanelPaint600x90)->Unit (benchmark::kMicrosecond);

void BM_ColumnPanelTick335x370 (benchmark::State& state)
{
    measureLevelPanelTick<MeterContainerWithSliders> (state, 335, 370);
}
BENCHMARK (BM_ColumnPanelTick335x370)->Unit (benchmark::kMicrosecond);

void BM_RowPanelTick600x90 (benchmark::State& state)
{
    measureLevelPanelTick<MeterRowWithSliders> (state, 600, 90);
}
BENCHMARK (BM_RowPanelTick600x90)->Unit (benchmark::kMicrosecond);

void BM_LoudnessPanelPaint580x300 (benchmark::State& state)
{
    const Gui gui;
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    juce::Component host;
    host.setSize (580, 300);
    LoudnessMeterContainer panel ("Loudness", *processor, processor->parameters, nullptr,
                                  LoudnessMeterContainer::Source::graph, false);
    host.addAndMakeVisible (panel);
    panel.setSize (580, 300);

    if (auto* enabled = processor->parameters.getParameter ("loudnessMeterEnabled"))
        enabled->setValueNotifyingHost (1.0f);
    const float published[] = { -23, -24, -25, 6, -1.5f, -2, -14, -15, -16, 4, 0.5f, -0.5f };
    for (int i = 0; i < PublishedLoudness::NUM_VALUES; ++i)
        processor->publishedLoudness[(size_t) i].store (published[i]);
    for (int i = 0; i < 8; ++i)
        panel.timerCallback();

    measurePaint (state, panel);
}
BENCHMARK (BM_LoudnessPanelPaint580x300)->Unit (benchmark::kMicrosecond);

void BM_LevelRingDrain1024 (benchmark::State& state)
{
    auto fifo = std::make_unique<LevelFifo>();
    MeterLevelSource source (*fifo, LevelFifoCursor::METER_COLUMN, 1);
    LevelFifoEntry entry;
    float phase = 0.0f;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < MeterLevelSource::DRAIN_BUDGET_ENTRIES; ++i)
        {
            phase += 0.01f;
            entry.inputLeft = entry.outputLeft = std::sin (phase);
            entry.inputRight = entry.outputRight = std::cos (phase);
            fifo->write (entry);
        }
        state.ResumeTiming();

        source.update (nullptr);
        benchmark::DoNotOptimize (source.getValue (0));
    }
}
BENCHMARK (BM_LevelRingDrain1024)->Unit (benchmark::kMicrosecond);
} // namespace
