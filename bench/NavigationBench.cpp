// The navigation column and the drawers in software rendering at their usual sizes: the column at
// 180 × 600, the performance, settings and about drawers at 420 × 700 (the about panel also with its
// own card), the help strip at 1200 × 60, and one refresh of the performance panel's figures (updateMetricsDisplay).

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/navigation/FreeAccountPanelComponent.h"
#include "ui/navigation/HelpPanel.h"
#include "ui/navigation/NavigationMasterPanel.h"
#include "ui/navigation/NavigationPanel.h"
#include "ui/navigation/OptimizationDataPanel.h"
#include "ui/navigation/OptimizationPanel.h"
#include "ui/navigation/SettingsGeneralPanel.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
/** JUCE's GUI, the product's look-and-feel and a processor for one benchmark's life. */
struct Gui
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
    // On the heap: the processor holds its analysis rings and is too big for a stack.
    std::unique_ptr<VESKLimiterAudioProcessor> owned = std::make_unique<VESKLimiterAudioProcessor>();
    VESKLimiterAudioProcessor& processor = *owned;
};

/** Paints the component and its children into a cleared ARGB image, once per iteration. */
void paintLoop (benchmark::State& state, juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void BM_NavigationColumn (benchmark::State& state)
{
    Gui gui;
    NavigationPanel navigation (gui.processor.parameters, gui.processor, nullptr);
    NavigationMasterPanel master (&navigation, nullptr);
    master.setSize (180, 600);
    navigation.getGraphsCard()->setToggleState (true, juce::dontSendNotification);
    paintLoop (state, master);
}
BENCHMARK (BM_NavigationColumn)->Unit (benchmark::kMillisecond);

void BM_PerformanceDrawer (benchmark::State& state)
{
    Gui gui;
    OptimizationDataPanel drawer (gui.processor.parameters, gui.processor);
    drawer.setSize (420, 700);
    drawer.prepareToShow();
    paintLoop (state, drawer);
}
BENCHMARK (BM_PerformanceDrawer)->Unit (benchmark::kMillisecond);

void BM_SettingsDrawer (benchmark::State& state)
{
    Gui gui;
    SettingsGeneralPanel drawer (gui.processor.parameters);
    drawer.setSize (420, 700);
    paintLoop (state, drawer);
}
BENCHMARK (BM_SettingsDrawer)->Unit (benchmark::kMillisecond);

/** 0: in its drawer (transparent, as the editor shows it); 1: alone, painting its own card. */
void BM_AboutDrawer (benchmark::State& state)
{
    Gui gui;
    FreeAccountPanelComponent drawer (&gui.processor.parameters);
    drawer.transparentBackground = state.range (0) == 0;
    drawer.setSize (420, 700);
    paintLoop (state, drawer);
}
BENCHMARK (BM_AboutDrawer)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_HelpStrip (benchmark::State& state)
{
    Gui gui;
    HelpPanel help (gui.processor.parameters, gui.processor);
    help.setSize (1200, 60);
    help.showTooltipText ("Crossfeed amount: how much of each channel is blended into the other, filtered like "
                          "the path from a loudspeaker to the far ear.");
    paintLoop (state, help);
}
BENCHMARK (BM_HelpStrip)->Unit (benchmark::kMillisecond);

/** One refresh of the performance panel: read the members, format the texts, set the labels. The
    millisecond counter of the last block alternates, so the status text changes every time. */
void BM_UpdateMetricsDisplay (benchmark::State& state)
{
    Gui gui;
    OptimizationPanel panel (gui.processor.parameters, gui.processor);
    panel.setSize (396, 600);
    std::int64_t block = 0;

    for (auto _ : state)
    {
        gui.processor.processedBlockCount.store (++block);
        gui.processor.lastBlockMillis.store ((std::int64_t) juce::Time::getMillisecondCounter());
        panel.updateMetricsDisplay();
    }
}
BENCHMARK (BM_UpdateMetricsDisplay)->Unit (benchmark::kMicrosecond);
} // namespace
