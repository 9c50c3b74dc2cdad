// The spectrum views' costs: one analysed frame of the FFT view (five channels) per size, the
// spectrogram's drain of a 16 ms tick, and the paints in software rendering with broadband noise
// analysed (cached layers kept, as between two refreshes).

#include "analysis/SharedFFTBuffer.h"
#include "ui/graphs/spectrum/FftPlotPainter.h"
#include "ui/graphs/spectrum/FftSpectrumAnalyser.h"
#include "ui/graphs/spectrum/SpectrogramAnalyser.h"
#include "ui/graphs/spectrum/SpectrogramRenderer.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

namespace
{
std::vector<float> noise (size_t count, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    std::vector<float> values (count);
    for (auto& v : values)
        v = dist (random);
    return values;
}

/** One frame: a hop of stereo noise pushed sample by sample, the last sample analysing all five
    channels. */
void BM_FftFrameFiveChannels (benchmark::State& state)
{
    const auto size = static_cast<int> (state.range (0));
    FftSpectrumAnalyser analyser (10, 14, 11);
    analyser.setFftSize (size, 2);
    const int hop = analyser.getHopSize();

    const auto left = noise ((size_t) hop, 1);
    const auto right = noise ((size_t) hop, 2);

    for (auto _ : state)
    {
        for (int i = 0; i < hop; ++i)
            analyser.pushSample (left[(size_t) i], right[(size_t) i]);

        benchmark::DoNotOptimize (analyser.getDisplayLevels (0).data());
    }

    state.SetLabel ("hop " + std::to_string (hop));
}
BENCHMARK (BM_FftFrameFiveChannels)
    ->Arg (1024)
    ->Arg (2048)
    ->Arg (4096)
    ->Arg (8192)
    ->Arg (16384)
    ->Unit (benchmark::kMillisecond);

/** A 16 ms tick at 48 kHz: about 770 entries drained through a cursor into the spectrogram. */
void BM_SpectrogramDrainOfOneTick (benchmark::State& state)
{
    auto ring = std::make_unique<SharedVisualization::SharedFFTBuffer>();
    SpectrogramHistory history (512);
    SpectrogramAnalyser analyser (history);
    analyser.setSampleRate (48000.0);

    const auto values = noise (2048, 3);
    constexpr int ENTRIES_PER_TICK = 768;
    size_t next = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < ENTRIES_PER_TICK; ++i)
        {
            StereoSampleEntry entry;
            entry.left = values[next];
            entry.right = values[(next + 1) % values.size()];
            next = (next + 1) % values.size();
            ring->write (entry);
        }
        state.ResumeTiming();

        benchmark::DoNotOptimize (
            analyser.processAvailableSamples (*ring, SharedVisualization::SharedFFTBuffer::Consumer::graphSpectrogram));
    }
}
BENCHMARK (BM_SpectrogramDrainOfOneTick)->Unit (benchmark::kMicrosecond);

/** The FFT view's plot: arguments width, height and a mask of the channels shown (bit c for
    channel c; 24 = mid and side, 31 = all five). */
void BM_FftPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;

    const auto width = static_cast<int> (state.range (0));
    const auto height = static_cast<int> (state.range (1));
    const auto mask = static_cast<int> (state.range (2));

    FftSpectrumAnalyser analyser (10, 14, 11);
    const auto values = noise (4096, 5);
    for (int i = 0; i < analyser.getHopSize() * 10; ++i)
        analyser.pushSample (values[(size_t) i % values.size()], values[(size_t) (i * 3 + 1) % values.size()]);

    FftPlotPainter painter;
    FftPlotPainter::Curves curves;
    for (int c = 0; c < FftPlotPainter::NUM_CHANNELS; ++c)
    {
        curves.levels[(size_t) c] = &analyser.getDisplayLevels (c);
        curves.hasFrame[(size_t) c] = analyser.hasFrame (c);
        curves.shown[(size_t) c] = (mask & (1 << c)) != 0;
    }
    curves.pointCount = analyser.getDisplayPointCount();

    const auto layout = FftViewLayout::compute (width, height, 0.0f);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        painter.paint (g, width, height, layout, -100.0f, curves); // builds the cached images
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        painter.paint (g, width, height, layout, -100.0f, curves);
    }
}
BENCHMARK (BM_FftPaint)
    ->Args ({ 340, 250, 24 })
    ->Args ({ 900, 520, 24 })
    ->Args ({ 900, 520, 31 })
    ->Unit (benchmark::kMillisecond);

