// The crossfeed panels' costs: one response model update, a filter graph paint (the buffered grid
// and the curve) at 575 x 155 and the whole crossfeed card at 900 x 600 in both modes, in software
// rendering.
//
// Run it under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/CrossfeedPanelsBench

#include "processor/VESKLimiterAudioProcessor.h"
#include "ui/crossfeed/CrossfeedPanel.h"
#include "ui/crossfeed/CrossfeedResponseModel.h"
#include "ui/crossfeed/FilterGraphPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include "support/BareAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
/** Keeps the processor's folders out of the real home. */
void useTemporaryHome()
{
    static const auto home = []
    {
        auto folder =
            juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tessary-crossfeed-bench-home");
        (void) folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TESSARY_LOGIN_HOME", folder.getFullPathName().toRawUTF8(), 1);
        return folder;
    }();
    juce::ignoreUnused (home);
}

/** JUCE's GUI and the product's look-and-feel for one benchmark's life. */
struct Gui
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
};

/** One model update: 256 frequencies through both paths, 0 Assist, 1 Direct. */
void BM_ResponseModel (benchmark::State& state)
{
    CrossfeedResponseModel::Settings settings;
    settings.assistApproach = state.range (0) == 0;

    for (auto _ : state)
    {
        settings.cutoffHz = settings.cutoffHz < 800.0 ? settings.cutoffHz + 1.0 : 700.0;
        auto responses = CrossfeedResponseModel::compute (settings);
        benchmark::DoNotOptimize (responses.combinedDb.data());
    }
}
BENCHMARK (BM_ResponseModel)->DenseRange (0, 1)->Unit (benchmark::kMicrosecond);

/** A filter graph with the model's curve, painted whole at 575 x 155 (grid buffered after the first). */
void BM_FilterGraphPaint (benchmark::State& state)
{
    const Gui gui;
    TessaryTest::BareAudioProcessor host;
    juce::AudioProcessorValueTreeState tree (host, nullptr, "Parameters", {});
    FilterGraphPanel panel (tree);
    panel.setBounds (0, 0, 575, 155);
    panel.setVisibleChannels (true, false);
    const auto r = CrossfeedResponseModel::compute ({});
    panel.setResponseData (r.frequencies, r.combinedDb, r.combinedDb);

    juce::Image image (juce::Image::ARGB, 575, 155, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_FilterGraphPaint)->Unit (benchmark::kMicrosecond);

/** One update of a graph's data as the panel's refresh does it: copy, fit, repaint request. */
void BM_GraphDataUpdate (benchmark::State& state)
{
    const Gui gui;
    TessaryTest::BareAudioProcessor host;
    juce::AudioProcessorValueTreeState tree (host, nullptr, "Parameters", {});
    std::unique_ptr<FilterGraphPanel> graphs[3];
    for (auto& graph : graphs)
    {
        graph = std::make_unique<FilterGraphPanel> (tree);
        graph->setBounds (0, 0, 575, 155);
    }

    CrossfeedResponseModel::Settings settings;
    for (auto _ : state)
    {
        settings.cutoffHz = settings.cutoffHz < 800.0 ? settings.cutoffHz + 1.0 : 700.0;
        const auto r = CrossfeedResponseModel::compute (settings);
        graphs[0]->setResponseData (r.frequencies, r.combinedDb, r.combinedDb);
        graphs[1]->setResponseData (r.frequencies, r.highPathDb, r.highPathDb);
        graphs[2]->setResponseData (r.frequencies, r.lowPathDb, r.lowPathDb);
    }
}
BENCHMARK (BM_GraphDataUpdate)->Unit (benchmark::kMicrosecond);

/** The whole crossfeed card at 900 x 600, painted into an image: 0 controls and graphs as a frame
    of the editor repaints them, 1 dashboard (the vectorscope shown), 2 controls and graphs with every
    column and graph rendered afresh (as after a change of every curve). The processor is built after
    JUCE's GUI and the look-and-feel and goes before them. */
void BM_CrossfeedPanelPaint (benchmark::State& state)
{
    const Gui gui;
    useTemporaryHome();
    LocaleManager::getInstance().loadLocale ("en");
    auto processor = std::make_unique<VESKLimiterAudioProcessor>();
    juce::Component parent;
    auto panel = std::make_unique<CrossfeedPanel> (*processor->crossfeedState, *processor, [] { return 48000.0; });
    parent.setSize (900, 600);
    parent.addAndMakeVisible (*panel);
    panel->setBounds (parent.getLocalBounds());
    panel->setDashboardModeEnabled (state.range (0) == 1);
    const bool afresh = state.range (0) == 2;

    juce::Image image (juce::Image::ARGB, 900, 600, true);
    for (auto _ : state)
    {
        if (afresh)
            for (int i = 0; i < 3; ++i)
            {
                panel->getColumn (i).repaint();
                panel->getGraph (i).repaint();
            }

        juce::Graphics g (image);
        panel->paintEntireComponent (g, false);
    }

    panel.reset();
    processor.reset();
}
BENCHMARK (BM_CrossfeedPanelPaint)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
} // namespace
