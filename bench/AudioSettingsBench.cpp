// The audio settings views' costs on the message thread: one sync of the output volume section
// with the system's own (ALSA) mixer, which runs every 500 ms while the drawer is open; one paint
// of the volume slider; and one paint of the compact device card at the drawer's 420 × 700 with
// JUCE's device selector in it, under the real standalone window.

#include "parameters/ParameterLayout.h"
#include "processor/VESKLimiterAudioProcessor.h"
#include "services/VersionCheckService.h"
#include "standalone/AudioSettingsDrawerPanel.h"
#include "standalone/AudioSettingsFakes.h"
#include "standalone/CompactAudioSettingsPanel.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/SystemVolumeControl.h"
#include "standalone/XErrorTolerance.h"
#include "support/ParameterTreeHost.h"
#include "ui/widgets/AppLookAndFeelBase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
/** JUCE's GUI and the product's look-and-feel for one benchmark's life. */
struct Gui
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const AppLookAndFeelBase::ScopedDefault lookAndFeel;
};

/** Points HOME at a fresh temporary folder, so the standalone window's state files go there. */
class ScratchHome
{
public:
    ScratchHome()
        : folder (juce::File::createTempFile ("tessary-audio-bench"))
    {
        folder.createDirectory();
        previous = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TESSARY_LOGIN_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScratchHome()
    {
        ::setenv ("HOME", previous.toRawUTF8(), 1);
        ::unsetenv ("TESSARY_LOGIN_HOME");
        folder.deleteRecursively();
    }

private:
    juce::File folder;
    juce::String previous;
};

/** One sync with the system's mixer (the default output device: no name is known without the
    window). Reports whether this machine has a settable mixer at all. */
void BM_SyncFromSystemStateAlsa (benchmark::State& state)
{
    const Gui gui;
    TessaryTest::ParameterTreeHost tree { Parameters::createParameterLayout() };
    AudioSettingsDrawerPanel::DesktopOutputVolumeSection section (tree.parameters);
    state.counters["settable_mixer"] = SystemVolumeControl::isVolumeSettable() ? 1.0 : 0.0;

    for (auto _ : state)
        section.syncFromSystemState();
}
BENCHMARK (BM_SyncFromSystemStateAlsa)->Unit (benchmark::kMicrosecond);

/** The volume slider (396 × 10 in the drawer), half full, sounding and muted. */
void BM_VolumeSliderPaint (benchmark::State& state)
{
    const Gui gui;
    AudioSettingsTest::FakeSystemVolume volume;
    volume.devices[1] = { "Fake", true, 0.5f, state.range (0) != 0 };
    SystemVolumeControl::setBackend (&volume);
    {
        TessaryTest::ParameterTreeHost tree { Parameters::createParameterLayout() };
        AudioSettingsDrawerPanel::DesktopOutputVolumeSection section (tree.parameters);
        auto& slider = *section.getVolumeSlider();
        slider.setBounds (0, 0, 372, 10);
        juce::Image image (juce::Image::ARGB, 372, 10, true);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            slider.paintEntireComponent (g, false);
        }
    }
    SystemVolumeControl::setBackend (nullptr);
}
BENCHMARK (BM_VolumeSliderPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

/** The compact card at 420 × 700 with the device selector of the fake device, standalone (card
    drawn) and embedded (in the drawer). */
void BM_CompactPanelPaint (benchmark::State& state)
{
    const Gui gui;
    const ScratchHome home;
    AudioSettingsTest::FakeSystemVolume volume;
    SystemVolumeControl::setBackend (&volume);
    TessaryTest::tolerateXErrors();
    // The window's editor checks for a newer version: keep the benchmark off the network.
    VersionCheckService::setBaseAddress ("http://127.0.0.1:9/");
    {
        CustomStandaloneFilterWindow window ("Brelmont Tessary 2", juce::Colours::black);
        AudioSettingsTest::openFakeDevice (window.pluginHolder->deviceManager, "Fake A");
        {
            CompactAudioSettingsPanel panel (window.pluginHolder->processor->parameters);
            panel.setEmbeddedMode (state.range (0) != 0);
            panel.setBounds (0, 0, 420, 700);
            juce::Image image (juce::Image::ARGB, 420, 700, true);

            if (panel.getDeviceSelector() == nullptr)
                state.SkipWithError ("no device selector");

            for (auto _ : state)
            {
                juce::Graphics g (image);
                panel.paintEntireComponent (g, false);
            }
        }
        window.pluginHolder->deviceManager.closeAudioDevice();
    }
    SystemVolumeControl::setBackend (nullptr);
}
BENCHMARK (BM_CompactPanelPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
} // namespace
