#pragma once

#include "standalone/AudioSettingsFakes.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/SystemVolumeControl.h"
#include "standalone/XErrorTolerance.h"
#include "support/GuiTest.h"
#include "support/MessageLoop.h"
#include "ui/locale/LocaleManager.h"

#include <memory>

namespace AudioSettingsTest
{
/** A GUI test with the fake system volume installed, and optionally the standalone window. */
class AudioSettingsGuiTest : public TessaryTest::GuiTest
{
protected:
    void SetUp() override
    {
        TessaryTest::GuiTest::SetUp();
        TessaryTest::tolerateXErrors();
        LocaleManager::getInstance().loadLocale ("en");
        volume.devices[1] = { "Fake A", true, 0.5f, false };
        volume.devices[2] = { "Fake B", true, 0.8f, false };
        SystemVolumeControl::setBackend (&volume);
    }

    void TearDown() override
    {
        window.reset();
        SystemVolumeControl::setTargetDeviceName ({});
        SystemVolumeControl::setBackend (nullptr);
        TessaryTest::GuiTest::TearDown();
    }

    /** The real standalone window, playing through the fake device "Fake A". */
    void createWindow()
    {
        window = std::make_unique<CustomStandaloneFilterWindow> ("Brelmont Tessary 2", juce::Colours::black);
        openFakeDevice (window->pluginHolder->deviceManager, "Fake A");
    }

    /** A visible top-level host for components under test. */
    juce::Component& showHost (int width, int height)
    {
        host = std::make_unique<juce::Component>();
        // Away from other tests' windows: the display is shared.
        host->setBounds (1920 - 440, 1080 - 20 - height, width, height);
        host->addToDesktop (0);
        host->setVisible (true);
        return *host;
    }

    FakeSystemVolume volume;
    std::unique_ptr<CustomStandaloneFilterWindow> window;
    std::unique_ptr<juce::Component> host;
};
} // namespace AudioSettingsTest
