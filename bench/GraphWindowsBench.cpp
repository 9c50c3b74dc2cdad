// The detached graph windows' costs: one pump tick of the vectorscope window when the whole ring
// waits (what the first tick after showing a hidden window takes), and opening and closing the
// spectrum window (creation, content, desktop window and the button parameter's writes).
// Run under a display (xvfb-run): the windows are real desktop windows.

#include "processor/VESKLimiterAudioProcessor.h"
#include "standalone/XErrorTolerance.h"
#include "ui/graphs/windows/FFTWindow.h"
#include "ui/graphs/windows/VectorscopeWindow.h"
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

std::unique_ptr<VESKLimiterAudioProcessor> makeProcessor()
{
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    return processor;
}

bool hasDisplay()
{
    // Xvfb without a window manager answers the native title bar's requests with errors.
    TessaryTest::tolerateXErrors();
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void BM_VectorscopeWindowTickOfAFullRing (benchmark::State& state)
{
    Gui gui;
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }

    auto processor = makeProcessor();
    VESKWindowing::VectorscopeWindow window (*processor, processor->parameters);
    window.setVisible (true);
    auto& ring = processor->vectorscopeBuffer;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < StereoSampleRing::CAPACITY - 1; ++i)
        {
            const auto phase = (float) i * 0.013f;
            ring.write ({ 0, 0.6f * std::sin (phase), 0.4f * std::cos (phase) });
        }
        state.ResumeTiming();

        window.updateFromSharedData();
    }

    state.SetItemsProcessed (state.iterations() * (StereoSampleRing::CAPACITY - 1));
    window.setVisible (false);
}
BENCHMARK (BM_VectorscopeWindowTickOfAFullRing)->Unit (benchmark::kMillisecond);

void BM_OpenAndCloseTheSpectrumWindow (benchmark::State& state)
{
    Gui gui;
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }

    auto processor = makeProcessor();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (processor->openFFTWindow());
        processor->closeFFTWindow();
    }
}
BENCHMARK (BM_OpenAndCloseTheSpectrumWindow)->Unit (benchmark::kMillisecond);
} // namespace