/** The FFT view's plot with jagged levels as live music leaves them (a falling slope with each
    display point up to 15 dB off its neighbours, a few narrow peaks): arguments width, height and
    the mask of channels shown. */
void BM_FftPaintJagged (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;

    const auto width = static_cast<int> (state.range (0));
    const auto height = static_cast<int> (state.range (1));
    const auto mask = static_cast<int> (state.range (2));

    constexpr int POINTS = 1024;
    std::array<std::vector<float>, FftPlotPainter::NUM_CHANNELS> levels;
    std::mt19937 random (9);
    std::uniform_real_distribution<float> jitter (-15.0f, 0.0f);
    FftPlotPainter::Curves curves;
    for (int c = 0; c < FftPlotPainter::NUM_CHANNELS; ++c)
    {
        auto& channel = levels[(size_t) c];
        channel.resize (POINTS);
        for (int i = 0; i < POINTS; ++i)
        {
            const float t = (float) i / (float) POINTS;
            const float peak = i % 97 == 13 ? 25.0f : 0.0f;
            channel[(size_t) i] =
                std::clamp (-28.0f - 45.0f * t - 4.0f * (float) c + jitter (random) + peak, -100.0f, 0.0f);
        }
        curves.levels[(size_t) c] = &channel;
        curves.hasFrame[(size_t) c] = true;
        curves.shown[(size_t) c] = (mask & (1 << c)) != 0;
    }
    curves.pointCount = POINTS;

    const auto layout = FftViewLayout::compute (width, height, 0.0f);
    FftPlotPainter painter;
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        painter.paint (g, width, height, layout, -100.0f, curves);
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        painter.paint (g, width, height, layout, -100.0f, curves);
    }
}
BENCHMARK (BM_FftPaintJagged)->Args ({ 340, 250, 1 })->Args ({ 900, 520, 31 })->Unit (benchmark::kMillisecond);

/** The spectrogram's paint: arguments width, height, history rows, slices drawn. */
void BM_SpectrogramPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const AppLookAndFeelBase::ScopedDefault typeface;

    const auto width = static_cast<int> (state.range (0));
    const auto height = static_cast<int> (state.range (1));

    SpectrogramHistory history (512);
    SpectrogramAnalyser analyser (history);
    history.setHistoryLength (static_cast<int> (state.range (2)));
    const auto values = noise (4096, 4);
    for (size_t i = 0; history.getFilledCount() < SpectrogramHistory::CAPACITY; ++i)
        analyser.pushSample (values[i % values.size()], values[(i * 7 + 1) % values.size()]);

    SpectrogramRenderer renderer;
    SpectrogramRenderer::State view;
    view.view.historyLength = history.getHistoryLength();
    view.view.plotWidthScale = view.view.plotHeightScale = 1.0f;
    view.renderedSliceCount = static_cast<int> (state.range (3));

    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        renderer.paint (g, width, height, view, history); // builds the cached layer
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        renderer.paint (g, width, height, view, history);
    }

    state.SetLabel (std::to_string (renderer.getDrawnSlices().size()) + " rows stroked");
}
BENCHMARK (BM_SpectrogramPaint)
    ->Args ({ 340, 250, 360, 160 })
    ->Args ({ 900, 520, 360, 160 })
    ->Args ({ 900, 520, 540, 360 })
    ->Unit (benchmark::kMillisecond);
} // namespace
